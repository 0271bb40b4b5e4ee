#pragma once

#include <QImage>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <array>
#include <chrono>
#include <memory>

struct wl_buffer;
struct wl_callback;
struct wl_display;
struct wl_shm;
struct wl_surface;
class QWindow;

namespace orvi {

// Hands the view's window to a Wayland compositor in buffers of the game's own, past the
// toolkit's backing store. That store damages its whole window, copies the whole window into a
// new buffer whenever the compositor still holds the last one (a bouncing marble makes it do so
// on every frame) and waits for the compositor on timers of its own. Here each buffer is
// brought up to date with only what changed since it was last shown, the compositor is told of
// those rectangles alone, and a change that comes while the compositor may not yet have shown
// the last one waits for its word that it has (the surface's frame callback), joined with any
// that come meanwhile: nothing is drawn that would not be shown. That word is asked for only
// while changes come more than twice as fast as the screen refreshes, on the mean of the last
// few gaps: each answer wakes the program and two threads of the toolkit as a commit's release
// of the buffer before does, and a change that comes a refresh after the last finds it shown.
// The window is one picture, the frame in its rectangle and black around it; the presenter
// reads the frame again whenever a buffer is brought up to date, so the frame must hold what
// was last handed over until it is handed over anew.
class WaylandPresenter {
public:
    // The presenter for the program's display, or null when the program is not a Wayland client
    // or its compositor offers no shared memory in the frames' own pixels.
    static std::unique_ptr<WaylandPresenter> ForThisDisplay();
    ~WaylandPresenter();
    WaylandPresenter(const WaylandPresenter&) = delete;
    WaylandPresenter& operator=(const WaylandPresenter&) = delete;

    // The window to fill, its size in buffer pixels and the buffer scale; false when it cannot
    // be filled (no memory to share with the compositor).
    bool SetWindow(QWindow& window, QSize client, int scale);
    // The surface the toolkit shows `window` through: null while the window is hidden, and
    // another one after it is shown again.
    static wl_surface* SurfaceOf(QWindow& window);
    // Shows `changed` (in the window's pixels) of the window where `frame` fills `picture`.
    void ShowChange(const QImage& frame, QRect picture, const QRegion& changed);
    // Shows the whole window anew: `frame` (or black, when null) in `picture`, black around it.
    void ShowWhole(const QImage* frame, QRect picture);
    // Waits until the compositor has shown everything handed to it.
    void Sync();
    // The pixels of the buffer last handed to the compositor, for tests.
    QImage LastShown() const;

private:
    struct Buffer;
    // One the compositor shows and one brought up to date meanwhile: a compositor lets go of
    // the one it showed once it has shown the next, before it says so.
    static constexpr int kBuffers = 2;

    WaylandPresenter(wl_display* display, wl_shm* shm);
    bool MakeBuffers(QSize size);
    void DropBuffers();
    void Changed(const QRegion& region);
    bool FollowSurface();
    void Commit();
    void BringUpToDate(Buffer& buffer);
    Buffer* FreeBuffer();
    static void Released(void* data, wl_buffer* buffer);
    static void Done(void* data, wl_callback* callback, uint32_t time);
    bool ComesFasterThanShown();
    void AskWhenShown();

    wl_display* display_;
    wl_shm* shm_;
    QWindow* window_ = nullptr;
    wl_surface* surface_ = nullptr;
    int scale_ = 1;
    bool newScale_ = false;
    QSize size_;
    uchar* memory_ = nullptr;
    size_t memoryBytes_ = 0;
    std::array<std::unique_ptr<Buffer>, kBuffers> buffers_;
    const Buffer* lastShown_ = nullptr;
    const QImage* frame_ = nullptr;
    QRect picture_;
    QRegion waiting_;                  // changed, and not yet handed to the compositor
    wl_callback* shownWord_ = nullptr; // the last commit's frame callback, until it comes
    std::chrono::steady_clock::time_point lastCommit_;
    std::chrono::steady_clock::duration refresh_;
    std::chrono::steady_clock::duration meanGap_{}; // between the last few commits
};

} // namespace orvi
