#pragma once
// A screen whose colours a display profile moved by a few levels per channel: the game's
// markers are found up to such a shift, the shift is measured on the marker's known colours,
// and the frame is moved back so that everything else is read exactly as on the game's own
// colours.
#include <optional>

#include "base/PixelBuffer.h"

namespace tresmic {

// Levels added to each channel of the game's colours (negative: taken away).
struct ChannelOffset {
    int red = 0;
    int green = 0;
    int blue = 0;

    bool IsZero() const { return red == 0 && green == 0 && blue == 0; }
    friend bool operator==(const ChannelOffset&, const ChannelOffset&) = default;
};

// The largest shift per channel looked for, and the noise on top of it that is still read: with
// two levels the word tiles' white (found exactly) runs into the near-whites beside it.
inline constexpr int kMaxColourShift = 4;
inline constexpr int kMaxColourNoise = 1;

struct ShiftedMatch {
    Point centre;           // as FindTemplate's: the middle of the match, haystack pixels
    ChannelOffset offset;   // the shift measured on the needle's colours
    int residual = 0;       // the largest channel difference left once the shift is undone
};

// The first place (rows from the top, each left to right) in `region` of haystack (inclusive;
// the needle lies wholly inside it) where every needle pixel shows shifted by one offset per
// channel of at most max_shift, within `noise` levels. A channel saturated by the shift (255
// brightened, 0 darkened) matches its limit. None when no place qualifies.
std::optional<ShiftedMatch> FindShiftedTemplate(const PixelBuffer& haystack, const PixelBuffer& needle,
                                                const Rect& region, int max_shift, int noise);

// A caption drawn by another font rendering: its ink lighter or darker by up to this much.
inline constexpr int kMaxInkShift = 48;

// Like FindShiftedTemplate, for a needle of dark ink on a lighter ground (a caption): the ink
// (pixels whose every channel is at most 0x60) may show moved by one offset per channel of at
// most max_ink_shift, within tolerance; every other pixel, the ground and the ink's blended
// edges, matches within tolerance plus half that offset. The ground itself stays as it is.
std::optional<ShiftedMatch> FindInkShiftedTemplate(const PixelBuffer& haystack, const PixelBuffer& needle,
                                                   const Rect& region, int tolerance, int max_ink_shift);

// The frame with the shift taken back: each channel moved by -offset. A level at the limit the
// shift pushed it to (255 brightened, 0 darkened) stays there, since that is where the game's
// own extreme colours end up.
PixelBuffer UndoColourShift(const PixelBuffer& frame, const ChannelOffset& offset);

}  // namespace tresmic
