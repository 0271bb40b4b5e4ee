#include "CChildView.h"

#include "GameSettings.h"
#include "GemGeometry.h"
#include "PickCell.h"
#include "SetAsideNotice.h"
#include "SettingsStore.h"
#include "SoundOutput.h"

#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QThread>
#include <algorithm>
#include <cmath>

namespace orvi {

namespace {

constexpr int kTickFloorMs = 15;
constexpr int kDefaultJokerStep = 50;

} // namespace

CChildView::CChildView(SoundOutput& sound, QWidget* parent) : QWidget(parent), sound_(sound) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(false);

    clock_.start();
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &CChildView::TimerFired);

    fontFace_ = StatusFontFace(ReadLanguageIndex());
    cache_.highlightBrush = QColor(128, 128, 128);
    session_.board.gameType = GameType::Standard;
    LoadHighScores(tables_);
    ClearFirstRun();
}

CChildView::~CChildView() {
    StopTickTimer();
    session_.SaveOnExit();
}

QSize CChildView::DeviceSize() const {
    const qreal dpr = devicePixelRatioF();
    return {static_cast<int>(std::lround(width() * dpr)),
            static_cast<int>(std::lround(height() * dpr))};
}

QPoint CChildView::DevicePoint(QPointF logical) const {
    const qreal dpr = devicePixelRatioF();
    return {static_cast<int>(std::floor(logical.x() * dpr)),
            static_cast<int>(std::floor(logical.y() * dpr))};
}

void CChildView::OnViewSize(int cx, int cy) {
    const ViewLayout& layout = session_.layout;
    if (cx > 0 && cy > 0 && !started_) {
        started_ = true;
        session_.StartGame();
        const HighScoreTable& table = tables_[static_cast<int>(session_.board.gameType)];
        if (!table.empty()) {
            bestScore_ = orvi::BestScore(table);
        }
        if (cx != layout.clientWidth || cy != layout.clientHeight) {
            RebuildViewAssets(cx, cy, false);
        }
        if (session_.turn.soundOn != 0) {
            PlayEffect(Sound::BoardIn, false);
        }
        StartTickTimer();
        return;
    }
    if (cx == layout.clientWidth && cy == layout.clientHeight) {
        return;
    }
    RebuildViewAssets(cx, cy, false);
    WakeTick();
}

void CChildView::RebuildViewAssets(int32_t cx, int32_t cy, bool force) {
    ViewLayout& layout = session_.layout;
    if (!force && cx == layout.clientWidth && cy == layout.clientHeight) {
        return;
    }
    layout.SetClientSize(cx, cy);
    if (!cache_.Rebuild(layout.pictureWidth, layout.pictureHeight, layout.viewScale,
                        session_.board.boardSize, fontFace_) &&
        strings_.fontError) {
        QMessageBox::critical(this, QString(), *strings_.fontError);
    }
    if (session_.turn.slideOffset == -1) {
        session_.turn.slideOffset = cache_.background.height();
    }
    session_.RelayoutGems();
    frameStale_ = true;
}

std::optional<CellPos> CChildView::PickCell(PixelPoint p) {
    return orvi::PickCell(cache_.cellMask, session_.layout.pictureWidth, session_.layout.viewScale,
                          QPoint(p.x, p.y));
}

std::optional<QRegion> CChildView::Compose() {
    frameStale_ = false;
    std::optional<QRegion> changed = painter_.PaintBoard(session_, cache_, bestScore_, strings_);
    if (changed && !changed->isEmpty()) {
        ++framesComposed_;
    }
    return changed;
}

bool CChildView::ComposeFrame() {
    return Compose().has_value();
}

// Input changes what the next frame shows; the next tick, or a paint, composes it.
void CChildView::StateChanged() {
    frameStale_ = true;
    WakeTick();
}

// Only the part of the window that changed is painted again and sent to the screen.
void CChildView::RepaintPicture(const QRegion& changed) {
    const PixelPoint origin = session_.layout.PictureOrigin();
    const qreal dpr = devicePixelRatioF();
    QRegion logical;
    for (const QRect& r : changed.translated(origin.x, origin.y)) {
        const QRectF scaled(r.x() / dpr, r.y() / dpr, r.width() / dpr, r.height() / dpr);
        logical += scaled.toAlignedRect();
    }
    repaint(logical);
}

void CChildView::paintEvent(QPaintEvent*) {
    const QSize client = DeviceSize();
    if (client != QSize(session_.layout.clientWidth, session_.layout.clientHeight)) {
        OnViewSize(client.width(), client.height());
    }
    const bool haveFrame = frameStale_ ? Compose().has_value() : !cache_.frameBuffer.isNull();
    QPainter p(this);
    const qreal dpr = devicePixelRatioF();
    p.scale(1 / dpr, 1 / dpr);
    const PixelPoint origin = session_.layout.PictureOrigin();
    const QRect picture(QPoint(origin.x, origin.y), cache_.frameBuffer.size());
    if (cache_.background.isNull()) {
        p.fillRect(QRect(QPoint(0, 0), client), Qt::black);
    } else {
        FramePainter::EraseMargins(p, client, cache_.background.size());
    }
    if (haveFrame && session_.turn.slideOffset != -1) {
        p.drawImage(picture.topLeft(), cache_.frameBuffer);
    } else if (!picture.isEmpty()) {
        p.fillRect(picture, Qt::black);
    }
}

void CChildView::resizeEvent(QResizeEvent*) {
    const QSize client = DeviceSize();
    OnViewSize(client.width(), client.height());
}

void CChildView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = DevicePoint(event->position());
    session_.OnPointerMove(p.x(), p.y());
    StateChanged();
}

void CChildView::mousePressEvent(QMouseEvent* event) {
    const QPoint p = DevicePoint(event->position());
    if (event->button() == Qt::LeftButton) {
        session_.OnLeftClick(p.x(), p.y());
    } else if (event->button() == Qt::RightButton && session_.turn.phase != TurnPhase::GameOver &&
               session_.board.gameType != GameType::Hard) {
        session_.OnRightClick();
    }
    StateChanged();
}

// Until the menus exist the two most needed commands are on the keyboard.
void CChildView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F2 || event->matches(QKeySequence::New)) {
        session_.RequestNewGame();
        StartTickTimer();
        StateChanged();
    } else if (event->matches(QKeySequence::Undo)) {
        session_.Undo();
        StateChanged();
    } else {
        QWidget::keyPressEvent(event);
    }
}

// --- the tick ---

// Also wakes a tick that sleeps in Idle, so that a command changing the game is seen at once.
void CChildView::StartTickTimer() {
    tickRunning_ = true;
    if (!timer_.isActive()) {
        ScheduleNextTimer();
    }
}

void CChildView::StopTickTimer() {
    tickRunning_ = false;
    timer_.stop();
}

bool CChildView::OnTimer() {
    if (!session_.OnTimer()) {
        if (lastTickMs_ < 0) {
            lastTickMs_ = NowMs();
        }
        return false;
    }
    lastTickMs_ = NowMs();
    const std::optional<QRegion> changed = Compose();
    if (changed && !changed->isEmpty()) {
        RepaintPicture(*changed);
    }
    return true;
}

// Waking every millisecond to learn that 15 have not passed costs a core's attention for
// nothing: the timer is set for the moment the next tick is due instead.
void CChildView::ScheduleNextTimer() {
    const int64_t since = lastTickMs_ < 0 ? 0 : NowMs() - lastTickMs_;
    const int wait =
        lastTickMs_ < 0 ? 1 : static_cast<int>(std::max<int64_t>(1, kTickFloorMs - since));
    timer_.start(wait);
}

// In Idle nothing moves until the player does something, unless the joker hint sways.
bool CChildView::NothingCanChange() const {
    return session_.turn.phase == TurnPhase::Idle &&
           !(session_.turn.preview.empty() && session_.board.CanUseJoker());
}

void CChildView::WakeTick() {
    if (tickRunning_ && !timer_.isActive()) {
        ScheduleNextTimer();
    }
}

void CChildView::TimerFired() {
    if (!tickRunning_) {
        return;
    }
    const bool ticked = OnTimer();
    if (session_.turn.phase == TurnPhase::GameOver) {
        StopTickTimer();
        return;
    }
    if (ticked && NothingCanChange()) {
        return; // asleep until input wakes the tick again
    }
    if (tickRunning_ && !timer_.isActive()) {
        ScheduleNextTimer();
    }
}

// --- what the game asks of the world ---

int64_t CChildView::NowMs() {
    return testClock_ ? testClock_() : clock_.elapsed();
}

void CChildView::PlayEffect(Sound sound, bool loop) {
    sound_.PlayEffect(sound, loop);
}

void CChildView::StopSounds() {
    sound_.StopSounds();
}

void CChildView::Pause(int milliseconds) {
    QThread::msleep(static_cast<unsigned long>(milliseconds));
}

StartSettings CChildView::ReadStartSettings() {
    const GameSettings stored = ReadGameSettings();
    StartSettings s;
    s.soundOn = ReadSoundEffectsOn();
    s.hintsOn = ReadHintsOn();
    s.parameters.boardSize = stored.boardSize;
    s.parameters.gemTypes = stored.gemTypes;
    s.parameters.addCount = stored.addGems;
    s.parameters.lineSize = stored.lineSize;
    s.parameters.jokerStep = kDefaultJokerStep;
    s.parameters.hard = stored.hard;
    return s;
}

void CChildView::StoreGameParameters(const GameParameters& p) {
    GameSettings stored;
    stored.boardSize = p.boardSize;
    stored.gemTypes = p.gemTypes;
    stored.addGems = p.addCount;
    stored.lineSize = p.lineSize;
    stored.hard = p.hard;
    WriteGameSettings(stored);
}

std::string CChildView::SavedGamePath() {
    return SavedGameFilePath().toStdString();
}

// A crash, a kill or a power cut then costs at most the move in flight.
void CChildView::TurnSettled() {
    const SaveResult saved = session_.SaveProgress();
    if (saved.setAside) {
        ShowSetAsideNotice(*this, strings_, *saved.setAside);
    }
}

void CChildView::GameOver(int32_t score) {
    StopTickTimer();
    if (gameOverHandler_) {
        gameOverHandler_(score);
    } else {
        PlayEndingMusic(score);
    }
}

void CChildView::PlayEndingMusic(int32_t score) {
    if (session_.turn.soundOn == 0) {
        return;
    }
    const HighScoreTable& table = tables_[static_cast<int>(session_.board.gameType)];
    PlayEffect(Qualifies(table, score) ? Sound::GameOverWon : Sound::GameOverLost, true);
}

} // namespace orvi
