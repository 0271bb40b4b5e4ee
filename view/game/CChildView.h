#pragma once

#include "FramePainter.h"
#include "GameOutside.h"
#include "GameSession.h"
#include "HighScores.h"
#include "SpriteCache.h"
#include "ViewStrings.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace orvi {

class SoundOutput;

// The game view: owns the game, its pictures and its high-score tables, drives the tick and
// turns pointer input and window sizes into game operations.
class CChildView final : public QWidget, public GameOutside {
    Q_OBJECT

public:
    // `sound` plays the game's sounds and must outlive the view.
    CChildView(SoundOutput& sound, QWidget* parent = nullptr);
    ~CChildView() override;

    // The size handler: the first usable size starts the game, later ones rebuild the layout.
    void OnViewSize(int cx, int cy);

    GameSession& Session() { return session_; }
    const SpriteCache& Cache() const { return cache_; }
    HighScoreTables& Tables() { return tables_; }
    int BestScore() const { return bestScore_; }
    void SetBestScore(int score) { bestScore_ = score; }
    void SetStrings(const ViewStrings& strings) { strings_ = strings; }
    // What runs when a game ends; it replaces the plain music-only ending.
    void SetGameOverHandler(std::function<void(int32_t)> handler) {
        gameOverHandler_ = std::move(handler);
    }

    // Starts the periodic tick if it is stopped; stops it if it runs.
    void StartTickTimer();
    void StopTickTimer();
    bool TickTimerRunning() const { return tickRunning_; }
    // Whether a tick is due; false while the game sleeps in Idle or the timer is stopped.
    bool TickAwake() const { return timer_.isActive(); }
    // Runs one timer call now, as the periodic timer would; true when it ticked.
    bool OnTimer();
    // Brings the frame up to date; false when there is nothing to show yet.
    bool ComposeFrame();
    const FramePainter& Painter() const { return painter_; }
    // How many frames have been composed, for tests and figures.
    int FramesComposed() const { return framesComposed_; }
    // Replaces the process clock, so that tests can run the game's time themselves.
    void SetClock(std::function<int64_t()> clock) { testClock_ = std::move(clock); }

    // --- what the game asks of the world ---
    int64_t NowMs() override;
    void PlayEffect(Sound sound, bool loop) override;
    void StopSounds() override;
    void Pause(int milliseconds) override;
    StartSettings ReadStartSettings() override;
    void StoreGameParameters(const GameParameters& parameters) override;
    std::string SavedGamePath() override;
    void TurnSettled() override;
    void GameOver(int32_t score) override;
    void RebuildViewAssets(int32_t clientWidth, int32_t clientHeight, bool force) override;
    std::optional<CellPos> PickCell(PixelPoint picturePoint) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void TimerFired();
    void ScheduleNextTimer();
    bool NothingCanChange() const;
    void WakeTick();
    QSize DeviceSize() const;
    QPoint DevicePoint(QPointF logical) const;
    void PlayEndingMusic(int32_t score);
    std::optional<QRegion> Compose();
    void RepaintPicture(const QRegion& changed);
    void StateChanged();

    SoundOutput& sound_;
    GameSession session_{*this};
    SpriteCache cache_;
    FramePainter painter_;
    HighScoreTables tables_;
    ViewStrings strings_ = ViewStrings::English();
    QString fontFace_;
    int bestScore_ = 0;
    bool started_ = false;
    bool frameStale_ = true;
    int framesComposed_ = 0;
    std::function<void(int32_t)> gameOverHandler_;
    std::function<int64_t()> testClock_;

    QElapsedTimer clock_;
    QTimer timer_;
    bool tickRunning_ = false;
    int64_t lastTickMs_ = -1;
};

} // namespace orvi
