#pragma once
// Plain operations on bitmaps: their size, and drawing one with white as the transparent colour.
#include "base/PixelBuffer.h"

namespace tresmic {

struct BitmapSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const BitmapSize&, const BitmapSize&) = default;
};

// The bitmap's width and height; 0 x 0 for an empty one.
BitmapSize GetBitmapSize(const PixelBuffer& bitmap);

// The colour DrawTransparent leaves out.
inline constexpr Colour kTransparentColour = 0xFFFFFF;

// Draws bitmap onto target with its top-left pixel at (x, y): pixels of exactly 0xFFFFFF leave
// the target as it was, every other pixel replaces the target's. Parts beyond target are left out.
void DrawTransparent(const PixelBuffer& bitmap, PixelBuffer& target, int x, int y);

}  // namespace tresmic
