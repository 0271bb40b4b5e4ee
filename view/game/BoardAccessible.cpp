/*
 * Presents the board to Qt's accessibility as a table. Install() registers a factory that makes
 * this interface for a CChildView; requests for a child, a cell, the focus or the summary end in
 * CellInterface() or PartInterface(), which make the child at the first request and later find it
 * by the id kept in cells_ or parts_. Child indices follow BoardReader's layout, and texts and
 * sizes are read from the view at each call, so the ids are all that is kept here.
 */
#include "BoardAccessible.h"

#include "BoardReader.h"
#include "BoardTextAccessible.h"
#include "CChildView.h"
#include "CellAccessible.h"

#include <mutex>

namespace orvi {

namespace {

// Null for any other object lets Qt go on to its other factories.
QAccessibleInterface* BoardFactory(const QString&, QObject* object) {
    if (auto* view = qobject_cast<CChildView*>(object)) {
        return new BoardAccessible(view);
    }
    return nullptr;
}

// A child made once and handed to Qt's cache, which owns it from then on.
template <typename Make>
QAccessibleInterface* Registered(QAccessible::Id& id, Make make) {
    // An id of 0, with which the arrays start, marks a child not made yet; id refers to the
    // array's own slot, so the new id is remembered there.
    if (id == 0) {
        id = QAccessible::registerAccessibleInterface(make());
    }
    return QAccessible::accessibleInterface(id);
}

} // namespace

BoardAccessible::BoardAccessible(CChildView* view) : QAccessibleWidget(view, QAccessible::Table) {}

// Qt's cache holds the children, so they are deleted by id; slots still at 0 were never asked for.
BoardAccessible::~BoardAccessible() {
    for (const QAccessible::Id id : cells_) {
        if (id != 0) {
            QAccessible::deleteAccessibleInterface(id);
        }
    }
    for (const QAccessible::Id id : parts_) {
        if (id != 0) {
            QAccessible::deleteAccessibleInterface(id);
        }
    }
}

void BoardAccessible::Install() {
    static std::once_flag installed;
    std::call_once(installed, [] { QAccessible::installFactory(BoardFactory); });
}

CChildView* BoardAccessible::View() const {
    return static_cast<CChildView*>(widget());
}

void* BoardAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TableInterface) {
        // The cast must come before the conversion to void*: the table interface is a second base,
        // and its address differs from that of this.
        return static_cast<QAccessibleTableInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

QString BoardAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Name) {
        return View()->Strings().boardName.value_or(QString());
    }
    if (t == QAccessible::Description) {
        return BoardReader(*View()).StatusText();
    }
    return QAccessibleWidget::text(t);
}

int BoardAccessible::childCount() const {
    return BoardReader::ChildCount(rowCount());
}

QAccessibleInterface* BoardAccessible::CellInterface(CellPos cell) const {
    // Checked before cells_ is indexed, so a row or column off the board gives null and makes no
    // child.
    if (!View()->Session().board.Inside(cell)) {
        return nullptr;
    }
    return Registered(cells_[CellIndex(cell)], [&] { return new CellAccessible(View(), cell); });
}

QAccessibleInterface* BoardAccessible::PartInterface(Part part) const {
    // Part's values index kReads, kRoles and parts_, and their order is also that of the texts
    // after the cells. A new or moved part has to be changed in all of them, and in BoardReader's
    // child positions and kTextCount.
    static const std::function<QString(const CChildView&)> kReads[] = {
        [](const CChildView& v) { return BoardReader(v).StatusText(); },
        [](const CChildView& v) { return BoardReader(v).PreviewText(); },
        [](const CChildView& v) { return v.Speaker().Announcement(); },
    };
    static constexpr QAccessible::Role kRoles[] = {QAccessible::StaticText, QAccessible::StaticText,
                                                   QAccessible::Notification};
    const auto i = static_cast<size_t>(part);
    return Registered(parts_[i],
                      [&] { return new BoardTextAccessible(View(), kRoles[i], kReads[i]); });
}

QAccessibleInterface* BoardAccessible::child(int index) const {
    const int side = rowCount();
    if (index < 0 || index >= BoardReader::ChildCount(side)) {
        return nullptr;
    }
    // On a board of side 9, children 0 to 80 are cells, 81 is the status line, 82 the preview and
    // 83 the announcement; child 20 is row 2, column 2, counted from 0.
    if (index < BoardReader::StatusChild(side)) {
        return CellInterface(BoardReader::ChildCell(index, side));
    }
    return PartInterface(static_cast<Part>(index - BoardReader::StatusChild(side)));
}

int BoardAccessible::indexOfChild(const QAccessibleInterface* child) const {
    const int side = rowCount();
    if (const auto* cell = dynamic_cast<const CellAccessible*>(child)) {
        const CellPos c{cell->columnIndex(), cell->rowIndex()};
        // A cell made while the board was larger may lie outside it now and then has no index.
        return View()->Session().board.Inside(c) ? BoardReader::CellChild(c, side) : -1;
    }
    for (size_t i = 0; i < parts_.size(); ++i) {
        // Texts are recognised by being the very interface in Qt's cache; one not made yet is
        // skipped, not made for the comparison.
        if (parts_[i] != 0 && QAccessible::accessibleInterface(parts_[i]) == child) {
            return BoardReader::StatusChild(side) + static_cast<int>(i);
        }
    }
    return -1;
}

// The cell picked as a click there would pick it.
QAccessibleInterface* BoardAccessible::childAt(int x, int y) const {
    CChildView* view = View();
    const qreal dpr = view->devicePixelRatioF();
    const QPoint local = view->mapFromGlobal(QPoint(x, y));
    const PixelPoint origin = view->Session().layout.PictureOrigin();
    // The local point is in Qt's logical pixels, so it is scaled and cut to whole pixels before
    // the picture's origin is taken off: x 100 at a ratio of 1.5 with the origin at 20 gives 130.
    const std::optional<CellPos> cell =
        view->Host().PickCell({static_cast<int32_t>(local.x() * dpr) - origin.x,
                               static_cast<int32_t>(local.y() * dpr) - origin.y});
    return cell ? CellInterface(*cell) : nullptr;
}

QAccessibleInterface* BoardAccessible::focusChild() const {
    const std::optional<CellPos> cursor = BoardReader(*View()).CursorCell();
    return cursor ? CellInterface(*cursor) : nullptr;
}

QAccessibleInterface* BoardAccessible::summary() const {
    return PartInterface(Part::Status);
}

QAccessibleInterface* BoardAccessible::cellAt(int row, int column) const {
    // Qt passes the row first, while CellPos takes the column first.
    return CellInterface({column, row});
}

int BoardAccessible::selectedCellCount() const {
    return static_cast<int>(selectedCells().size());
}

QList<QAccessibleInterface*> BoardAccessible::selectedCells() const {
    const GameSession& s = View()->Session();
    const CGem* picked = FirstInState(s.gems, AnimState::Selected);
    // The Selected state alone is not enough: PickedUp() also wants the turn to await a target, so
    // the list holds one cell or none.
    if (picked == nullptr || !BoardReader(*View()).PickedUp(picked->Cell())) {
        return {};
    }
    return {CellInterface(picked->Cell())};
}

QString BoardAccessible::columnDescription(int column) const {
    // Columns are counted from 0 here but told from 1, as in BoardReader::MoveText().
    return QString::number(column + 1);
}

QString BoardAccessible::rowDescription(int row) const {
    return QString::number(row + 1);
}

int BoardAccessible::columnCount() const {
    return BoardReader(*View()).Side();
}

int BoardAccessible::rowCount() const {
    return BoardReader(*View()).Side();
}

} // namespace orvi
