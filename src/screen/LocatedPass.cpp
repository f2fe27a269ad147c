// The located pass of the game screen reader: the search and the read in a snapshot of the game
// area alone.
#include "screen/GameScreen.h"
#include "vision/Capture.h"

namespace tresmic {

bool GameScreen::SearchGameArea(const Rect& region, int window_width) {
    area_.Drop();
    if (wholeWindowReads_ || searchPhase_ != 7 || !IsGameLocated()) {
        return false;
    }
    // previousRect_ is this pass's window rectangle by now.
    // The game found anywhere in the region keeps what its read reaches inside the area, while
    // its reference point moves no further than the region's half width.
    const int shift = (region.right - region.left + 1) / 2;
    Rect reach = ReadReach(origin_);
    reach = {reach.left - shift, reach.top - shift, reach.right + shift, reach.bottom + shift};
    if (!area_.Take(previousRect_, scale_, scaleSmoothed_, BoundingRect(reach, SearchReach(region)),
                    ZoomedOut() ? &zoomOut_ : nullptr)) {
        return false;
    }
    if (SearchMarkers(region, window_width) && area_.Covers(ReadReach(origin_))) {
        return true;
    }
    area_.Drop();
    boardLayout_ = EdgeMarkerLayout;
    ColourTolerance = 0;
    return false;
}

}  // namespace tresmic
