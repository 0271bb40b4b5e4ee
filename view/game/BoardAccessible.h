#pragma once

#include "BoardReader.h"
#include "CellPos.h"

#include <QAccessibleWidget>
#include <array>

namespace orvi {

class CChildView;

// The board as assistive technology sees it: a table whose children are its cells, row by row
// from the far edge, followed by the status line, the preview and the announcements. The
// children are made when first asked for and live as long as the board.
class BoardAccessible final : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit BoardAccessible(CChildView* view);
    ~BoardAccessible() override;

    // Makes every board the program shows known to assistive technology; once is enough.
    static void Install();

    CChildView* View() const;
    // The cell's interface, or null when the board has no such cell.
    QAccessibleInterface* CellInterface(CellPos cell) const;

    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override;
    QAccessibleInterface* cellAt(int row, int column) const override;
    int selectedCellCount() const override;
    QList<QAccessibleInterface*> selectedCells() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override;
    int rowCount() const override;
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    // Rows and columns are no things to pick: the marbles are, one at a time, by the keys.
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    // The cells are read from the board whenever asked; a new board size needs nothing kept.
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    enum class Part { Status, Preview, Announcement };
    QAccessibleInterface* PartInterface(Part part) const;

    // Registered with Qt's cache, which hands them out by id; deleted with the board.
    mutable std::array<QAccessible::Id, kCellCount> cells_{};
    mutable std::array<QAccessible::Id, BoardReader::kTextCount> parts_{};
};

} // namespace orvi
