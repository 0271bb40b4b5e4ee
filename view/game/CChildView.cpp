#include "CChildView.h"

#include "BoardAccessible.h"
#include "GameSettings.h"
#include "Screen.h"
#include "SetAsideNotice.h"

#include <QMessageBox>
#include <QMouseEvent>
#include <cmath>

namespace orvi {

namespace {

// The keys that move the keyboard's cursor.
std::optional<CursorMove> CursorMoveOf(int key, bool shift) {
    static constexpr std::pair<int, CursorMove> kMoves[] = {
        {Qt::Key_Left, CursorMove::Left},
        {Qt::Key_Right, CursorMove::Right},
        {Qt::Key_Up, CursorMove::Up},
        {Qt::Key_Down, CursorMove::Down},
        {Qt::Key_Home, CursorMove::RowStart},
        {Qt::Key_End, CursorMove::RowEnd},
        {Qt::Key_PageUp, CursorMove::ColumnStart},
        {Qt::Key_PageDown, CursorMove::ColumnEnd},
        {Qt::Key_Backtab, CursorMove::PreviousGem},
    };
    if (key == Qt::Key_Tab) {
        return shift ? CursorMove::PreviousGem : CursorMove::NextGem;
    }
    for (const auto& [k, move] : kMoves) {
        if (k == key) {
            return move;
        }
    }
    return std::nullopt;
}

} // namespace

CChildView::CChildView(SoundOutput& sound, const ViewStrings& strings, const QString& fontFace,
                       QWidget* parent)
    : QWidget(parent), host_(sound, cache_, fontFace),
      ticks_(
          host_.Session(), [this] { return host_.NowMs(); }, [this] { return OnTimer(); }),
      strings_(strings) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(kSmallestViewWidth, kSmallestViewHeight);
    // The frame buffer lies where the screen reads it best.
    screen_ = Screen::For(*this);
    cache_.newFrame = [this](QSize size) { return screen_->NewFrame(size); };
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(false);

    host_.SetGameOverHandler([this](int32_t score) { GameEnded(score); });
    host_.SetFontErrorHandler([this] {
        if (strings_.fontError) {
            QMessageBox::critical(this, QString(), *strings_.fontError);
        }
    });
    host_.SetRebuildListener([this] {
        frameStale_ = true;
        cursor_.Refresh();
    });
    host_.SetSetAsideHandler(
        [this](const std::string& where) { ShowSetAsideNotice(*this, strings_, where); });

    cache_.highlightBrush = QColor(128, 128, 128);
    cache_.symbolsShown = ReadSymbolsOn();
    ClearFirstRun();
    BoardAccessible::Install();
}

CChildView::~CChildView() {
    StopTickTimer();
    Session().SaveOnExit();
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
    const ViewLayout& layout = Session().layout;
    if (cx > 0 && cy > 0 && !started_) {
        started_ = true;
        Session().StartGame();
        if (gameStarted_) {
            gameStarted_();
        }
        if (cx != layout.clientWidth || cy != layout.clientHeight) {
            host_.RebuildViewAssets(cx, cy, false);
        }
        if (Session().turn.soundOn) {
            host_.PlayEffect(Sound::BoardIn, false);
        }
        StartTickTimer();
        return;
    }
    if (cx == layout.clientWidth && cy == layout.clientHeight) {
        return;
    }
    host_.RebuildViewAssets(cx, cy, false);
    ticks_.Wake();
}

// Only the marble pictures are made again: the game, its layout and whatever moves stay.
void CChildView::ShowSymbols(bool shown) {
    if (shown == cache_.symbolsShown) {
        return;
    }
    cache_.symbolsShown = shown;
    const ViewLayout& layout = Session().layout;
    if (layout.viewScale > 0) {
        cache_.RebuildMarbles(layout.viewScale, Session().board.params.boardSize);
    }
    StateChanged();
}

std::optional<QRegion> CChildView::Compose() {
    frameStale_ = false;
    screen_->BeforeDrawing();
    std::optional<QRegion> changed = painter_.PaintBoard(Session(), cache_, bestScore_, strings_);
    if (changed && !changed->isEmpty()) {
        ++framesComposed_;
    }
    return changed;
}

bool CChildView::ComposeFrame() {
    return Compose().has_value();
}

void CChildView::StateChanged() {
    frameStale_ = true;
    ticks_.Wake();
    speaker_.Update();
}

void CChildView::SetLookNames(const QStringList& names) {
    for (size_t look = 0; look < strings_.lookNames.size(); ++look) {
        const qsizetype at = static_cast<qsizetype>(look);
        strings_.lookNames[look] =
            at < names.size() && !names[at].isEmpty() ? std::optional(names[at]) : std::nullopt;
    }
}

// Before the first size there is nothing to reload: the first layout loads what is shown then.
void CChildView::ReloadPictures() {
    const ViewLayout& layout = Session().layout;
    if (layout.clientWidth > 0 && layout.clientHeight > 0) {
        host_.RebuildViewAssets(layout.clientWidth, layout.clientHeight, true);
    }
    // The new frame buffer is black; nothing of the frames before may be kept on it.
    painter_.Invalidate();
    frameStale_ = true;
    update();
    ticks_.Wake();
}

QPaintEngine* CChildView::paintEngine() const {
    return screen_ ? screen_->PaintEngine() : QWidget::paintEngine();
}

void CChildView::ShowPicture(const QRegion& changed) {
    const PixelPoint origin = Session().layout.PictureOrigin();
    screen_->ShowChange(cache_.frameBuffer, QPoint(origin.x, origin.y), changed);
}

void CChildView::paintEvent(QPaintEvent*) {
    const QSize client = DeviceSize();
    const ViewLayout& layout = Session().layout;
    if (client != QSize(layout.clientWidth, layout.clientHeight)) {
        OnViewSize(client.width(), client.height());
    }
    const bool haveFrame = frameStale_ ? Compose().has_value() : !cache_.frameBuffer.isNull();
    const PixelPoint origin = layout.PictureOrigin();
    Screen::Window window;
    window.picture = QRect(QPoint(origin.x, origin.y), cache_.frameBuffer.size());
    window.client = client;
    window.board = cache_.background.size();
    if (haveFrame && Session().turn.slideOffset != -1) {
        window.frame = &cache_.frameBuffer;
    }
    screen_->ShowWhole(window);
}

void CChildView::resizeEvent(QResizeEvent*) {
    const QSize client = DeviceSize();
    OnViewSize(client.width(), client.height());
}

// The window system also reports the pointer where it already was, e.g. when the picture under
// it changes; only a real movement takes the hover from the keyboard's cursor.
bool CChildView::PointerMoved(QPoint p) {
    const bool moved = lastPointer_ != p;
    lastPointer_ = p;
    return moved;
}

void CChildView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = DevicePoint(event->position());
    if (!PointerMoved(p) && cursor_.Shown()) {
        return;
    }
    cursor_.Hide();
    Session().OnPointerMove(p.x(), p.y());
    StateChanged();
}

// A pointer gone over the bars or off the window points at nothing on the board; the keys'
// cursor, when shown, keeps its cell.
void CChildView::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    lastPointer_.reset();
    if (cursor_.Shown()) {
        return;
    }
    Session().HoverCell({-1, -1});
    StateChanged();
}

void CChildView::mousePressEvent(QMouseEvent* event) {
    const QPoint p = DevicePoint(event->position());
    PointerMoved(p);
    if (event->button() == Qt::LeftButton) {
        cursor_.Hide();
        Session().OnLeftClick(p.x(), p.y());
    } else if (event->button() == Qt::RightButton) {
        // The keys hovered the cursor's cell; the pointer's own cell is the one right-clicked.
        if (cursor_.Shown()) {
            cursor_.Hide();
            Session().OnPointerMove(p.x(), p.y());
        }
        Session().OnRightClick();
    }
    StateChanged();
}

// The second press of a double click is no press of its own: a quick second click on a
// marble would otherwise be taken for a send to the cell it stands on.
void CChildView::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
}

// The keys of play; every other key, the commands' among them, goes on to the frame.
void CChildView::keyPressEvent(QKeyEvent* event) {
    if (PlayKey(*event)) {
        StateChanged();
    } else {
        QWidget::keyPressEvent(event);
    }
}

// The keys of play: the cursor's moves and the two buttons' actions on its cell, and Escape
// to put a marble down. Keys with Ctrl, Alt or Meta are commands, not play.
bool CChildView::PlayKey(const QKeyEvent& event) {
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        return false;
    }
    const bool shift = event.modifiers() & Qt::ShiftModifier;
    if (const std::optional<CursorMove> move = CursorMoveOf(event.key(), shift)) {
        cursor_.Move(*move);
        return true;
    }
    if (shift) {
        return false;
    }
    // A held key repeats; a repeated action would only take back or refuse the first one.
    const bool first = !event.isAutoRepeat();
    switch (event.key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (first) {
            cursor_.Activate();
        }
        return true;
    case Qt::Key_J:
    case Qt::Key_Menu:
        if (first) {
            cursor_.Joker();
        }
        return true;
    case Qt::Key_Escape:
        if (first) {
            cursor_.PutDown();
        }
        return true;
    default:
        return false;
    }
}

// Tab walks the marbles; the focus stays with the board.
bool CChildView::focusNextPrevChild(bool) {
    return false;
}

bool CChildView::OnTimer() {
    const TurnPhase before = Session().turn.phase;
    if (!Session().OnTimer()) {
        return false;
    }
    // A turn that has just come to rest lights what now lies under the cursor, as a key would.
    const TurnPhase now = Session().turn.phase;
    if (now != before) {
        ++turnsTaken_;
        if (now == TurnPhase::Idle || now == TurnPhase::AwaitTarget) {
            cursor_.Refresh();
        }
    }
    const std::optional<QRegion> changed = Compose();
    if (changed && !changed->isEmpty()) {
        ShowPicture(*changed);
    }
    speaker_.Update();
    return true;
}

// The final board is on screen before any dialog opens, and no tick runs behind the dialogs;
// only the next command that starts the tick brings the board back to life.
void CChildView::GameEnded(int32_t score) {
    speaker_.Update();
    frameStale_ = true;
    repaint();
    StopTickTimer();
    if (gameOver_) {
        gameOver_(score);
    }
}

} // namespace orvi
