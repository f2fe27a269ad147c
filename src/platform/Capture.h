#pragma once
// Reading pixels off the screen.
#include "base/PixelBuffer.h"

namespace tresmic {

class Capture {
  public:
    virtual ~Capture() = default;

    // A 24-bit copy of what the screen shows in the inclusive rectangle, in screen coordinates:
    // (right - left + 1) x (bottom - top + 1) pixels, empty for an inverted rectangle. Parts of
    // the rectangle beyond the screen come back black.
    virtual PixelBuffer CaptureScreen(const Rect& screen_rect) = 0;
};

}  // namespace tresmic
