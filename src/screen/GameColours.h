#pragma once
// The cheap test before the other views' tries: under every view the reader reads, the game
// shows its edge marker's orange rim or a block of its word tiles' white, each within a few
// levels (a smoothed blend keeps the middle of both, a colour profile moves them by a few).
#include "base/PixelBuffer.h"

namespace tresmic {

// Whether the picture shows enough of the edge marker's rim orange, or of the tiles' white in
// rows at least as long as a tile's at the smallest zoom read. A page's own white (255), its
// anti-aliased text and a small clock drawn over it show neither.
bool ShowsGameColours(const PixelBuffer& picture);

}  // namespace tresmic
