#pragma once

#include "CChildView.h"

namespace orvi {

// Keeps the tick stopped while a modal dialog is open or another program takes over, and
// starts it again afterwards.
class TickSuspension {
public:
    // Stops the view's tick until the suspension ends.
    explicit TickSuspension(CChildView& view) : view_(view) { view_.StopTickTimer(); }
    ~TickSuspension() { view_.StartTickTimer(); }
    TickSuspension(const TickSuspension&) = delete;
    TickSuspension& operator=(const TickSuspension&) = delete;

private:
    CChildView& view_;
};

} // namespace orvi
