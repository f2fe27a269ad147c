#pragma once
// The dictionary editor's picture buttons: strips of four frames stacked top down (normal,
// pressed, hover, disabled).
#include <map>

#include "base/PixelBuffer.h"

namespace tresmic::art {

inline constexpr int kAddStripId = 175;     // a green plus, frames 23 x 21
inline constexpr int kChangeStripId = 176;  // CHANGE on a blue button, frames 59 x 13
inline constexpr int kRemoveStripId = 177;  // a red cross, frames 23 x 21

// Draws the three strips into art.
void DrawEditorStrips(std::map<int, PixelBuffer>& art);

}  // namespace tresmic::art
