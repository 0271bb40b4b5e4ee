#pragma once

#include <QImage>
#include <QPoint>
#include <QRegion>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

struct xcb_connection_t;

namespace orvi {

// Hands the view's frames to the X server itself, past the toolkit's backing store. That store
// waits for a reply from the server before it paints over the region it last sent, which a
// bouncing marble does on every frame, and it copies each frame once more on the way. Here
// the server reads each change straight from the frame buffer, which lies in memory shared with
// it (through the connection only when the server cannot share memory). The reply that says
// the server has read it is asked for at once and only collected before the frame is drawn into
// again, by when it has long come. The frames go on a connection
// of their own, so that no thread of the toolkit wakes for that reply.
class XcbPresenter {
public:
    // The presenter for the program's display, or null when the program does not run on an X
    // server that takes the frames' pixels as they lie in memory (24-bit colour in 32-bit pixels,
    // least significant byte first).
    static std::unique_ptr<XcbPresenter> ForThisDisplay();
    ~XcbPresenter();
    XcbPresenter(const XcbPresenter&) = delete;
    XcbPresenter& operator=(const XcbPresenter&) = delete;

    // Whether `window` takes the frames' pixels as they are; asked of the server once a window.
    bool Accepts(uint32_t window);
    // A frame buffer of `size` in memory the server reads too, or in the process's own memory
    // when the server cannot share it (as from another machine).
    QImage NewFrame(QSize size);
    // Waits, when need be, until the server has read what was last sent from the frame buffer,
    // so that the frame may be drawn into again.
    void BeforeDrawing();
    // Copies `region` of `frame` (in the frame's pixels) to `window`, where the frame's top left
    // lies at `origin`.
    void Present(uint32_t window, const QImage& frame, QPoint origin, const QRegion& region);
    // Paints `region` of `window` black.
    void FillBlack(uint32_t window, const QRegion& region);
    // Sends what is queued to the server.
    void Flush();
    // Waits until the server has carried out everything sent. What it shows through the frames'
    // connection may come after what others asked of it meanwhile.
    void Sync();

private:
    struct SharedFrame;

    XcbPresenter(std::shared_ptr<xcb_connection_t> link, xcb_connection_t* toolkit);
    bool WindowFits(uint32_t window);
    bool SharedFrameOf(const QImage& frame) const;
    void PutThroughConnection(uint32_t window, const QImage& frame, QPoint origin, const QRect& r);
    void PutFromSharedFrame(uint32_t window, QPoint origin, const QRegion& region);

    std::shared_ptr<xcb_connection_t> link_;
    xcb_connection_t* connection_;
    bool owned_ = false; // opened for the frames alone
    uint32_t gc_ = 0;
    std::optional<uint32_t> acceptedWindow_;
    std::optional<uint32_t> refusedWindow_;
    size_t requestBytes_ = 0;
    std::vector<uint32_t> staging_;
    bool shmUsable_ = false;
    std::shared_ptr<SharedFrame> shared_;
    std::optional<unsigned int> readCookie_;
};

} // namespace orvi
