#pragma once

#include <QRect>

namespace orvi {

// A window's area as large as `wanted` and as near to its place as the screen's `available`
// area allows: no larger than that area, and wholly inside it, so that a window left on a
// monitor since removed, or larger than this screen, comes back where it can be seen.
QRect FitOnScreen(const QRect& wanted, const QRect& available);

} // namespace orvi
