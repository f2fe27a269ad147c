#pragma once
// The frozen picture of the game window and the captures cut from it.
#include "platform/Window.h"
#include "vision/PixelBuffer.h"

namespace tresmic {

// Tolerance of the template and colour searches; callers set it right before a group of
// searches and set it back to 0 after them.
extern int ColourTolerance;

// The last snapshot of the game window; (0, 0) is the top-left corner of its outer rectangle,
// so window coordinates and snapshot coordinates are the same. Empty until the first snapshot.
extern PixelBuffer WindowSnapshot;

// Cuts the inclusive rectangle (left, top, right, bottom) out of image into a new buffer of
// (right - left + 1) x (bottom - top + 1) pixels. Pixels of the rectangle that lie outside the
// image come back black (0x000000); an inverted rectangle gives an empty buffer.
PixelBuffer CutArea(const PixelBuffer& image, int left, int top, int right, int bottom);

// A capture of an area of the window, in window coordinates, cut out of WindowSnapshot.
PixelBuffer CaptureArea(WindowHandle window, int left, int top, int right, int bottom);

}  // namespace tresmic
