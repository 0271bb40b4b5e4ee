#include "XcbScreen.h"

#include "XcbPresenter.h"
#include "XcbPressRedirect.h"

#include <QGuiApplication>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>
#include <cmath>

namespace orvi {

std::unique_ptr<Screen> XcbScreen::For(QWidget& window) {
    std::unique_ptr<XcbPresenter> presenter = XcbPresenter::ForThisDisplay();
    if (!presenter) {
        return nullptr;
    }
    // The frames go to a native window of the view's own, which the toolkit leaves unpainted.
    window.setAttribute(Qt::WA_NativeWindow);
    window.setAttribute(Qt::WA_PaintOnScreen);
    xcb_connection_t* toolkit =
        qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    return std::unique_ptr<Screen>(new XcbScreen(window, std::move(presenter), toolkit));
}

XcbScreen::XcbScreen(QWidget& window, std::unique_ptr<XcbPresenter> presenter,
                     xcb_connection_t* toolkit)
    : window_(window), presenter_(std::move(presenter)), toolkit_(window) {
    // A native window inside the top-level one would have every click ask the window manager to
    // activate the top-level window anew; the presses are handed to the top-level window itself.
    presses_ = std::make_unique<XcbPressRedirect>(XcbPressRedirect::InputOpcodeOf(toolkit), [this] {
        XcbPressRedirect::Place place;
        const QWidget* top = window_.window();
        place.window = static_cast<uint32_t>(window_.internalWinId());
        place.topLevel = static_cast<uint32_t>(top->internalWinId());
        const QPoint at = window_.mapTo(top, QPoint(0, 0));
        const qreal dpr = window_.devicePixelRatioF();
        place.offset = QPoint(static_cast<int>(std::lround(at.x() * dpr)),
                              static_cast<int>(std::lround(at.y() * dpr)));
        return place;
    });
}

XcbScreen::~XcbScreen() = default;

uint32_t XcbScreen::WindowId() const {
    return static_cast<uint32_t>(window_.winId());
}

// A window the presenter cannot fill as it is hands the view back to the toolkit's painting.
bool XcbScreen::WindowTakesFrames() {
    if (refused_) {
        return false;
    }
    if (presenter_->Accepts(WindowId())) {
        return true;
    }
    refused_ = true;
    window_.setAttribute(Qt::WA_PaintOnScreen, false);
    window_.update();
    return false;
}

QImage XcbScreen::NewFrame(QSize size) {
    return refused_ ? toolkit_.NewFrame(size) : presenter_->NewFrame(size);
}

void XcbScreen::BeforeDrawing() {
    presenter_->BeforeDrawing();
}

void XcbScreen::ShowChange(const QImage& frame, QPoint origin, const QRegion& changed) {
    if (!WindowTakesFrames()) {
        toolkit_.ShowChange(frame, origin, changed);
        return;
    }
    presenter_->Present(WindowId(), frame, origin, changed);
    presenter_->Flush();
}

void XcbScreen::ShowWhole(const Window& w) {
    if (!WindowTakesFrames()) {
        toolkit_.ShowWhole(w);
        return;
    }
    const uint32_t window = WindowId();
    QRegion black(QRect(QPoint(0, 0), w.client));
    if (w.frame != nullptr) {
        black -= w.picture;
    }
    presenter_->FillBlack(window, black);
    if (w.frame != nullptr) {
        presenter_->Present(window, *w.frame, w.picture.topLeft(), w.frame->rect());
    }
    presenter_->Flush();
}

QPaintEngine* XcbScreen::PaintEngine() const {
    return refused_ ? toolkit_.PaintEngine() : nullptr;
}

void XcbScreen::Wait() {
    if (!refused_) {
        presenter_->Sync();
    }
}

std::string_view XcbScreen::Way() const {
    return refused_ ? toolkit_.Way() : "straight to the X server";
}

} // namespace orvi
