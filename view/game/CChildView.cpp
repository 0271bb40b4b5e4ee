#include "CChildView.h"

#include "GameSettings.h"

#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace orvi {

CChildView::CChildView(SoundOutput& sound, const ViewStrings& strings, const QString& fontFace,
                       QWidget* parent)
    : QWidget(parent), host_(sound, cache_, fontFace),
      ticks_(host_.Session(), [this] { return host_.NowMs(); }, [this] { return OnTimer(); }),
      strings_(strings) {
    setAttribute(Qt::WA_OpaquePaintEvent);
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
    host_.SetRebuildListener([this] { frameStale_ = true; });

    cache_.highlightBrush = QColor(128, 128, 128);
    Session().board.gameType = GameType::Standard;
    scores_.LoadTables();
    ClearFirstRun();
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
        scores_.TakeBestScoreOfCurrentType();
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

std::optional<QRegion> CChildView::Compose() {
    frameStale_ = false;
    std::optional<QRegion> changed =
        painter_.PaintBoard(Session(), cache_, scores_.BestScore(), strings_);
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
}

// Only the part of the window that changed is painted again and sent to the screen.
void CChildView::RepaintPicture(const QRegion& changed) {
    const PixelPoint origin = Session().layout.PictureOrigin();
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
    const ViewLayout& layout = Session().layout;
    if (client != QSize(layout.clientWidth, layout.clientHeight)) {
        OnViewSize(client.width(), client.height());
    }
    const bool haveFrame = frameStale_ ? Compose().has_value() : !cache_.frameBuffer.isNull();
    QPainter p(this);
    const qreal dpr = devicePixelRatioF();
    p.scale(1 / dpr, 1 / dpr);
    const PixelPoint origin = layout.PictureOrigin();
    const QRect picture(QPoint(origin.x, origin.y), cache_.frameBuffer.size());
    if (cache_.background.isNull()) {
        p.fillRect(QRect(QPoint(0, 0), client), Qt::black);
    } else {
        FramePainter::EraseMargins(p, client, cache_.background.size());
    }
    if (haveFrame && Session().turn.slideOffset != -1) {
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
    Session().OnPointerMove(p.x(), p.y());
    StateChanged();
}

void CChildView::mousePressEvent(QMouseEvent* event) {
    const QPoint p = DevicePoint(event->position());
    if (event->button() == Qt::LeftButton) {
        Session().OnLeftClick(p.x(), p.y());
    } else if (event->button() == Qt::RightButton) {
        Session().OnRightClick();
    }
    StateChanged();
}

// The second press of a double click is no press of its own: a quick second click on a
// marble would otherwise be taken for a send to the cell it stands on.
void CChildView::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
}

bool CChildView::OnTimer() {
    if (!Session().OnTimer()) {
        return false;
    }
    const std::optional<QRegion> changed = Compose();
    if (changed && !changed->isEmpty()) {
        RepaintPicture(*changed);
    }
    return true;
}

void CChildView::GameEnded(int32_t score) {
    StopTickTimer();
    if (gameOverHandler_) {
        gameOverHandler_(score);
    } else {
        scores_.OnGameOver(score);
    }
}

} // namespace orvi
