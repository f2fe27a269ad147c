// The located pass of the game screen reader: the search and the read in a frame of the game
// area alone.
#include "screen/GameScreen.h"

namespace tresmic {

bool GameScreen::SearchGameArea(const Rect& region, int window_width) {
    areaFrame_ = false;
    if (wholeWindowReads_ || searchPhase_ != 7 || !IsGameLocated()) {
        return false;
    }
    // previousRect_ is this pass's window rectangle by now.
    // The game found anywhere in the region keeps what its read reaches inside the area, while
    // its reference point moves no further than the region's half width.
    const int shift = (region.right - region.left + 1) / 2;
    Rect reach = ReadReach(location_.origin);
    reach = {reach.left - shift, reach.top - shift, reach.right + shift, reach.bottom + shift};
    std::optional<WindowSnapshot> area = view_->CaptureGameArea(
        previousRect_, BoundingRect(reach, SearchReach(region)), smoothSolve_);
    if (!area) {
        return false;
    }
    const int width = previousRect_.right - previousRect_.left + 1;
    const int height = previousRect_.bottom - previousRect_.top + 1;
    const Rect whole{0, 0, view_->GameWidth(width) - 1, view_->GameHeight(height) - 1};
    auto frame = std::make_shared<const WindowSnapshot>(std::move(*area));
    SearchNotes notes = Notes(frame);
    std::optional<Location> at =
        SearchMarkers(*frame, *view_, region, window_width, NeighbourRound::Second, notes);
    if (notes.lastMarker) {
        lastMarkerPoint_ = *notes.lastMarker;
    }
    if (at && FrameCovers(*frame, whole, ReadReach(at->origin))) {
        frame_ = std::move(frame);
        areaFrame_ = true;
        wholeGame_ = whole;
        Keep(*at);
        return true;
    }
    return false;
}

}  // namespace tresmic
