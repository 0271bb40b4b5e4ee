#include "WaylandScreen.h"

#include "WaylandPresenter.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <cmath>
#include <qpa/qplatformwindow.h>

namespace orvi {

std::unique_ptr<Screen> WaylandScreen::For(QWidget& window) {
    std::unique_ptr<WaylandPresenter> presenter = WaylandPresenter::ForThisDisplay();
    if (!presenter) {
        return nullptr;
    }
    // The frames go to a native window of the view's own, a surface the toolkit leaves unpainted.
    window.setAttribute(Qt::WA_NativeWindow);
    window.setAttribute(Qt::WA_PaintOnScreen);
    return std::unique_ptr<Screen>(new WaylandScreen(window, std::move(presenter)));
}

WaylandScreen::WaylandScreen(QWidget& window, std::unique_ptr<WaylandPresenter> presenter)
    : window_(window), presenter_(std::move(presenter)), toolkit_(window) {}

WaylandScreen::~WaylandScreen() = default;

void WaylandScreen::Refuse() {
    refused_ = true;
    window_.setAttribute(Qt::WA_PaintOnScreen, false);
    window_.update();
}

// A surface that shows buffers at a scale of no whole number, or a buffer the compositor cannot
// be given, hands the view back to the toolkit's painting. A window not shown yet has nothing
// to fill and waits for the paint event that shows it whole.
bool WaylandScreen::WindowTakesFrames(QSize client) {
    if (refused_) {
        return false;
    }
    QWindow* handle = window_.windowHandle();
    if (handle == nullptr || WaylandPresenter::SurfaceOf(*handle) == nullptr) {
        return false;
    }
    const qreal ratio = handle->handle()->devicePixelRatio();
    const int scale = static_cast<int>(std::lround(ratio));
    if (scale < 1 || std::abs(ratio - scale) > 1e-6 || client.width() % scale != 0 ||
        client.height() % scale != 0 || !presenter_->SetWindow(*handle, client, scale)) {
        Refuse();
        return false;
    }
    return true;
}

void WaylandScreen::ShowChange(const QImage& frame, QPoint origin, const QRegion& changed) {
    if (refused_) {
        toolkit_.ShowChange(frame, origin, changed);
        return;
    }
    const qreal dpr = window_.devicePixelRatioF();
    const QSize client(static_cast<int>(std::lround(window_.width() * dpr)),
                       static_cast<int>(std::lround(window_.height() * dpr)));
    if (!WindowTakesFrames(client)) {
        if (refused_) {
            toolkit_.ShowChange(frame, origin, changed);
        }
        return;
    }
    presenter_->ShowChange(frame, QRect(origin, frame.size()), changed.translated(origin));
}

void WaylandScreen::ShowWhole(const Window& w) {
    if (!WindowTakesFrames(w.client)) {
        if (refused_) {
            toolkit_.ShowWhole(w);
        }
        return;
    }
    presenter_->ShowWhole(w.frame, w.frame != nullptr ? w.picture : QRect());
}

QPaintEngine* WaylandScreen::PaintEngine() const {
    return refused_ ? toolkit_.PaintEngine() : nullptr;
}

void WaylandScreen::Wait() {
    if (!refused_) {
        presenter_->Sync();
    }
}

std::string_view WaylandScreen::Way() const {
    return refused_ ? toolkit_.Way() : "straight to the Wayland compositor";
}

QImage WaylandScreen::LastShown() const {
    return presenter_->LastShown();
}

} // namespace orvi
