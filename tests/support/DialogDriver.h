#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <deque>
#include <functional>
#include <vector>

namespace orvi::test {

// Answers the modal windows a test sets off, in the order they open: each step is handed the
// next modal window that shows. A window no step expects is closed and counted, so that a
// wrong turn fails the test instead of hanging it.
class DialogDriver {
public:
    // What to do with one modal window.
    using Step = std::function<void(QWidget& modal)>;

    DialogDriver();
    // A driver whose plan starts with `first`.
    explicit DialogDriver(Step first);
    ~DialogDriver();
    DialogDriver(const DialogDriver&) = delete;
    DialogDriver& operator=(const DialogDriver&) = delete;

    // Adds the step for the next modal window after those already planned.
    DialogDriver& Then(Step step);
    // How many steps have not met their window yet.
    std::size_t StepsLeft() const { return steps_.size(); }
    // How many windows opened that no step expected.
    int Unexpected() const { return unexpected_; }

private:
    void Poll();

    QObject context_; // the polls end with the driver
    std::deque<Step> steps_;
    std::vector<QPointer<QWidget>> seen_;
    int unexpected_ = 0;
};

// The child of a modal window under a control number, failing the test when it is missing.
template <class Widget>
Widget* ControlOf(const QWidget& window, int id) {
    return window.findChild<Widget*>(QString::number(id));
}

} // namespace orvi::test
