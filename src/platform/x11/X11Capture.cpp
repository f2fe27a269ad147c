/*
 * Reads the on-screen part of a rectangle into a 24-bit blue-green-red PixelBuffer. CaptureScreen
 * clips the rectangle, makes the output, tries XShmGetImage into a shared segment that
 * EnsureSegment keeps and grows, and falls back to XGetImage; Convert turns either image into
 * bytes at the clipped part's offset. A segment that cannot be made or attached turns shared
 * memory off for the rest of this object's life. ErrorTrap turns a failed request into a result
 * the code checks, since the connection's error handler only counts errors.
 */
#include "platform/x11/X11Capture.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <bit>
#include <cstring>

#include "base/PixelBuffer.h"

namespace tresmic::x11 {

namespace {

// Extracts an 8-bit channel from a pixel value by its mask, widening channels narrower than
// 8 bits so that full intensity stays 255.
struct Channel {
    unsigned long mask = 0;
    int shift = 0;
    int bits = 0;

    // A 5-bit red mask 0xF800 gives shift 11 and bits 5; a zero mask leaves both 0 and every value
    // reads as 0.
    explicit Channel(unsigned long m) : mask(m) {
        if (m != 0) {
            shift = std::countr_zero(m);
            bits = std::popcount(m);
        }
    }
    std::uint8_t Of(unsigned long pixel) const {
        if (bits == 0) {
            return 0;
        }
        unsigned long v = (pixel & mask) >> shift;
        // Wider channels keep their top 8 bits: a 10-bit value of 1023 becomes 1023 >> 2 = 255.
        if (bits >= 8) {
            return static_cast<std::uint8_t>(v >> (bits - 8));
        }
        // Narrower channels are scaled so the maximum maps to 255: for 5 bits, 31 gives 255 and 16
        // gives 16 * 255 / 31 = 131.
        const unsigned long max = (1UL << bits) - 1;
        return static_cast<std::uint8_t>(v * 255 / max);
    }
};

// Copies an image of the server into out at (dx, dy).
void Convert(XImage* image, PixelBuffer& out, int dx, int dy) {
    const int w = image->width;
    const int h = image->height;
    // 32-bit little-endian pixels with red in bits 16 to 23 lie in memory as blue, green, red,
    // padding, the order the output wants.
    const bool fast = image->bits_per_pixel == 32 && image->byte_order == LSBFirst &&
                      image->red_mask == 0xFF0000 && image->green_mask == 0x00FF00 &&
                      image->blue_mask == 0x0000FF;
    if (fast) {
        // Each pixel is blue, green, red, padding in memory: drop the padding. Four pixels at a
        // time as three words where the host's words are little-endian like the image's.
        constexpr bool words = std::endian::native == std::endian::little;
        for (int y = 0; y < h; ++y) {
            const auto* src = reinterpret_cast<const std::uint8_t*>(image->data) +
                              static_cast<size_t>(y) * static_cast<size_t>(image->bytes_per_line);
            std::uint8_t* dst = out.scanline(dy + y) + static_cast<size_t>(dx) * 3;
            int x = 0;
            // On a big-endian host words is false, so this loop never runs and the loop below
            // copies every pixel.
            for (; words && x + 4 <= w; x += 4) {
                std::uint32_t p[4];
                std::memcpy(p, src, sizeof p);
                // With bytes listed low to high, p[0] is B0 G0 R0 X0; q[0] takes its low three
                // bytes and B1 from p[1], and so on, packing 16 bytes into 12.
                const std::uint32_t q[3] = {(p[0] & 0xFFFFFFu) | p[1] << 24,
                                            (p[1] >> 8 & 0xFFFFu) | p[2] << 16,
                                            (p[2] >> 16 & 0xFFu) | p[3] << 8};
                std::memcpy(dst, q, sizeof q);
                src += 16;
                dst += 12;
            }
            // The last w % 4 pixels of the row, or all of them when words is false.
            for (; x < w; ++x) {
                dst[0] = src[0];
                dst[1] = src[1];
                dst[2] = src[2];
                src += 4;
                dst += 3;
            }
        }
        return;
    }
    const Channel red(image->red_mask);
    const Channel green(image->green_mask);
    const Channel blue(image->blue_mask);
    for (int y = 0; y < h; ++y) {
        std::uint8_t* dst = out.scanline(dy + y) + static_cast<size_t>(dx) * 3;
        for (int x = 0; x < w; ++x) {
            // XGetPixel decodes any depth and byte order, at the cost of a call per pixel.
            const unsigned long pixel = XGetPixel(image, x, y);
            dst[0] = blue.Of(pixel);
            dst[1] = green.Of(pixel);
            dst[2] = red.Of(pixel);
            dst += 3;
        }
    }
}

}  // namespace

X11Capture::X11Capture(X11Connection& connection, CaptureMethod method)
    : x_(connection), shm_usable_(method == CaptureMethod::Auto && connection.has_shm()) {}

X11Capture::~X11Capture() {
    ReleaseSegment();
}

void X11Capture::ReleaseSegment() {
    // The server detaches before the process unmaps; Failed syncs so the detach is processed, and
    // its result is ignored.
    if (shm_attached_) {
        XShmSegmentInfo info{};
        info.shmseg = shm_seg_;
        info.shmid = shm_id_;
        info.shmaddr = static_cast<char*>(shm_address_);
        ErrorTrap trap(x_.display());
        XShmDetach(x_.display(), &info);
        trap.Failed();
        shm_attached_ = false;
    }
    if (shm_address_ != nullptr) {
        shmdt(shm_address_);
        shm_address_ = nullptr;
    }
    shm_id_ = -1;
    shm_bytes_ = 0;
}

bool X11Capture::EnsureSegment(size_t bytes) {
    // A segment at least as large is reused; it never shrinks.
    if (shm_attached_ && bytes <= shm_bytes_) {
        return true;
    }
    ReleaseSegment();
    // Permissions 0600 keep the segment to the owning user.
    shm_id_ = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (shm_id_ < 0) {
        return false;
    }
    shm_address_ = shmat(shm_id_, nullptr, 0);
    if (shm_address_ == reinterpret_cast<void*>(-1)) {
        shm_address_ = nullptr;
        // The id is removed at once so a segment that was never mapped is not left behind.
        shmctl(shm_id_, IPC_RMID, nullptr);
        shm_id_ = -1;
        return false;
    }
    XShmSegmentInfo info{};
    info.shmid = shm_id_;
    info.shmaddr = static_cast<char*>(shm_address_);
    info.readOnly = False;
    ErrorTrap trap(x_.display());
    const Bool attached = XShmAttach(x_.display(), &info);
    const bool failed = trap.Failed();
    // Marked for removal at once: the segment goes away with the last detach, even after a
    // crash.
    shmctl(shm_id_, IPC_RMID, nullptr);
    if (attached == 0 || failed) {
        // A server on another machine cannot share our memory.
        shmdt(shm_address_);
        shm_address_ = nullptr;
        shm_id_ = -1;
        return false;
    }
    shm_seg_ = info.shmseg;
    shm_attached_ = true;
    shm_bytes_ = bytes;
    return true;
}

PixelBuffer X11Capture::CaptureScreen(const Rect& screen_rect) {
    last_used_shm_ = false;
    // Right and bottom are inclusive. Example: left -10, right 99 on a 1920-wide screen gives x0 =
    // 0, x1 = 99, on_screen false, and the 100 read columns land at offset 10 of a 110-wide
    // buffer.
    const int x0 = std::max(screen_rect.left, 0);
    const int y0 = std::max(screen_rect.top, 0);
    const int x1 = std::min(screen_rect.right, x_.screen_width() - 1);
    const int y1 = std::min(screen_rect.bottom, x_.screen_height() - 1);
    // A rectangle wholly on the screen is written pixel for pixel below: filling it black
    // first would only cost (a whole window's picture at every heartbeat).
    const bool on_screen = x0 == screen_rect.left && y0 == screen_rect.top &&
                           x1 == screen_rect.right && y1 == screen_rect.bottom;
    // Only a wholly on-screen rectangle gets an uninitialised buffer; any other gets a blank one
    // whose off-screen part stays black.
    PixelBuffer out = on_screen && x0 <= x1 && y0 <= y1
                          ? PixelBuffer::ForOverwrite(x1 - x0 + 1, y1 - y0 + 1)
                          : BlankCapture(screen_rect);
    if (out.empty()) {
        return out;
    }
    // A rectangle wholly off the screen returns the blank buffer without reading anything.
    if (x0 > x1 || y0 > y1) {
        return out;
    }
    const auto w = static_cast<unsigned int>(x1 - x0 + 1);
    const auto h = static_cast<unsigned int>(y1 - y0 + 1);
    Display* d = x_.display();
    Visual* visual = DefaultVisual(d, x_.screen());
    const auto depth = static_cast<unsigned int>(DefaultDepth(d, x_.screen()));

    if (shm_usable_) {
        XShmSegmentInfo info{};
        // With null data the image only describes the layout, so bytes_per_line times height sizes
        // the segment.
        XImage* image = XShmCreateImage(d, visual, depth, ZPixmap, nullptr, &info, w, h);
        if (image != nullptr) {
            const size_t bytes =
                static_cast<size_t>(image->bytes_per_line) * static_cast<size_t>(image->height);
            if (EnsureSegment(bytes)) {
                // The segment may have been made for an earlier, larger capture, so its fields
                // come from the stored ones.
                info.shmseg = shm_seg_;
                info.shmid = shm_id_;
                info.shmaddr = static_cast<char*>(shm_address_);
                image->data = info.shmaddr;
                ErrorTrap trap(d);
                const Bool ok = XShmGetImage(d, x_.root(), image, x0, y0, AllPlanes);
                if (ok != 0 && !trap.Failed()) {
                    Convert(image, out, x0 - screen_rect.left, y0 - screen_rect.top);
                    last_used_shm_ = true;
                }
            } else {
                // Without a segment this object uses XGetImage from now on; a failed XShmGetImage
                // with a good segment leaves shared memory on and only falls through this once.
                shm_usable_ = false;
            }
            // XDestroyImage frees data, which here points into the shared segment.
            image->data = nullptr;  // the segment is ours, not the image's
            XDestroyImage(image);
            if (last_used_shm_) {
                return out;
            }
        }
    }
    ErrorTrap trap(d);
    XImage* image = XGetImage(d, x_.root(), x0, y0, w, h, AllPlanes, ZPixmap);
    const bool failed = trap.Failed();
    bool converted = false;
    if (image != nullptr) {
        // Converted only when the reply has the size asked for, which Convert relies on to stay
        // inside the buffer's rows.
        if (!failed && image->width == static_cast<int>(w) && image->height == static_cast<int>(h)) {
            Convert(image, out, x0 - screen_rect.left, y0 - screen_rect.top);
            converted = true;
        }
        XDestroyImage(image);
    }
    // A partly off-screen capture already sits in a blank buffer; only the uninitialised one must
    // be replaced.
    if (!converted && on_screen) {
        // Nothing read: black, as for a part beyond the screen, never the memory's leftovers.
        return BlankCapture(screen_rect);
    }
    return out;
}

}  // namespace tresmic::x11
