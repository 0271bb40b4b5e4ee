/*
 * Answers assistive technology's questions about one board cell from the live game. Only the
 * cell's position is kept here, so name, place, state and selection are read anew through the view
 * at each call. These queries check isValid() first; a cell that fails it has an empty name and
 * rectangle, the invalid state alone and no selection.
 */
#include "CellAccessible.h"

#include "BoardAccessible.h"
#include "BoardReader.h"
#include "CChildView.h"

#include <QWidget>
#include <cmath>

namespace orvi {

CellAccessible::CellAccessible(CChildView* view, CellPos cell)
    : BoardPartAccessible(view), cell_(cell) {}

bool CellAccessible::isValid() const {
    return View() && View()->Session().board.Inside(cell_);
}

QString CellAccessible::text(QAccessible::Text t) const {
    if (!isValid() || t != QAccessible::Name) {
        return {};
    }
    return BoardReader(*View()).CellText(cell_);
}

// Around the point a click picks the cell by: the tiles stand in perspective, and a square of
// half a column's width at the picture's scale stays inside every one of them.
QRect CellAccessible::rect() const {
    if (!isValid()) {
        return {};
    }
    const std::optional<PixelPoint> anchor = View()->Host().CellAnchor(cell_);
    if (!anchor) {
        return {};
    }
    const ViewLayout& layout = View()->Session().layout;
    const PixelPoint origin = layout.PictureOrigin();
    const qreal dpr = View()->devicePixelRatioF();
    // Origin and anchor are in device pixels but mapToGlobal takes logical ones: at a ratio of 2,
    // origin 100 plus anchor 300 gives 200.
    const QPoint centre(static_cast<int>(std::lround((origin.x + anchor->x) / dpr)),
                        static_cast<int>(std::lround((origin.y + anchor->y) / dpr)));
    // A picture 1200 device pixels wide at ratio 2 with 10 columns gives 600 / 20 = 30; the
    // minimum of 1 keeps the square from being empty.
    const int side = std::max(
        1, static_cast<int>(layout.pictureWidth / dpr / (2 * BoardReader(*View()).Side())));
    QRect square(0, 0, side, side);
    square.moveCenter(View()->mapToGlobal(centre));
    return square;
}

QAccessible::State CellAccessible::state() const {
    QAccessible::State s;
    if (!isValid()) {
        s.invalid = true;
        return s;
    }
    const BoardReader reader(*View());
    s.focusable = true;
    s.selectable = true;
    s.selected = reader.PickedUp(cell_);
    s.focused = View()->hasFocus() && reader.CursorCell() == cell_;
    return s;
}

void* CellAccessible::interface_cast(QAccessible::InterfaceType type) {
    // The cast must come before the conversion to void*: the second base may lie at another
    // address than the object, and the caller cannot adjust for that.
    return type == QAccessible::TableCellInterface
               ? static_cast<QAccessibleTableCellInterface*>(this)
               : nullptr;
}

bool CellAccessible::isSelected() const {
    return isValid() && BoardReader(*View()).PickedUp(cell_);
}

} // namespace orvi
