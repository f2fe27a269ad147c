#include "base/PixelBuffer.h"

namespace tresmic {

PixelBuffer::PixelBuffer(int width, int height) {
    if (width <= 0 || height <= 0) {
        return;
    }
    width_ = width;
    height_ = height;
    pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 3, 0);
}

PixelBuffer PixelBuffer::ForOverwrite(int width, int height) {
    PixelBuffer out;
    if (width <= 0 || height <= 0) {
        return out;
    }
    out.width_ = width;
    out.height_ = height;
    out.pixels_.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    return out;
}

void PixelBuffer::fill(Colour c) {
    for (int y = 0; y < height_; ++y) {
        uint8_t* row = scanline(y);
        for (int x = 0; x < width_; ++x) {
            row[3 * x] = BlueOf(c);
            row[3 * x + 1] = GreenOf(c);
            row[3 * x + 2] = RedOf(c);
        }
    }
}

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

}  // namespace tresmic
