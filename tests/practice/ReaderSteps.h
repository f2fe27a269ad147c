#pragma once
// The screen reader's steps, written out as the program's reader performs them, over a window
// snapshot that shows a composed practice screen. The practice tests use them to show that the
// game is readable; they are not the program's reader.
#include <string>
#include <vector>

#include "PracticeLayout.h"
#include "PracticeScreen.h"
#include "platform/Window.h"
#include "vision/PixelBuffer.h"

namespace tresmic::practice::testing {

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

// Makes WindowSnapshot a browser window of the given size showing the canvas where the page puts
// it: (width + 1) x (height + 1) pixels, as a snapshot of the outer rectangle is.
void ShowInWindow(const PixelBuffer& canvas, int width, int height);

// The result of one region search of the finder (its marker searches and checks).
struct Location {
    bool found = false;
    Point origin;
    bool board_layout = false;  // located by the board marker
    bool marker_in_left_third = false;
};

// The edge markers C, B, A in turn at tolerance 35: the first hit's centre.
bool FindEdgeMarker(const Rect& region, Point& centre);
// The dark caption to the right of the marker and the orange rim above or below it.
bool VerifyEdgeMarker(Point p);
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

// The board reader's read at a location.
BoardRead ReadBoardAt(const Location& at);

// The tile letter of a piece of the snapshot: the first template, alphabetically, that holds it.
char ReadTileLetter(const Rect& piece);

}  // namespace tresmic::practice::testing
