#include "DialogDriver.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <algorithm>

namespace orvi::test {

namespace {

constexpr int kPollMs = 5;

} // namespace

DialogDriver::DialogDriver() {
    QTimer::singleShot(kPollMs, &context_, [this] { Poll(); });
}

DialogDriver::DialogDriver(Step first) : DialogDriver() {
    Then(std::move(first));
}

DialogDriver::~DialogDriver() = default;

DialogDriver& DialogDriver::Then(Step step) {
    steps_.push_back(std::move(step));
    return *this;
}

// Each poll is a timer of its own, so that a step that opens a further modal window is still
// answered from within that window's own event loop.
void DialogDriver::Poll() {
    QTimer::singleShot(kPollMs, &context_, [this] { Poll(); });
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || !modal->isVisible() ||
        std::find(seen_.begin(), seen_.end(), modal) != seen_.end()) {
        return;
    }
    seen_.emplace_back(modal);
    if (steps_.empty()) {
        ++unexpected_;
        if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            dialog->reject();
        } else {
            modal->close();
        }
        return;
    }
    const Step step = std::move(steps_.front());
    steps_.pop_front();
    step(*modal);
}

} // namespace orvi::test
