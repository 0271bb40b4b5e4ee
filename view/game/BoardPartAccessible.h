#pragma once

#include <QAccessible>
#include <QPointer>

namespace orvi {

class CChildView;

// What every part of the board shares for assistive technology: it is a leaf below the board's
// own interface, in the board's window, and nothing about it can be typed into.
class BoardPartAccessible : public QAccessibleInterface {
public:
    explicit BoardPartAccessible(CChildView* view);

    bool isValid() const override { return !view_.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override {}

protected:
    // The board, or null once it is gone.
    CChildView* View() const { return view_.data(); }

private:
    QPointer<CChildView> view_;
};

} // namespace orvi
