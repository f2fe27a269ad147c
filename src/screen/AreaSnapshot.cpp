#include "screen/AreaSnapshot.h"

#include <algorithm>
#include <utility>

#include "base/RectOps.h"

namespace tresmic {

namespace {

// A few pixels beyond the farthest place the reads were worked out to reach.
constexpr int kReachSlack = 4;

bool Inside(const Rect& inner, const Rect& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

}  // namespace

Rect ReadReach(Point origin) {
    const int x = origin.x;
    const int y = origin.y;
    // Left: the word area (x - 117). Top: the word rows, whose tiles climb 2 pixels each
    // (y - 286). Right: the caption counted beside an edge marker found as far right as the
    // game-over fallback reaches (x + 216 + 140). Bottom: that marker's rim below it
    // (y + 86 + 28).
    return {x - 117 - kReachSlack, y - 286 - kReachSlack, x + 356 + kReachSlack,
            y + 114 + kReachSlack};
}

Rect SearchReach(const Rect& region) {
    // An edge marker centred anywhere in the region: its rim 23 pixels above and 28 below, the
    // start button's top 28 above, the caption to 140 right.
    return {region.left - kReachSlack, region.top - 28 - kReachSlack,
            region.right + 140 + kReachSlack, region.bottom + 28 + kReachSlack};
}

Rect BoundingRect(const Rect& a, const Rect& b) {
    if (IsEmpty(a)) {
        return b;
    }
    if (IsEmpty(b)) {
        return a;
    }
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

bool FrameCovers(const WindowSnapshot& frame, const Rect& whole, const Rect& rect) {
    const Rect needed = Clip(rect, whole);
    return IsEmpty(needed) || Inside(needed, frame.Bounds());
}

bool SamePixelsIn(const WindowSnapshot& whole, const WindowSnapshot& part) {
    if (part.empty()) {
        return true;
    }
    if (!Inside(part.Bounds(), whole.Bounds())) {
        return false;
    }
    const int dx = part.origin.x - whole.origin.x;
    const int dy = part.origin.y - whole.origin.y;
    for (int y = 0; y < part.height(); ++y) {
        const uint8_t* a = whole.pixels.scanline(dy + y) + static_cast<size_t>(dx) * 3;
        if (!std::equal(a, a + part.pixels.stride(), part.pixels.scanline(y))) {
            return false;
        }
    }
    return true;
}

const BoardRead* ReadMemo::Unchanged(const WindowSnapshot& frame, Point origin, int layout,
                                     const Rect& game_over) const {
    if (!remembered_ || origin != origin_ || layout != layout_ || game_over != gameOver_ ||
        frame.origin != at_ || !(frame.pixels == pixels_)) {
        return nullptr;
    }
    return &read_;
}

void ReadMemo::Remember(const WindowSnapshot& frame, BoardRead read, Point origin, int layout,
                        const Rect& game_over) {
    remembered_ = true;
    pixels_ = frame.pixels;
    at_ = frame.origin;
    origin_ = origin;
    layout_ = layout;
    gameOver_ = game_over;
    read_ = std::move(read);
}

}  // namespace tresmic
