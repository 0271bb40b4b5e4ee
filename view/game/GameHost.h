#pragma once

#include "GameOutside.h"
#include "GameSession.h"
#include "SpriteCache.h"

#include <QElapsedTimer>
#include <QString>
#include <functional>

namespace orvi {

class SoundOutput;

// The game's outside in the running program: the process clock, the sound output, the
// settings file, the saved game's place and the pictures of the current layout. It owns the
// game session it serves; what only the window can do is handed in as callbacks.
class GameHost final : public GameOutside {
public:
    // `sound` and `cache` must outlive the host; `fontFace` names the board text's face.
    GameHost(SoundOutput& sound, SpriteCache& cache, QString fontFace);

    GameSession& Session() { return session_; }
    const GameSession& Session() const { return session_; }

    // Replaces the process clock, so that tests can run the game's time themselves.
    void SetClock(std::function<int64_t()> clock) { testClock_ = std::move(clock); }
    // What runs when a game ends.
    void SetGameOverHandler(std::function<void(int32_t)> handler) {
        gameOver_ = std::move(handler);
    }
    // Told when the board's font could not be made for a new layout.
    void SetFontErrorHandler(std::function<void()> handler) { fontError_ = std::move(handler); }
    // Told where an unreadable saved game was moved before the new game took its place.
    void SetSetAsideHandler(std::function<void(const std::string&)> handler) {
        setAside_ = std::move(handler);
    }
    // Told after every rebuild of the layout and its pictures.
    void SetRebuildListener(std::function<void()> listener) { rebuilt_ = std::move(listener); }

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
    std::optional<PixelPoint> CellAnchor(CellPos cell) override;

private:
    SoundOutput& sound_;
    SpriteCache& cache_;
    QString fontFace_;
    GameSession session_{*this};
    QElapsedTimer clock_;
    std::function<int64_t()> testClock_;
    std::function<void(int32_t)> gameOver_;
    std::function<void()> fontError_;
    std::function<void()> rebuilt_;
    std::function<void(const std::string&)> setAside_;
};

} // namespace orvi
