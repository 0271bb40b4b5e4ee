/*
 * Shrinks a rectangle to the available size first, then shifts each axis inside.
 */
#include "FitOnScreen.h"

#include <algorithm>

namespace orvi {

namespace {

int FitSpan(int start, int length, int availableStart, int availableLength) {
    // Needs length <= availableLength, which boundedTo() ensures: start 1900, length 800 within 0
    // to 1920 gives 1120.
    return std::clamp(start, availableStart, availableStart + availableLength - length);
}

} // namespace

QRect FitOnScreen(const QRect& wanted, const QRect& available) {
    const QSize size = wanted.size().boundedTo(available.size());
    return {FitSpan(wanted.x(), size.width(), available.x(), available.width()),
            FitSpan(wanted.y(), size.height(), available.y(), available.height()), size.width(),
            size.height()};
}

} // namespace orvi
