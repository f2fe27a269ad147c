#pragma once
// Drawing one buffer onto another at a position, clipped to the target.
#include <algorithm>

#include "base/PixelBuffer.h"

namespace tresmic {

// Calls visit(source_row, target_row, pixels) for each row of source that falls inside target
// when source's top-left pixel is placed at (x, y) of target. Both pointers point at the first
// pixel of the row that lies inside target; pixels is how many follow, at least 1.
template <class Visit>
void ForEachPlacedRow(const PixelBuffer& source, PixelBuffer& target, int x, int y, Visit visit) {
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
    const int pixels = static_cast<int>(x1 - x0);
    for (long long ty = y0; ty < y1; ++ty) {
        visit(source.scanline(static_cast<int>(ty - y)) + static_cast<size_t>(x0 - x) * 3,
              target.scanline(static_cast<int>(ty)) + static_cast<size_t>(x0) * 3, pixels);
    }
}

}  // namespace tresmic
