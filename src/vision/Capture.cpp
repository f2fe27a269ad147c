/*
 * Copies and cuts pixel areas, and takes frames from the installed screen source. CutArea makes a
 * blank buffer of the rectangle's size and pastes the image into it, shifted by the rectangle's
 * corner, so only the overlap is copied. CaptureArea first turns frame coordinates into buffer
 * coordinates by subtracting the frame's origin. TakeSnapshot and CaptureScreenArea both depend on
 * InstalledScreenSource and give nullopt or an empty frame when there is none.
 */
#include "vision/Capture.h"

#include <cstring>
#include <utility>

#include "base/ScreenSource.h"
#include "vision/Placement.h"

namespace tresmic {

void PastePixels(const PixelBuffer& source, PixelBuffer& target, int x, int y) {
    ForEachPlacedRow(source, target, x, y, [](const uint8_t* src, uint8_t* dst, int pixels) {
        std::memcpy(dst, src, static_cast<size_t>(pixels) * 3);
    });
}

PixelBuffer CutArea(const PixelBuffer& image, int left, int top, int right, int bottom) {
    // Example: the rectangle (10, 20, 13, 21) gives a 4 x 2 buffer, and the image is pasted at
    // (-10, -20), so image pixel (10, 20) lands at (0, 0).
    PixelBuffer out = BlankCapture(Rect{left, top, right, bottom});
    if (!out.empty()) {
        PastePixels(image, out, -left, -top);
    }
    return out;
}

WindowSnapshot FrameOf(PixelBuffer pixels) {
    WindowSnapshot frame;
    frame.pixels = std::move(pixels);
    return frame;
}

std::optional<WindowSnapshot> TakeSnapshot(WindowHandle window) {
    const ScreenSource* screen = InstalledScreenSource();
    const std::optional<Rect> rect = screen != nullptr ? screen->WindowRect(window) : std::nullopt;
    if (!rect) {
        return std::nullopt;
    }
    // The window's right and bottom are exclusive, the capture's inclusive: the snapshot keeps
    // one column and one row beyond the window, as the board positions were measured with it.
    return FrameOf(screen->CaptureScreen(*rect));
}

WindowSnapshot CaptureScreenArea(const Rect& screen_rect) {
    const ScreenSource* screen = InstalledScreenSource();
    WindowSnapshot frame;
    if (screen != nullptr) {
        frame.pixels = screen->CaptureScreen(screen_rect);
        frame.origin = {screen_rect.left, screen_rect.top};
    }
    return frame;
}

PixelBuffer CaptureArea(const WindowSnapshot& frame, int left, int top, int right, int bottom) {
    const Point o = frame.origin;
    return CutArea(frame.pixels, left - o.x, top - o.y, right - o.x, bottom - o.y);
}

}  // namespace tresmic
