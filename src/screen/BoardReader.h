#pragma once
// Reading the board of a located game out of one frame under one view. The read is one value,
// handed on by the caller; nothing here is kept between reads.
#include <string>
#include <vector>

#include "engine/BoardValues.h"
#include "screen/GameLocator.h"
#include "screen/ScreenView.h"
#include "vision/Capture.h"
#include "vision/TextRecog.h"

namespace tresmic {

// Six '.' characters: the board state of a screen that shows none of the game's buttons.
extern const std::string BaseBoardState;

// What one read of the board gave: the values the engine takes, and what the reader and the
// board display need besides.
struct BoardRead : BoardValues {
    // Where the game-over button was found (the fallback places move it), for the click, its
    // picture and the result number.
    Rect gameOverRect{0, 10, 0, 10};
    // The whole game-over button as the player sees it, for the board display's copy: the
    // green buttons are their rectangle; the yellow "next game" button beside an edge marker
    // is wider than the part that is read and clicked.
    Rect gameOverPicture{0, 10, 0, 10};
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

// The yellow buttons (start, next game) around their edge marker's centre: 160 pixels wide,
// from 5 left of the marker to 15 below it, their top this far above it. Their read and clicked
// rectangles cover only the middle of the caption ("AY N" of "PLAY NOW"), and cannot be made to
// fit the whole button: the marker's check wants the caption from 35 to 140 pixels right of it.
constexpr int kYellowStartButtonTopPx = 31;
constexpr int kYellowNextButtonTopPx = 30;
inline Rect YellowButtonAround(Point marker, int top_px) {
    return {marker.x - 5, marker.y - top_px, marker.x + 154, marker.y + 15};
}

// 'X' when the game-over button shows; over ends where it was found (or last tried), picture
// on the whole button shown.
char ReadGameOverFlag(const WindowSnapshot& frame, const ScreenView& view, const Location& at,
                      Rect& over, Rect& picture);

// Whether one of the game's buttons shows its caption at a location: start, either dialog's OK,
// or game over (its template, not the edge marker beside it).
bool ShowsAGameButton(const WindowSnapshot& frame, const ScreenView& view, const Location& at);

// The number the game prints above the game-over button whose rectangle is over.
int ReadResultNumber(const WindowSnapshot& frame, const ScreenView& view, const Rect& over,
                     TextRecog& recog);

}  // namespace tresmic
