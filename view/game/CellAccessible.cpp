#include "CellAccessible.h"

#include "BoardAccessible.h"
#include "BoardReader.h"
#include "CChildView.h"

#include <QWidget>
#include <cmath>

namespace orvi {

CellAccessible::CellAccessible(CChildView* view, CellPos cell) : view_(view), cell_(cell) {}

bool CellAccessible::isValid() const {
    return view_ && view_->Session().board.Inside(cell_);
}

QWindow* CellAccessible::window() const {
    return view_ ? view_->window()->windowHandle() : nullptr;
}

QAccessibleInterface* CellAccessible::parent() const {
    return view_ ? QAccessible::queryAccessibleInterface(view_.data()) : nullptr;
}

QString CellAccessible::text(QAccessible::Text t) const {
    if (!isValid() || t != QAccessible::Name) {
        return {};
    }
    return BoardReader(*view_).CellText(cell_);
}

// Around the point a click picks the cell by: the tiles stand in perspective, and a square of
// half a column's width at the picture's scale stays inside every one of them.
QRect CellAccessible::rect() const {
    if (!isValid()) {
        return {};
    }
    const std::optional<PixelPoint> anchor = view_->Host().CellAnchor(cell_);
    if (!anchor) {
        return {};
    }
    const ViewLayout& layout = view_->Session().layout;
    const PixelPoint origin = layout.PictureOrigin();
    const qreal dpr = view_->devicePixelRatioF();
    const QPoint centre(static_cast<int>(std::lround((origin.x + anchor->x) / dpr)),
                        static_cast<int>(std::lround((origin.y + anchor->y) / dpr)));
    const int side =
        std::max(1, static_cast<int>(layout.pictureWidth / dpr / (2 * BoardReader(*view_).Side())));
    QRect square(0, 0, side, side);
    square.moveCenter(view_->mapToGlobal(centre));
    return square;
}

QAccessible::State CellAccessible::state() const {
    QAccessible::State s;
    if (!isValid()) {
        s.invalid = true;
        return s;
    }
    const BoardReader reader(*view_);
    s.focusable = true;
    s.selectable = true;
    s.selected = reader.PickedUp(cell_);
    s.focused = view_->hasFocus() && reader.CursorCell() == cell_;
    return s;
}

void* CellAccessible::interface_cast(QAccessible::InterfaceType type) {
    return type == QAccessible::TableCellInterface
               ? static_cast<QAccessibleTableCellInterface*>(this)
               : nullptr;
}

bool CellAccessible::isSelected() const {
    return isValid() && BoardReader(*view_).PickedUp(cell_);
}

} // namespace orvi
