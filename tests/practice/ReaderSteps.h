#pragma once
// The program's screen reader, one step at a time, over a browser window of a scripted desktop
// that shows a composed practice screen: the practice tests use them to show that the game is
// readable where the reader looks.
#include <string>
#include <vector>

#include "PracticeLayout.h"
#include "PracticeScreen.h"
#include "base/WindowHandle.h"
#include "base/PixelBuffer.h"
#include "vision/Capture.h"

namespace tresmic::practice::testing {

// Captures of this handle are cut out of the last snapshot, which the steps keep showing the
// browser window.
inline constexpr WindowHandle kGameWindow = 1;

enum class WordLayout { Rows, Column };
enum class Pointer { Away, OnButton };

// A screen of the practice game as the page shows it for these parameters.
ScreenState MakeState(Screen screen, std::vector<std::string> words, std::string guessed = "",
                      OverPlace over = OverPlace::First, WordLayout layout = WordLayout::Rows,
                      Pointer pointer = Pointer::Away);

// Browser chrome around the page, as Chromium draws it: the viewport's top-left corner in
// window coordinates.
inline constexpr int kViewportLeft = 4;
inline constexpr int kViewportTop = 87;
inline constexpr int kCanvasTop = 12;  // the page's margin above the canvas

// Where the page puts the canvas in a browser window of the given outer width: centred in the
// viewport, never left of it.
Pos CanvasInWindow(int window_width);

// Shows the canvas where the page puts it in a browser window of the given outer size, and makes
// ShownSnapshot the window's snapshot: (width + 1) x (height + 1) pixels.
void ShowInWindow(const PixelBuffer& canvas, int width, int height);
// The snapshot of the window last shown.
const WindowSnapshot& ShownSnapshot();
// Shows a screenshot of a whole browser window as that window.
void ShowScreenshot(const PixelBuffer& window_image);

// The result of one region search of the finder (its marker searches and checks).
struct Location {
    bool found = false;
    Point origin;
    bool board_layout = false;  // located by the board marker
    bool marker_in_left_third = false;
    Rect region;  // where the search found it
    int window_width = 0;
};

// One search of the finder in region of a window `width` wide.
Location LocateInRegion(const Rect& region, int width);
// The six regions of the uncached search of a window of the given outer size.
std::vector<Rect> SearchRegions(int width, int height);
// LocateInRegion over the regions in turn: the first that finds the game.
Location Locate(int width, int height);

struct BoardRead {
    std::string state;  // six characters 'X' or '.'
    Rect over_rect;     // button rectangle 3 after the game-over test
    std::string letters;
    std::vector<std::string> words;
    std::string result_text;  // the text read above the game-over button
    int result = 0;           // and its number
};

// The board reader's read at the location the last search found.
BoardRead ReadBoardAt(const Location& at);

}  // namespace tresmic::practice::testing
