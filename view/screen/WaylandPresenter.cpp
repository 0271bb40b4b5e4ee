#include "WaylandPresenter.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <qpa/qplatformnativeinterface.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

namespace orvi {

namespace {

constexpr int kBytesPerPixel = 4;
constexpr uint32_t kBlack = 0xff000000;
// The first version of the surface that takes damage in the buffer's own pixels.
constexpr uint32_t kDamageInBufferPixels = 4;
// Longest that waiting for the compositor may take before the program goes on regardless.
constexpr std::chrono::seconds kLongestSync(2);
// The screen's refresh where the window's screen does not tell it.
constexpr qreal kCommonRefreshHz = 60;
// How many of the last gaps between commits their mean follows.
constexpr int kGapsRemembered = 4;
// The compositor's word that a frame is shown is one message to the program, as is its letting
// go of the buffer shown before at each commit, and every message wakes the program and two
// threads of the toolkit: waiting for the word pays only when it spares more commits than that.
constexpr int kCommitsWorthAWord = 2;

struct Globals {
    wl_shm* shm = nullptr;
};

void Announced(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
    auto* globals = static_cast<Globals*>(data);
    if (globals->shm == nullptr && std::strcmp(interface, wl_shm_interface.name) == 0) {
        globals->shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
    }
}

void Withdrawn(void*, wl_registry*, uint32_t) {}

constexpr wl_registry_listener kRegistryListener = {Announced, Withdrawn};

// The compositor's shared memory, asked for on a queue of its own so that the toolkit's answers
// are neither read nor held up here; after that its events go with the toolkit's.
wl_shm* BindSharedMemory(wl_display* display) {
    wl_event_queue* queue = wl_display_create_queue(display);
    auto* wrapped = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
    if (queue == nullptr || wrapped == nullptr) {
        if (wrapped != nullptr) {
            wl_proxy_wrapper_destroy(wrapped);
        }
        if (queue != nullptr) {
            wl_event_queue_destroy(queue);
        }
        return nullptr;
    }
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapped), queue);
    Globals globals;
    wl_registry* registry = wl_display_get_registry(wrapped);
    wl_registry_add_listener(registry, &kRegistryListener, &globals);
    const bool answered = wl_display_roundtrip_queue(display, queue) >= 0;
    wl_registry_destroy(registry);
    wl_proxy_wrapper_destroy(wrapped);
    if (globals.shm != nullptr) {
        wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(globals.shm), nullptr);
    }
    wl_event_queue_destroy(queue);
    if (!answered && globals.shm != nullptr) {
        wl_shm_destroy(globals.shm);
        return nullptr;
    }
    return globals.shm;
}

void FillBlack(uchar* bits, int stride, const QRect& r) {
    for (int y = r.top(); y <= r.bottom(); ++y) {
        auto* row = reinterpret_cast<uint32_t*>(bits + size_t(y) * stride) + r.x();
        std::fill(row, row + r.width(), kBlack);
    }
}

} // namespace

struct WaylandPresenter::Buffer {
    WaylandPresenter* presenter = nullptr;
    wl_buffer* buffer = nullptr;
    uchar* bits = nullptr;
    bool held = false; // by the compositor, until it lets go
    QRegion stale;     // what the window shows otherwise by now

    ~Buffer() {
        if (buffer != nullptr) {
            wl_buffer_destroy(buffer);
        }
    }
};

std::unique_ptr<WaylandPresenter> WaylandPresenter::ForThisDisplay() {
    if (qGuiApp == nullptr ||
        !QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        return nullptr;
    }
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    auto* display =
        native ? static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display"))
               : nullptr;
    if (display == nullptr || wl_display_get_error(display) != 0) {
        return nullptr;
    }
    wl_shm* shm = BindSharedMemory(display);
    if (shm == nullptr) {
        return nullptr;
    }
    return std::unique_ptr<WaylandPresenter>(new WaylandPresenter(display, shm));
}

WaylandPresenter::WaylandPresenter(wl_display* display, wl_shm* shm)
    : display_(display), shm_(shm),
      refresh_(std::chrono::duration_cast<std::chrono::steady_clock::duration>(
          std::chrono::duration<double>(1 / kCommonRefreshHz))) {}

WaylandPresenter::~WaylandPresenter() {
    if (shownWord_ != nullptr) {
        wl_callback_destroy(shownWord_);
    }
    DropBuffers();
    wl_shm_destroy(shm_);
    wl_display_flush(display_);
}

wl_surface* WaylandPresenter::SurfaceOf(QWindow& window) {
    if (window.handle() == nullptr) {
        return nullptr;
    }
    return static_cast<wl_surface*>(
        QGuiApplication::platformNativeInterface()->nativeResourceForWindow("surface", &window));
}

bool WaylandPresenter::SetWindow(QWindow& window, QSize client, int scale) {
    window_ = &window;
    const qreal hz = window.screen() != nullptr ? window.screen()->refreshRate() : 0;
    refresh_ = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(1 / (hz >= 1 ? hz : kCommonRefreshHz)));
    if (scale != scale_) {
        scale_ = scale;
        newScale_ = true;
    }
    if (client != size_) {
        DropBuffers();
        if (!client.isEmpty() && !MakeBuffers(client)) {
            return false;
        }
        size_ = client;
        waiting_ = QRect(QPoint(0, 0), size_);
    }
    return true;
}

// The toolkit takes the surface away when the window is hidden and makes another when it is
// shown again: the word from the old one will never come, and the new one shows nothing yet.
bool WaylandPresenter::FollowSurface() {
    wl_surface* now = window_ != nullptr ? SurfaceOf(*window_) : nullptr;
    if (now != surface_) {
        if (shownWord_ != nullptr) {
            wl_callback_destroy(shownWord_);
            shownWord_ = nullptr;
        }
        surface_ = now;
        newScale_ = true;
        waiting_ = QRect(QPoint(0, 0), size_);
    }
    return surface_ != nullptr;
}

// The buffers lie side by side in one piece of memory that the compositor maps too.
bool WaylandPresenter::MakeBuffers(QSize size) {
    const int stride = size.width() * kBytesPerPixel;
    const size_t one = size_t(stride) * size.height();
    const size_t bytes = one * kBuffers;
    if (bytes > size_t(INT32_MAX)) {
        return false;
    }
    const int fd = memfd_create("orvi-frames", MFD_CLOEXEC | MFD_ALLOW_SEALING);
    if (fd < 0) {
        return false;
    }
    void* at = MAP_FAILED;
    if (ftruncate(fd, off_t(bytes)) == 0) {
        at = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    }
    if (at == MAP_FAILED) {
        close(fd);
        return false;
    }
    // The compositor may trust the memory not to shrink under it.
    fcntl(fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_SEAL);
    memory_ = static_cast<uchar*>(at);
    memoryBytes_ = bytes;
    wl_shm_pool* pool = wl_shm_create_pool(shm_, fd, static_cast<int32_t>(bytes));
    static constexpr wl_buffer_listener kBufferListener = {Released};
    for (int i = 0; i < kBuffers; ++i) {
        auto b = std::make_unique<Buffer>();
        b->presenter = this;
        b->bits = memory_ + one * i;
        b->buffer = wl_shm_pool_create_buffer(pool, static_cast<int32_t>(one * i), size.width(),
                                              size.height(), stride, WL_SHM_FORMAT_XRGB8888);
        wl_buffer_add_listener(b->buffer, &kBufferListener, b.get());
        b->stale = QRect(QPoint(0, 0), size);
        buffers_[i] = std::move(b);
    }
    wl_shm_pool_destroy(pool);
    close(fd);
    return true;
}

// The compositor keeps what it shows of a buffer destroyed while it holds it until the next
// one comes, which follows at once.
void WaylandPresenter::DropBuffers() {
    for (auto& b : buffers_) {
        b.reset();
    }
    lastShown_ = nullptr;
    if (memory_ != nullptr) {
        munmap(memory_, memoryBytes_);
        memory_ = nullptr;
        memoryBytes_ = 0;
    }
    size_ = QSize();
}

void WaylandPresenter::ShowChange(const QImage& frame, QRect picture, const QRegion& changed) {
    if (picture != picture_ || &frame != frame_) {
        ShowWhole(&frame, picture);
        return;
    }
    Changed(changed);
}

void WaylandPresenter::ShowWhole(const QImage* frame, QRect picture) {
    frame_ = frame;
    picture_ = picture;
    Changed(QRect(QPoint(0, 0), size_));
}

void WaylandPresenter::Changed(const QRegion& region) {
    const QRegion inside = region & QRect(QPoint(0, 0), size_);
    if (inside.isEmpty()) {
        return;
    }
    for (auto& b : buffers_) {
        if (b) {
            b->stale += inside;
        }
    }
    waiting_ += inside;
    Commit();
}

// The free buffer with the least to bring up to date.
WaylandPresenter::Buffer* WaylandPresenter::FreeBuffer() {
    Buffer* best = nullptr;
    qsizetype bestArea = 0;
    for (auto& b : buffers_) {
        if (!b || b->held) {
            continue;
        }
        qsizetype area = 0;
        for (const QRect& r : b->stale) {
            area += qsizetype(r.width()) * r.height();
        }
        if (best == nullptr || area < bestArea) {
            best = b.get();
            bestArea = area;
        }
    }
    return best;
}

void WaylandPresenter::BringUpToDate(Buffer& buffer) {
    const int stride = size_.width() * kBytesPerPixel;
    const bool haveFrame = frame_ != nullptr && frame_->size() == picture_.size() &&
                           frame_->format() == QImage::Format_RGB32;
    for (const QRect& r : buffer.stale) {
        const QRect in = r & picture_;
        if (haveFrame && !in.isEmpty()) {
            const size_t rowBytes = size_t(in.width()) * kBytesPerPixel;
            for (int y = in.top(); y <= in.bottom(); ++y) {
                std::memcpy(buffer.bits + size_t(y) * stride + size_t(in.x()) * kBytesPerPixel,
                            frame_->constScanLine(y - picture_.y()) +
                                size_t(in.x() - picture_.x()) * kBytesPerPixel,
                            rowBytes);
            }
        }
        for (const QRect& black : haveFrame ? QRegion(r) - picture_ : QRegion(r)) {
            FillBlack(buffer.bits, stride, black);
        }
    }
    buffer.stale = QRegion();
}

// Hands the window's changes over, unless the compositor has yet to show the last ones: then
// they wait for its word, and go together with whatever comes meanwhile.
void WaylandPresenter::Commit() {
    if (!FollowSurface() || shownWord_ != nullptr || waiting_.isEmpty()) {
        return;
    }
    Buffer* buffer = FreeBuffer();
    if (buffer == nullptr) {
        return; // one is let go of soon, and the changes go then
    }
    BringUpToDate(*buffer);
    wl_surface_attach(surface_, buffer->buffer, 0, 0);
    if (newScale_) {
        wl_surface_set_buffer_scale(surface_, scale_);
        newScale_ = false;
    }
    const bool inBufferPixels =
        wl_proxy_get_version(reinterpret_cast<wl_proxy*>(surface_)) >= kDamageInBufferPixels;
    for (const QRect& r : waiting_) {
        if (inBufferPixels) {
            wl_surface_damage_buffer(surface_, r.x(), r.y(), r.width(), r.height());
        } else {
            const int x = r.x() / scale_;
            const int y = r.y() / scale_;
            wl_surface_damage(surface_, x, y, (r.right() + scale_) / scale_ - x,
                              (r.bottom() + scale_) / scale_ - y);
        }
    }
    if (ComesFasterThanShown()) {
        AskWhenShown();
    }
    wl_surface_commit(surface_);
    wl_display_flush(display_);
    buffer->held = true;
    lastShown_ = buffer;
    waiting_ = QRegion();
}

// The mean of the last few gaps between commits, not the last gap alone: a tick's timer
// wanders by some milliseconds, and a steady animation near the bound would otherwise ask for
// the compositor's word on every other frame. A gap past a few refreshes counts as that much,
// so that one pause does not hide the start of a fast run for long.
bool WaylandPresenter::ComesFasterThanShown() {
    const auto now = std::chrono::steady_clock::now();
    const auto gap = std::min<std::chrono::steady_clock::duration>(now - lastCommit_,
                                                                   refresh_ * kGapsRemembered);
    lastCommit_ = now;
    meanGap_ += (gap - meanGap_) / kGapsRemembered;
    return meanGap_ * kCommitsWorthAWord < refresh_;
}

void WaylandPresenter::AskWhenShown() {
    static constexpr wl_callback_listener kShownListener = {Done};
    shownWord_ = wl_surface_frame(surface_);
    wl_callback_add_listener(shownWord_, &kShownListener, this);
}

void WaylandPresenter::Released(void* data, wl_buffer*) {
    auto* buffer = static_cast<Buffer*>(data);
    buffer->held = false;
    buffer->presenter->Commit();
}

void WaylandPresenter::Done(void* data, wl_callback* callback, uint32_t) {
    auto* presenter = static_cast<WaylandPresenter*>(data);
    wl_callback_destroy(callback);
    presenter->shownWord_ = nullptr;
    presenter->Commit();
}

// What went without asking for the compositor's word is asked about with a commit of nothing new.
void WaylandPresenter::Sync() {
    const auto until = std::chrono::steady_clock::now() + kLongestSync;
    Commit();
    if (shownWord_ == nullptr && waiting_.isEmpty() && FollowSurface()) {
        AskWhenShown();
        wl_surface_commit(surface_);
        wl_display_flush(display_);
    }
    while ((shownWord_ != nullptr || !waiting_.isEmpty()) &&
           std::chrono::steady_clock::now() < until) {
        if (wl_display_roundtrip(display_) < 0) {
            return;
        }
    }
}

QImage WaylandPresenter::LastShown() const {
    if (lastShown_ == nullptr) {
        return {};
    }
    return QImage(lastShown_->bits, size_.width(), size_.height(), size_.width() * kBytesPerPixel,
                  QImage::Format_RGB32)
        .copy();
}

} // namespace orvi
