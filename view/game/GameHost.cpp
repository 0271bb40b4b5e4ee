/*
 * Answers the calls a GameSession makes on the world around it, passing them to the clock, the
 * sound output, the settings store and the sprite cache. The session is a member built with a
 * reference back to this host, so control runs both ways: the session calls in, and the host reads
 * and changes the session when a layout is rebuilt. Callbacks are optional and tested before they
 * are called.
 */
#include "GameHost.h"

#include "CellAnchor.h"
#include "GameSettings.h"
#include "PickCell.h"
#include "SettingsStore.h"
#include "SoundOutput.h"

#include <QThread>

namespace orvi {

GameHost::GameHost(SoundOutput& sound, SpriteCache& cache, QString fontFace)
    : sound_(sound), cache_(cache), fontFace_(std::move(fontFace)) {
    // A QElapsedTimer has no usable elapsed time until it is started; session_ is declared before
    // clock_ and so is constructed while no clock exists yet.
    clock_.start();
}

int64_t GameHost::NowMs() {
    return testClock_ ? testClock_() : clock_.elapsed();
}

void GameHost::PlayEffect(Sound sound, bool loop) {
    sound_.PlayEffect(sound, loop);
}

void GameHost::StopSounds() {
    sound_.StopSounds();
}

void GameHost::Pause(int milliseconds) {
    QThread::msleep(static_cast<unsigned long>(milliseconds));
}

StartSettings GameHost::ReadStartSettings() {
    StartSettings s;
    s.soundOn = ReadSoundEffectsOn();
    s.hintsOn = ReadHintsOn();
    s.parameters = ReadGameParameters();
    return s;
}

void GameHost::StoreGameParameters(const GameParameters& parameters) {
    WriteGameParameters(parameters);
}

std::string GameHost::SavedGamePath() {
    return SavedGameFilePath().toStdString();
}

// A crash, a kill or a power cut then costs at most the move in flight.
void GameHost::TurnSettled() {
    const SaveResult saved = session_.SaveProgress();
    if (saved.setAside && setAside_) {
        setAside_(*saved.setAside);
    }
}

void GameHost::GameOver(int32_t score) {
    if (gameOver_) {
        gameOver_(score);
    }
}

void GameHost::RebuildViewAssets(int32_t cx, int32_t cy, bool force) {
    // A reference, not a copy, so that Rebuild below reads whatever SetClientSize has left in the
    // layout.
    const ViewLayout& layout = session_.layout;
    if (!force && cx == layout.clientWidth && cy == layout.clientHeight) {
        return;
    }
    session_.SetClientSize(cx, cy);
    if (!cache_.Rebuild(layout.pictureWidth, layout.pictureHeight, layout.viewScale,
                        session_.board.params.boardSize, fontFace_) &&
        fontError_) {
        // A font failure is only reported: the steps below still run with the new layout.
        fontError_();
    }
    // Has to follow Rebuild, because it takes the height of the background now in the cache.
    session_.PlaceUnshownBoard(cache_.background.height());
    session_.RelayoutGems();
    if (rebuilt_) {
        rebuilt_();
    }
}

std::optional<CellPos> GameHost::PickCell(PixelPoint p) {
    // The orvi:: prefix is needed: a bare PickCell would find this member instead of the free
    // function.
    return orvi::PickCell(cache_.cellMask, session_.layout.pictureWidth, session_.layout.viewScale,
                          QPoint(p.x, p.y));
}

std::optional<PixelPoint> GameHost::CellAnchor(CellPos cell) {
    const std::optional<QPoint> p =
        orvi::CellAnchor(cache_.cellMask, session_.board.params.boardSize,
                         session_.layout.pictureWidth, session_.layout.viewScale, cell);
    if (!p) {
        return std::nullopt;
    }
    return PixelPoint{p->x(), p->y()};
}

} // namespace orvi
