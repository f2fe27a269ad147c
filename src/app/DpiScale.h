#pragma once
// How the main window's 96-dots-per-inch pixels map onto a screen of another density (Windows'
// display scaling: 120 dpi is 125 %, 144 is 150 %). Every front end that lays out in device
// pixels goes through these, so that sizes, places and bitmaps agree with each other.
#include "app/MainLayout.h"
#include "base/PixelBuffer.h"

namespace tresmic {

// The density the skin, its bitmaps and the layout's numbers are drawn for.
inline constexpr int kBaseDpi = 96;

// A density the window can use: at least the base one, as Windows never goes below it; a value
// of 0 or less (a density that could not be read) counts as the base one.
int UsableDpi(int dpi);

// A length of px pixels at 96 dpi in pixels at dpi: the nearest whole pixel, halves away from
// zero (as MulDiv rounds).
int ScaleToDpi(int px, int dpi);

// A box at 96 dpi at dpi. Its edges are scaled, not its size, so that boxes that touch at
// 96 dpi still touch and boxes apart stay apart.
ControlBox ScaleToDpi(const ControlBox& box, int dpi);

// The height to ask a font for (negative: the em) for a size in points at dpi.
int FontHeightForDpi(int points, int dpi);

// A bitmap drawn for 96 dpi at dpi, ScaleToDpi of its width and height: every pixel repeated
// at a whole factor (150 % would smear a one-pixel line otherwise), and each pixel the average
// of the source area it covers at any other factor. The base density gives a copy.
PixelBuffer ScaleBitmapToDpi(const PixelBuffer& bitmap, int dpi);

// Whether a factor of dpi is whole, where a bitmap is scaled by repeating pixels.
bool IsWholeFactor(int dpi);

}  // namespace tresmic
