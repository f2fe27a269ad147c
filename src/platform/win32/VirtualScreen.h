#pragma once
// Coordinate maths of the virtual screen, the rectangle around every monitor. Its origin is
// the top-left of the leftmost and topmost monitor: negative when a monitor lies left of or
// above the primary one, whose top-left is (0, 0).
#include "base/PixelBuffer.h"

namespace tresmic::win32 {

struct VirtualScreen {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// The part of r (edges inclusive) that lies on the virtual screen, right and bottom
// exclusive; right <= left or bottom <= top when none does.
struct ScreenSpan {
    int left, top, right, bottom;
    bool empty() const { return right <= left || bottom <= top; }
};
ScreenSpan SpanOnVirtualScreen(const Rect& r, const VirtualScreen& screen);

// A pointer coordinate normalised over the primary screen (0 ... 65535 across it, beyond that
// on the monitors around it) as SendInput takes it over the whole virtual screen: the pixel it
// names, normalised over virtual_extent from virtual_origin with the clicks' formula, clamped
// to 0 ... 65535.
int VirtualDeskCoordinate(int primary_normalised, int primary_extent, int virtual_origin,
                          int virtual_extent);

}  // namespace tresmic::win32
