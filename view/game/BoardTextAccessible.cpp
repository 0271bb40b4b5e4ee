/*
 * Serves one of the board's texts, calling read_ at each request so that it follows the view; once
 * the view is gone, the text and rectangle are empty and the state is invalid.
 */
#include "BoardTextAccessible.h"

#include "CChildView.h"

namespace orvi {

BoardTextAccessible::BoardTextAccessible(CChildView* view, QAccessible::Role role,
                                         std::function<QString(const CChildView&)> read)
    : BoardPartAccessible(view), role_(role), read_(std::move(read)) {}

QString BoardTextAccessible::text(QAccessible::Text t) const {
    return View() && t == QAccessible::Name ? read_(*View()) : QString();
}

// The texts lie over the top of the board picture.
QRect BoardTextAccessible::rect() const {
    if (!View()) {
        return {};
    }
    return QRect(View()->mapToGlobal(QPoint(0, 0)), View()->size());
}

QAccessible::State BoardTextAccessible::state() const {
    QAccessible::State s;
    s.invalid = View() == nullptr;
    s.readOnly = true;
    return s;
}

} // namespace orvi
