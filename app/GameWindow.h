#pragma once

#include "CChildView.h"

#include <QWidget>

namespace orvi {

class SoundOutput;

// The program's top-level window, holding the game view.
class GameWindow final : public QWidget {
    Q_OBJECT

public:
    explicit GameWindow(SoundOutput& sound, QWidget* parent = nullptr);

    CChildView& View() { return view_; }

private:
    CChildView view_;
};

} // namespace orvi
