#include "ToolkitScreen.h"

#include <QPainter>
#include <QWidget>

namespace orvi {

// Only the part of the window that changed is painted again; the paint event shows it whole.
void ToolkitScreen::ShowChange(const QImage&, QPoint origin, const QRegion& changed) {
    const qreal dpr = window_.devicePixelRatioF();
    QRegion logical;
    for (const QRect& r : changed.translated(origin)) {
        const QRectF scaled(r.x() / dpr, r.y() / dpr, r.width() / dpr, r.height() / dpr);
        logical += scaled.toAlignedRect();
    }
    window_.repaint(logical);
}

void ToolkitScreen::ShowWhole(const Window& w) {
    QPainter p(&window_);
    const qreal dpr = window_.devicePixelRatioF();
    p.scale(1 / dpr, 1 / dpr);
    if (w.board.isEmpty()) {
        p.fillRect(QRect(QPoint(0, 0), w.client), Qt::black);
    } else {
        EraseMargins(p, w.client, w.board);
    }
    if (w.frame != nullptr) {
        p.drawImage(w.picture.topLeft(), *w.frame);
    } else if (!w.picture.isEmpty()) {
        p.fillRect(w.picture, Qt::black);
    }
}

// The window's own engine, not the one the view may name in its stead.
QPaintEngine* ToolkitScreen::PaintEngine() const {
    return window_.QWidget::paintEngine();
}

void ToolkitScreen::EraseMargins(QPainter& painter, QSize client, QSize picture) {
    const int cw = client.width();
    const int ch = client.height();
    const int w = picture.width();
    const int h = picture.height();
    painter.fillRect(QRect(0, 0, (cw - w) / 2, ch), Qt::black);
    painter.fillRect(QRect((cw + w) / 2, 0, cw, ch), Qt::black);
    painter.fillRect(QRect(0, 0, cw, (ch - h) / 2), Qt::black);
    painter.fillRect(QRect(0, (ch + h) / 2, cw, ch), Qt::black);
}

} // namespace orvi
