#include "BoardTextAccessible.h"

#include "CChildView.h"

namespace orvi {

BoardTextAccessible::BoardTextAccessible(CChildView* view, QAccessible::Role role,
                                         std::function<QString(const CChildView&)> read)
    : view_(view), role_(role), read_(std::move(read)) {}

QWindow* BoardTextAccessible::window() const {
    return view_ ? view_->window()->windowHandle() : nullptr;
}

QAccessibleInterface* BoardTextAccessible::parent() const {
    return view_ ? QAccessible::queryAccessibleInterface(view_.data()) : nullptr;
}

QString BoardTextAccessible::text(QAccessible::Text t) const {
    return view_ && t == QAccessible::Name ? read_(*view_) : QString();
}

// The texts lie over the top of the board picture.
QRect BoardTextAccessible::rect() const {
    if (!view_) {
        return {};
    }
    return QRect(view_->mapToGlobal(QPoint(0, 0)), view_->size());
}

QAccessible::State BoardTextAccessible::state() const {
    QAccessible::State s;
    s.invalid = view_.isNull();
    s.readOnly = true;
    return s;
}

} // namespace orvi
