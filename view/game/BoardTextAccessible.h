#pragma once

#include "BoardPartAccessible.h"

#include <QAccessible>
#include <functional>

namespace orvi {

class CChildView;

// A line of text the board shows or says, for assistive technology: its name is the text as it
// stands now, read through `read` whenever asked.
class BoardTextAccessible final : public BoardPartAccessible {
public:
    BoardTextAccessible(CChildView* view, QAccessible::Role role,
                        std::function<QString(const CChildView&)> read);

    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    QAccessible::Role role() const override { return role_; }
    QAccessible::State state() const override;

private:
    QAccessible::Role role_;
    std::function<QString(const CChildView&)> read_;
};

} // namespace orvi
