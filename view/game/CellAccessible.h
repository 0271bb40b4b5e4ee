#pragma once

#include "BoardPartAccessible.h"
#include "CellPos.h"

#include <QAccessible>

namespace orvi {

class CChildView;

// One cell of the board for assistive technology: its row and column, what lies there, whether
// its marble is picked up and whether the keyboard's cursor is on it.
class CellAccessible final : public BoardPartAccessible, public QAccessibleTableCellInterface {
public:
    CellAccessible(CChildView* view, CellPos cell);

    bool isValid() const override;
    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    bool isSelected() const override;
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return cell_.x; }
    int rowIndex() const override { return cell_.y; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    CellPos cell_;
};

} // namespace orvi
