/*
 * Reports a bitmap's size and draws one bitmap onto another with pure white left out. The drawing
 * clips through ForEachPlacedRow, which hands each overlapping run of blue-green-red pixels to the
 * copying lambda.
 */
#include "vision/BitmapOps.h"

#include "vision/Placement.h"

namespace tresmic {

BitmapSize GetBitmapSize(const PixelBuffer& bitmap) {
    return bitmap.empty() ? BitmapSize{} : BitmapSize{bitmap.width(), bitmap.height()};
}

void DrawTransparent(const PixelBuffer& bitmap, PixelBuffer& target, int x, int y) {
    ForEachPlacedRow(bitmap, target, x, y, [](const uint8_t* src, uint8_t* dst, int pixels) {
        for (int i = 0; i < pixels; ++i, src += 3, dst += 3) {
            // All three channels must be 0xFF, so a near-white such as 0xFEFFFF is still drawn.
            if (src[0] == 0xFF && src[1] == 0xFF && src[2] == 0xFF) {
                continue;  // exactly white: the target shows through
            }
            dst[0] = src[0];
            dst[1] = src[1];
            dst[2] = src[2];
        }
    });
}

}  // namespace tresmic
