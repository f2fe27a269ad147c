#pragma once
// Reading the board of a located game out of one frame under one view. The read is one value,
// handed on by the caller; nothing here is kept between reads.
#include <string>
#include <vector>

#include "screen/GameLocator.h"
#include "screen/ScreenView.h"
#include "vision/Capture.h"
#include "vision/TextRecog.h"

namespace tresmic {

// Six '.' characters: the board state of a screen that shows none of the game's buttons.
extern const std::string BaseBoardState;

// What one read of the board gave.
struct BoardRead {
    std::string BoardState = BaseBoardState;
    std::string AvailableLetters;
    std::vector<std::string> WordPatterns;
    // Where the game-over button was found (the fallback places move it), for the click, its
    // picture and the result number.
    Rect gameOverRect{0, 10, 0, 10};
    Point LetterGridOrigin{0, 0};
    // Below 100 % a tile two letters fit, or a letter button that does not read: nothing of
    // the read may be played on.
    bool refused = false;
};

// The letter of the word tile whose inside is rect, or '.'; tied set when two letters fit as
// near below 100 %.
char ReadTileLetter(const WindowSnapshot& frame, const ScreenView& view, const Rect& rect,
                    bool* tied = nullptr);

// Reads the board of the game located at `at`.
BoardRead ReadBoardAt(const WindowSnapshot& frame, const ScreenView& view, const Location& at,
                      TextRecog& recog);

// 'X' when the game-over button shows; over ends where it was found (or last tried).
char ReadGameOverFlag(const WindowSnapshot& frame, const ScreenView& view, const Location& at,
                      Rect& over);

// The number the game prints above the game-over button whose rectangle is over.
int ReadResultNumber(const WindowSnapshot& frame, const ScreenView& view, const Rect& over,
                     TextRecog& recog);

}  // namespace tresmic
