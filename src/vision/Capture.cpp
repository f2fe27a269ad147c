#include "vision/Capture.h"

#include <algorithm>
#include <cstring>

#include "platform/Platform.h"

namespace tresmic {

int ColourTolerance = 0;
PixelBuffer WindowSnapshot;

PixelBuffer BlankCapture(const Rect& rect) {
    if (rect.right < rect.left || rect.bottom < rect.top) {
        return {};
    }
    const long long w = static_cast<long long>(rect.right) - rect.left + 1;
    const long long h = static_cast<long long>(rect.bottom) - rect.top + 1;
    if (w > (1 << 15) || h > (1 << 15)) {
        return {};  // no screen is that large; refuse rather than allocate gigabytes
    }
    return PixelBuffer(static_cast<int>(w), static_cast<int>(h));
}

void PastePixels(const PixelBuffer& source, PixelBuffer& target, int x, int y) {
    // 64-bit edges: a far-off position must clip, not overflow.
    const long long x0 = std::max<long long>(x, 0);
    const long long y0 = std::max<long long>(y, 0);
    const long long x1 =
        std::min<long long>(static_cast<long long>(x) + source.width(), target.width());
    const long long y1 =
        std::min<long long>(static_cast<long long>(y) + source.height(), target.height());
    if (x0 >= x1 || y0 >= y1) {
        return;
    }
    const size_t bytes = static_cast<size_t>(x1 - x0) * 3;
    for (long long ty = y0; ty < y1; ++ty) {
        std::memcpy(target.scanline(static_cast<int>(ty)) + static_cast<size_t>(x0) * 3,
                    source.scanline(static_cast<int>(ty - y)) + static_cast<size_t>(x0 - x) * 3,
                    bytes);
    }
}

PixelBuffer CutArea(const PixelBuffer& image, int left, int top, int right, int bottom) {
    PixelBuffer out = BlankCapture(Rect{left, top, right, bottom});
    if (!out.empty()) {
        PastePixels(image, out, -left, -top);
    }
    return out;
}

bool TakeSnapshot(WindowHandle window) {
    WindowSnapshot = PixelBuffer();
    const std::optional<Rect> rect = CurrentDesktop().WindowRect(window);
    if (!rect) {
        return false;
    }
    // The window's right and bottom are exclusive, the capture's inclusive: the snapshot keeps
    // one column and one row beyond the window, as the board positions were measured with it.
    WindowSnapshot = CurrentCapture().CaptureScreen(*rect);
    return true;
}

PixelBuffer CaptureArea(WindowHandle window, int left, int top, int right, int bottom) {
    if (window != kNoWindow && window == CurrentDesktop().DesktopWindow()) {
        return CurrentCapture().CaptureScreen(Rect{left, top, right, bottom});
    }
    return CutArea(WindowSnapshot, left, top, right, bottom);
}

}  // namespace tresmic
