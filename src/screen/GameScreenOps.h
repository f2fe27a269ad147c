#pragma once
// What the play controller, the statistics and the clicks ask of the game screen reader: the
// finder's and the board reader's operations, seen through one narrow interface so that they
// run against a scripted stand-in in tests.
#include <string>

#include "base/PixelBuffer.h"
#include "base/WindowHandle.h"
#include "engine/BoardValues.h"

namespace tresmic {

// Indexes into BoardState and the game's button rectangles.
constexpr int kStartButton = 0;
constexpr int kFirstDialogOk = 1;
constexpr int kSecondDialogOk = 2;
constexpr int kGameOverButton = 3;
constexpr int kButtonRectCount = 6;

class GameScreenOps {
  public:
    virtual ~GameScreenOps() = default;

    // Finds the game window and searches one region for the game's markers; true when located.
    virtual bool LocateGameArea() = 0;
    // A game window is known and the reference point is set.
    virtual bool IsGameLocated() const = 0;
    // A game window is known, located or not.
    virtual bool HasGameWindow() const = 0;
    // The game is located and its window is the foreground window.
    virtual bool IsGameWindowForeground() const = 0;
    // Makes the game window the foreground window.
    virtual void BringGameWindowToFront() = 0;
    // Locates the game and reads the board: its six-character state ("......" when not found,
    // with the letters, words and letter grid of the last board read), the letters offered, the
    // words' patterns, where the letter buttons are and, when the game-over button shows, the
    // result number above it. The value is what the engine and the statistics are given.
    virtual BoardValues ReadBoard() = 0;
    // Part of the game lies outside the screen, where it can be neither read nor clicked: what
    // the reader reads and clicks of the located game, or, while a whole cycle of searches has
    // missed the game, the game window itself reaching well past the screen's edge.
    virtual bool GameOffScreen() const = 0;
    // The located game lies across monitors of different densities: the browser draws its
    // parts at different scales, and neither reads nor clicks would land.
    virtual bool GameSpansDensities() const { return false; }
    // The game window's size is no longer the one the game was last located in: the page has
    // laid the game out anew, and a click at a place read before would miss it.
    virtual bool WindowResizedSinceLocated() const { return false; }
    // The located layout may be pressed on: false after the window was resized, until the
    // same layout has shown in the pictures of two passes, taken while the window had nothing
    // left to repaint; a picture taken before the repaint still shows the old layout.
    virtual bool LayoutSettled() const { return true; }
    // A new game window still waits for its zoom reset.
    virtual bool ZoomResetPending() const = 0;
    // The game looks zoomed and is due its zoom reset, but another window has the focus, and
    // the keys would go there: the user has to reset the zoom or bring the browser forward.
    virtual bool ZoomResetBlocked() const = 0;
    // The searches see the game drawn at a display scale or zoom with smoothing, too blurred to
    // read exactly: it is neither read nor clicked, and the user has to set the scale to 100 %.
    virtual bool SmoothedScaleSeen() const { return false; }
    // The edge marker that located the game lies in the left third of the window.
    virtual bool MarkerInLeftThird() const = 0;
    // The game window, kNoWindow when none is known.
    virtual WindowHandle GameWindow() const = 0;
    // The inclusive rectangle of button index (0 ... 5) in game pixels; as the last read left
    // it.
    virtual Rect ButtonRect(int index) const = 0;
    // Game pixels, in which every board position is given, are the window's own pixels unless
    // the game is drawn scaled (a display scale or page zoom); these give the window pixels
    // that show a game point or rectangle, for clicks.
    virtual Point ToWindowPoint(Point game_point) const { return game_point; }
    virtual Rect ToWindowRect(const Rect& game_rect) const { return game_rect; }
};

}  // namespace tresmic
