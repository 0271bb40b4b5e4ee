#pragma once

#include <QAccessible>
#include <QPointer>
#include <functional>

namespace orvi {

class CChildView;

// A line of text the board shows or says, for assistive technology: its name is the text as it
// stands now, read through `read` whenever asked.
class BoardTextAccessible final : public QAccessibleInterface {
public:
    BoardTextAccessible(CChildView* view, QAccessible::Role role,
                        std::function<QString(const CChildView&)> read);

    bool isValid() const override { return !view_.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return role_; }
    QAccessible::State state() const override;

private:
    QPointer<CChildView> view_;
    QAccessible::Role role_;
    std::function<QString(const CChildView&)> read_;
};

} // namespace orvi
