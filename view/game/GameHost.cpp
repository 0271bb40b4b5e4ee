#include "GameHost.h"

#include "GameSettings.h"
#include "GemGeometry.h"
#include "PickCell.h"
#include "SettingsStore.h"
#include "SoundOutput.h"

#include <QThread>

namespace orvi {

GameHost::GameHost(SoundOutput& sound, SpriteCache& cache, QString fontFace)
    : sound_(sound), cache_(cache), fontFace_(std::move(fontFace)) {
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
    ViewLayout& layout = session_.layout;
    if (!force && cx == layout.clientWidth && cy == layout.clientHeight) {
        return;
    }
    layout.SetClientSize(cx, cy);
    if (!cache_.Rebuild(layout.pictureWidth, layout.pictureHeight, layout.viewScale,
                        session_.board.params.boardSize, fontFace_) &&
        fontError_) {
        fontError_();
    }
    if (session_.turn.slideOffset == -1) {
        session_.turn.slideOffset = cache_.background.height();
    }
    session_.RelayoutGems();
    if (rebuilt_) {
        rebuilt_();
    }
}

std::optional<CellPos> GameHost::PickCell(PixelPoint p) {
    return orvi::PickCell(cache_.cellMask, session_.layout.pictureWidth, session_.layout.viewScale,
                          QPoint(p.x, p.y));
}

// The tile lies under the lower part of its gem's picture; the search walks up from the
// picture's bottom along its middle until the mask names the cell.
std::optional<PixelPoint> GameHost::CellAnchor(CellPos cell) {
    if (cache_.cellMask.isNull()) {
        return std::nullopt;
    }
    CGem gem = CGem::AtCell(0, cell, AnimState::Resting);
    PlaceGem(gem, session_.board.params.boardSize, session_.layout.viewScale);
    const int x = gem.left + gem.size / 2;
    for (int y = gem.top + gem.size - 1; y >= gem.top; --y) {
        const PixelPoint p{x, y};
        if (PickCell(p) == cell) {
            return p;
        }
    }
    return std::nullopt;
}

} // namespace orvi
