/*
 * Finds a board part's window and parent through the guarded view pointer, giving null for both
 * once the view is gone.
 */
#include "BoardPartAccessible.h"

#include "CChildView.h"

#include <QWindow>

namespace orvi {

BoardPartAccessible::BoardPartAccessible(CChildView* view) : view_(view) {}

QWindow* BoardPartAccessible::window() const {
    return view_ ? view_->window()->windowHandle() : nullptr;
}

QAccessibleInterface* BoardPartAccessible::parent() const {
    return view_ ? QAccessible::queryAccessibleInterface(view_.data()) : nullptr;
}

} // namespace orvi
