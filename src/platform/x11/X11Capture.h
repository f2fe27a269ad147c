#pragma once
// Screen reads of an X display into 24-bit blue-green-red pixel buffers: XShmGetImage through a
// shared memory segment where the server offers it, XGetImage otherwise.
#include <cstddef>

#include "platform/Capture.h"
#include "platform/x11/X11Connection.h"

namespace tresmic::x11 {

enum class CaptureMethod { Auto, PlainGetImage };

class X11Capture final : public Capture {
  public:
    // The connection must outlive the capture. PlainGetImage never uses shared memory (for
    // comparison).
    explicit X11Capture(X11Connection& connection, CaptureMethod method = CaptureMethod::Auto);
    ~X11Capture() override;
    X11Capture(const X11Capture&) = delete;
    X11Capture& operator=(const X11Capture&) = delete;

    // The part of the rectangle on the screen is read; the rest stays black.
    PixelBuffer CaptureScreen(const Rect& screen_rect) override;

    // Whether the last capture went through shared memory.
    bool last_used_shm() const { return last_used_shm_; }

  private:
    bool EnsureSegment(size_t bytes);
    void ReleaseSegment();

    X11Connection& x_;
    bool shm_usable_;
    bool last_used_shm_ = false;
    // The shared segment, grown to the largest capture so far.
    int shm_id_ = -1;
    void* shm_address_ = nullptr;
    size_t shm_bytes_ = 0;
    bool shm_attached_ = false;
    unsigned long shm_seg_ = 0;
};

}  // namespace tresmic::x11
