#pragma once

#include "BoardSpeaker.h"
#include "FramePainter.h"
#include "GameHost.h"
#include "GameSession.h"
#include "KeyCursor.h"
#include "SpriteCache.h"
#include "TickDriver.h"
#include "ViewStrings.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

namespace orvi {

class Screen;
class SoundOutput;

// The smallest board view the window allows: the status, even with the counters at their
// largest, finds room on the board from this size up, in every language and board size.
inline constexpr int kSmallestViewWidth = 576;
inline constexpr int kSmallestViewHeight = 480;

// The game view: the widget that shows the game and takes the pointer. The game's outside
// lives in its host and the tick in its driver; the view owns them for the whole run. What a
// finished game sets off, and the best score it shows, are the program's.
class CChildView final : public QWidget {
    Q_OBJECT

public:
    // `sound` plays the game's sounds and must outlive the view; `strings` are the texts the
    // board shows and `fontFace` the face they are drawn in.
    CChildView(SoundOutput& sound, const ViewStrings& strings, const QString& fontFace,
               QWidget* parent = nullptr);
    ~CChildView() override;

    // The size handler: the first usable size starts the game, later ones rebuild the layout.
    void OnViewSize(int cx, int cy);

    GameSession& Session() { return host_.Session(); }
    const GameSession& Session() const { return host_.Session(); }
    const ViewStrings& Strings() const { return strings_; }
    // What a screen reader calls each look, in look order, as the theme shown names them; a look
    // left without a name is read by its number.
    void SetLookNames(const QStringList& names);
    // What assistive technology has last been told.
    const BoardSpeaker& Speaker() const { return speaker_; }
    const KeyCursor& Cursor() const { return cursor_; }
    GameHost& Host() { return host_; }
    const SpriteCache& Cache() const { return cache_; }
    // Whether the marbles carry their looks' symbols; a change shows from the next frame on,
    // in the middle of a game and of its animations too.
    bool SymbolsShown() const { return cache_.symbolsShown; }
    void ShowSymbols(bool shown);
    // What runs once the first game has started, when its game type is known.
    void SetGameStartHandler(std::function<void()> handler) { gameStarted_ = std::move(handler); }
    // What runs when a game ends, with its score: its final board is on screen and the tick has
    // stopped by then.
    void SetGameOverHandler(std::function<void(int32_t)> handler) {
        gameOver_ = std::move(handler);
    }
    // The best score of the current game type, which the status text shows from the next frame
    // composed on.
    void SetBestScore(int score) { bestScore_ = score; }
    int BestScore() const { return bestScore_; }

    // Starts the periodic tick if it is stopped; stops it if it runs.
    void StartTickTimer() { ticks_.Start(); }
    void StopTickTimer() { ticks_.Stop(); }
    bool TickTimerRunning() const { return ticks_.Running(); }
    // Whether a tick is due; false while the game sleeps in Idle or the timer is stopped.
    bool TickAwake() const { return ticks_.Awake(); }
    // Runs one timer call now, as the periodic timer would; true when it ticked.
    bool OnTimer();
    // Brings the frame up to date; false when there is nothing to show yet.
    bool ComposeFrame();
    const FramePainter& Painter() const { return painter_; }
    // How many frames have been composed, for tests and figures.
    int FramesComposed() const { return framesComposed_; }
    // How many ticks have taken the turn into another phase.
    int TurnsTaken() const { return turnsTaken_; }
    // Replaces the process clock, so that tests can run the game's time themselves.
    void SetClock(std::function<int64_t()> clock) { host_.SetClock(std::move(clock)); }

    // Input changed what the next frame shows: the next tick, or a paint, composes it.
    void StateChanged();
    // The pictures changed under the view (another theme is shown): every picture is decoded
    // anew and the next frame composed whole; the game goes on as it stands.
    void ReloadPictures();
    // Hands the changed part of the composed frame (in the frame's pixels) to the screen.
    void ShowPicture(const QRegion& changed);
    // The way the frames reach the window.
    Screen& Output() { return *screen_; }
    // The screen's: none when it fills the window itself.
    QPaintEngine* paintEngine() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    QSize DeviceSize() const;
    QPoint DevicePoint(QPointF logical) const;
    void GameEnded(int32_t score);
    std::optional<QRegion> Compose();
    bool PlayKey(const QKeyEvent& event);
    bool PointerMoved(QPoint p);

    SpriteCache cache_;
    std::unique_ptr<Screen> screen_;
    GameHost host_;
    std::function<void()> gameStarted_;
    std::function<void(int32_t)> gameOver_;
    int bestScore_ = 0;
    FramePainter painter_;
    TickDriver ticks_;
    KeyCursor cursor_{host_.Session()};
    std::optional<QPoint> lastPointer_;
    ViewStrings strings_;
    BoardSpeaker speaker_{*this};
    bool started_ = false;
    bool frameStale_ = true;
    int framesComposed_ = 0;
    int turnsTaken_ = 0;
};

} // namespace orvi
