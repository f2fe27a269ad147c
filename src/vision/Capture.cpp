#include "vision/Capture.h"

#include <algorithm>
#include <cstring>

namespace tresmic {

int ColourTolerance = 0;
PixelBuffer WindowSnapshot;

PixelBuffer CutArea(const PixelBuffer& image, int left, int top, int right, int bottom) {
    if (right < left || bottom < top) {
        return {};
    }
    const long long w = static_cast<long long>(right) - left + 1;
    const long long h = static_cast<long long>(bottom) - top + 1;
    if (w > (1 << 15) || h > (1 << 15)) {
        return {};  // no screen is that large; refuse rather than allocate gigabytes
    }
    PixelBuffer out(static_cast<int>(w), static_cast<int>(h));
    const int x0 = std::max(left, 0);
    const int x1 = std::min(right, image.width() - 1);
    const int y0 = std::max(top, 0);
    const int y1 = std::min(bottom, image.height() - 1);
    if (x0 > x1 || y0 > y1) {
        return out;
    }
    const size_t bytes = static_cast<size_t>(x1 - x0 + 1) * 3;
    for (int y = y0; y <= y1; ++y) {
        std::memcpy(out.scanline(y - top) + static_cast<size_t>(x0 - left) * 3,
                    image.scanline(y) + static_cast<size_t>(x0) * 3, bytes);
    }
    return out;
}

PixelBuffer CaptureArea(WindowHandle /*window*/, int left, int top, int right, int bottom) {
    return CutArea(WindowSnapshot, left, top, right, bottom);
}

}  // namespace tresmic
