#include "vision/Capture.h"

#include <cstring>

#include "platform/Platform.h"
#include "vision/Placement.h"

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
    ForEachPlacedRow(source, target, x, y, [](const uint8_t* src, uint8_t* dst, int pixels) {
        std::memcpy(dst, src, static_cast<size_t>(pixels) * 3);
    });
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
