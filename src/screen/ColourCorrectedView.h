#pragma once
// The game drawn with its colours moved a few levels per channel, as a display's colour profile
// does: a view over another whose frames are moved back by the shift measured on a marker's
// known colours, so that every search and read runs on the game's own colours as exactly as
// under the view beneath, each tolerance widened only by the noise measured on the marker.
#include <optional>

#include "screen/ScreenView.h"
#include "vision/ColourShift.h"

namespace tresmic {

ViewPtr ColourCorrectedView(ViewPtr base, const ChannelOffset& offset, int noise);

// The shift of the game's colours in a frame under its view: measured on the first marker
// (the board marker, then the edge markers) that region shows up to such a shift. None when
// none does, and none when the one found shows the game's own colours exactly, which the view
// beneath reads already.
struct ColourShiftFound {
    ChannelOffset offset;
    int noise = 0;
};
std::optional<ColourShiftFound> MeasureColourShift(const WindowSnapshot& frame, const Rect& region);

}  // namespace tresmic
