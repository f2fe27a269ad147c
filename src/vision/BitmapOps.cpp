#include "vision/BitmapOps.h"

#include <algorithm>

namespace tresmic {

BitmapSize GetBitmapSize(const PixelBuffer& bitmap) {
    return bitmap.empty() ? BitmapSize{} : BitmapSize{bitmap.width(), bitmap.height()};
}

void DrawTransparent(const PixelBuffer& bitmap, PixelBuffer& target, int x, int y) {
    const long long x0 = std::max<long long>(x, 0);
    const long long y0 = std::max<long long>(y, 0);
    const long long x1 =
        std::min<long long>(static_cast<long long>(x) + bitmap.width(), target.width());
    const long long y1 =
        std::min<long long>(static_cast<long long>(y) + bitmap.height(), target.height());
    for (long long ty = y0; ty < y1; ++ty) {
        const uint8_t* src = bitmap.scanline(static_cast<int>(ty - y));
        uint8_t* dst = target.scanline(static_cast<int>(ty));
        for (long long tx = x0; tx < x1; ++tx) {
            const uint8_t* s = src + (tx - x) * 3;
            if (s[0] == 0xFF && s[1] == 0xFF && s[2] == 0xFF) {
                continue;
            }
            uint8_t* d = dst + tx * 3;
            d[0] = s[0];
            d[1] = s[1];
            d[2] = s[2];
        }
    }
}

}  // namespace tresmic
