#include "XcbPresenter.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

namespace orvi {

namespace {

constexpr int kDepth = 24;
constexpr int kBytesPerPixel = 4;
// One image request at most, so that a large frame through the connection does not hold the
// server on one request.
constexpr size_t kLargestRequestBytes = 4 * 1024 * 1024;

template <typename Reply>
struct FreeReply {
    void operator()(Reply* reply) const { std::free(reply); }
};
template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, FreeReply<Reply>>;

bool PixelsAsInMemory(const xcb_setup_t* setup) {
    if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST) {
        return false;
    }
    for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem > 0; xcb_format_next(&f)) {
        if (f.data->depth == kDepth) {
            return f.data->bits_per_pixel == 8 * kBytesPerPixel;
        }
    }
    return false;
}

const xcb_visualtype_t* FindVisual(const xcb_setup_t* setup, xcb_visualid_t id,
                                   uint32_t* blackPixel) {
    for (auto s = xcb_setup_roots_iterator(setup); s.rem > 0; xcb_screen_next(&s)) {
        for (auto d = xcb_screen_allowed_depths_iterator(s.data); d.rem > 0; xcb_depth_next(&d)) {
            for (auto v = xcb_depth_visuals_iterator(d.data); v.rem > 0; xcb_visualtype_next(&v)) {
                if (v.data->visual_id == id) {
                    *blackPixel = s.data->black_pixel;
                    return v.data;
                }
            }
        }
    }
    return nullptr;
}

bool SharedMemoryOffered(xcb_connection_t* c) {
    const xcb_query_extension_reply_t* shm = xcb_get_extension_data(c, &xcb_shm_id);
    if (shm == nullptr || shm->present == 0) {
        return false;
    }
    const ReplyPtr<xcb_shm_query_version_reply_t> version(
        xcb_shm_query_version_reply(c, xcb_shm_query_version(c), nullptr));
    return version != nullptr;
}

// The same server answers both when it shows the same screens.
bool SameServer(xcb_connection_t* a, xcb_connection_t* b) {
    auto sa = xcb_setup_roots_iterator(xcb_get_setup(a));
    auto sb = xcb_setup_roots_iterator(xcb_get_setup(b));
    if (sa.rem != sb.rem) {
        return false;
    }
    for (; sa.rem > 0; xcb_screen_next(&sa), xcb_screen_next(&sb)) {
        if (sa.data->root != sb.data->root) {
            return false;
        }
    }
    return true;
}

} // namespace

std::unique_ptr<XcbPresenter> XcbPresenter::ForThisDisplay() {
    const auto* x11 =
        qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* toolkit = x11 ? x11->connection() : nullptr;
    if (toolkit == nullptr || xcb_connection_has_error(toolkit) != 0 ||
        !PixelsAsInMemory(xcb_get_setup(toolkit))) {
        return nullptr;
    }
    // A connection of the frames' own: the toolkit has a thread that reads every answer on its
    // connection, and the answer that says a shared frame has been read would wake it on every
    // frame. Nobody waits for answers on this one; they are collected before the next drawing.
    std::shared_ptr<xcb_connection_t> own(xcb_connect(nullptr, nullptr), xcb_disconnect);
    if (xcb_connection_has_error(own.get()) != 0 || !SameServer(own.get(), toolkit)) {
        own.reset(toolkit, [](xcb_connection_t*) {});
    }
    return std::unique_ptr<XcbPresenter>(new XcbPresenter(std::move(own), toolkit));
}

XcbPresenter::XcbPresenter(std::shared_ptr<xcb_connection_t> link, xcb_connection_t* toolkit)
    : link_(std::move(link)), connection_(link_.get()), owned_(connection_ != toolkit) {
    requestBytes_ = std::min<size_t>(
        static_cast<size_t>(xcb_get_maximum_request_length(connection_)) * 4, kLargestRequestBytes);
    shmUsable_ = SharedMemoryOffered(connection_);
}

XcbPresenter::~XcbPresenter() {
    BeforeDrawing();
    if (gc_ != 0) {
        xcb_free_gc(connection_, gc_);
    }
    xcb_flush(connection_);
}

bool XcbPresenter::Accepts(uint32_t window) {
    if (acceptedWindow_ == window) {
        return true;
    }
    if (refusedWindow_ == window) {
        return false;
    }
    if (WindowFits(window)) {
        acceptedWindow_ = window;
        return true;
    }
    refusedWindow_ = window;
    return false;
}

// The window's own depth and visual, which a toolkit may choose apart from the screen's.
bool XcbPresenter::WindowFits(uint32_t window) {
    const ReplyPtr<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr));
    const ReplyPtr<xcb_get_window_attributes_reply_t> attributes(xcb_get_window_attributes_reply(
        connection_, xcb_get_window_attributes(connection_, window), nullptr));
    if (!geometry || !attributes || geometry->depth != kDepth) {
        return false;
    }
    uint32_t black = 0;
    const xcb_visualtype_t* visual =
        FindVisual(xcb_get_setup(connection_), attributes->visual, &black);
    if (visual == nullptr || visual->_class != XCB_VISUAL_CLASS_TRUE_COLOR ||
        visual->red_mask != 0xff0000 || visual->green_mask != 0x00ff00 ||
        visual->blue_mask != 0x0000ff) {
        return false;
    }
    if (gc_ == 0) {
        gc_ = xcb_generate_id(connection_);
        const uint32_t values[] = {black, 0};
        xcb_create_gc(connection_, gc_, window, XCB_GC_FOREGROUND | XCB_GC_GRAPHICS_EXPOSURES,
                      values);
    }
    return true;
}

// A segment of memory the server has attached too, holding one frame buffer. It goes when both
// the frame buffer and the presenter have let go of it; the server lets go in request order,
// after reading what was asked of it, and the connection goes with the last of them.
struct XcbPresenter::SharedFrame {
    std::shared_ptr<xcb_connection_t> link; // kept open while the frame lives
    xcb_connection_t* connection = nullptr;
    uint32_t segment = 0;
    uchar* bits = nullptr;
    QSize size;
    bool inUse = true; // false once the frame buffer is gone

    ~SharedFrame() {
        if (segment != 0) {
            xcb_shm_detach(connection, segment);
            xcb_flush(connection);
        }
        if (bits != nullptr) {
            shmdt(bits);
        }
    }

    bool Attach(QSize of) {
        const size_t bytes = size_t(of.width()) * of.height() * kBytesPerPixel;
        const int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
        if (id < 0) {
            return false;
        }
        void* at = shmat(id, nullptr, 0);
        if (at != reinterpret_cast<void*>(-1)) {
            bits = static_cast<uchar*>(at);
            size = of;
            const uint32_t name = xcb_generate_id(connection);
            const ReplyPtr<xcb_generic_error_t> error(
                xcb_request_check(connection, xcb_shm_attach_checked(connection, name, id, 1)));
            if (!error) {
                segment = name;
            }
        }
        // Marked for removal at once, so that it goes with the last of the two that use it,
        // whichever way the program ends.
        shmctl(id, IPC_RMID, nullptr);
        return segment != 0;
    }
};

QImage XcbPresenter::NewFrame(QSize size) {
    if (shmUsable_ && !size.isEmpty()) {
        auto frame = std::make_shared<SharedFrame>();
        frame->link = link_;
        frame->connection = connection_;
        if (frame->Attach(size)) {
            BeforeDrawing();
            shared_ = frame;
            auto* keep = new std::shared_ptr<SharedFrame>(std::move(frame));
            return QImage((*keep)->bits, size.width(), size.height(), size.width() * kBytesPerPixel,
                          QImage::Format_RGB32,
                          [](void* held) {
                              auto* frame = static_cast<std::shared_ptr<SharedFrame>*>(held);
                              (*frame)->inUse = false;
                              delete frame;
                          },
                          keep);
        }
        // A server on another machine cannot see our memory; the connection carries everything.
        shmUsable_ = false;
    }
    return QImage(size, QImage::Format_RGB32);
}

void XcbPresenter::BeforeDrawing() {
    if (readCookie_) {
        // By now the answer has nearly always come: reading it without first asking the system
        // whether there is anything to read saves a call on every frame.
        void* answer = nullptr;
        if (xcb_poll_for_reply(connection_, *readCookie_, &answer, nullptr) == 0) {
            answer = xcb_get_input_focus_reply(connection_, {*readCookie_}, nullptr);
        }
        std::free(answer);
        readCookie_.reset();
    }
    // A window gone before its last frame leaves an error; nothing else comes on this connection.
    if (owned_) {
        while (xcb_generic_event_t* e = xcb_poll_for_queued_event(connection_)) {
            std::free(e);
        }
    }
}

bool XcbPresenter::SharedFrameOf(const QImage& frame) const {
    return shared_ && shared_->inUse && frame.constBits() == shared_->bits &&
           frame.size() == shared_->size;
}

void XcbPresenter::Present(uint32_t window, const QImage& frame, QPoint origin,
                           const QRegion& region) {
    const QRegion inside = region & frame.rect();
    if (inside.isEmpty() || frame.format() != QImage::Format_RGB32 || gc_ == 0) {
        return;
    }
    // Read by the server from the shared frame, even the few lines of a bouncing marble: taken
    // through the socket's buffers on both sides they cost the program and the server more
    // than the answer that has to be collected before the frame is drawn into again.
    if (SharedFrameOf(frame)) {
        PutFromSharedFrame(window, origin, inside);
        return;
    }
    for (const QRect& r : inside) {
        PutThroughConnection(window, frame, origin, r);
    }
}

void XcbPresenter::PutThroughConnection(uint32_t window, const QImage& frame, QPoint origin,
                                        const QRect& r) {
    const size_t rowBytes = size_t(r.width()) * kBytesPerPixel;
    const int rowsAtOnce = std::max<int>(1, static_cast<int>((requestBytes_ - 64) / rowBytes));
    // Whole rows lie in the frame as a request wants them; a narrower rectangle is gathered.
    const bool wholeRows = r.x() == 0 && size_t(frame.bytesPerLine()) == rowBytes;
    for (int y = r.top(); y <= r.bottom(); y += rowsAtOnce) {
        const int rows = std::min(rowsAtOnce, r.bottom() + 1 - y);
        const uint8_t* data = frame.constScanLine(y);
        if (!wholeRows) {
            staging_.resize(size_t(r.width()) * rows);
            for (int i = 0; i < rows; ++i) {
                std::memcpy(&staging_[size_t(i) * r.width()],
                            frame.constScanLine(y + i) + r.x() * kBytesPerPixel, rowBytes);
            }
            data = reinterpret_cast<const uint8_t*>(staging_.data());
        }
        xcb_put_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, window, gc_, r.width(), rows,
                      origin.x() + r.x(), origin.y() + y, 0, kDepth,
                      static_cast<uint32_t>(rowBytes * rows), data);
    }
}

void XcbPresenter::PutFromSharedFrame(uint32_t window, QPoint origin, const QRegion& region) {
    BeforeDrawing(); // an answer not yet collected would otherwise stay queued for good
    const QSize size = shared_->size;
    for (const QRect& r : region) {
        xcb_shm_put_image(connection_, window, gc_, size.width(), size.height(), r.x(), r.y(),
                          r.width(), r.height(), origin.x() + r.x(), origin.y() + r.y(), kDepth,
                          XCB_IMAGE_FORMAT_Z_PIXMAP, 0, shared_->segment, 0);
    }
    // The server answers in order, so its answer to this says the frame has been read.
    readCookie_ = xcb_get_input_focus(connection_).sequence;
}

void XcbPresenter::FillBlack(uint32_t window, const QRegion& region) {
    if (gc_ == 0) {
        return;
    }
    std::vector<xcb_rectangle_t> rects;
    for (const QRect& r : region) {
        rects.push_back({static_cast<int16_t>(r.x()), static_cast<int16_t>(r.y()),
                         static_cast<uint16_t>(r.width()), static_cast<uint16_t>(r.height())});
    }
    if (!rects.empty()) {
        xcb_poly_fill_rectangle(connection_, window, gc_, static_cast<uint32_t>(rects.size()),
                                rects.data());
    }
}

void XcbPresenter::Flush() {
    xcb_flush(connection_);
}

void XcbPresenter::Sync() {
    BeforeDrawing();
    std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
}

} // namespace orvi
