#pragma once
// The board snapshot values the board reader writes on the user-interface thread before it hands
// the board to the engine. The engine's worker never reads them: Think copies them first.
#include <string>
#include <vector>

#include "base/PixelBuffer.h"

namespace tresmic {

// One text per hidden word, top down: revealed lower-case letters and '.' for unrevealed tiles.
extern std::vector<std::string> WordPatterns;
// The lower-case letters still offered, first button row then second.
extern std::string AvailableLetters;
// Window point of the game's A button; starts at (0, 0).
extern Point LetterGridOrigin;

}  // namespace tresmic
