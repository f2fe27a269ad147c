#pragma once
// The located monitoring pass's capture. Once the game is located, a pass needs only the part of
// the window that the marker search and the read can reach from there: capturing that part
// alone, and not reading again pixels already read, keeps the heartbeat near the cost of the
// capture. Everything read comes out as it would from a snapshot of the whole window.
#include <string>
#include <vector>

#include "base/PixelBuffer.h"
#include "vision/DisplayScale.h"
#include "vision/SmoothScale.h"
#include "vision/ZoomOut.h"

namespace tresmic {

// The game pixels (edges inclusive) that the read of a game located with its reference point at
// origin may look at, whichever marker located it: the word area and the letter rows, the
// buttons, the game-over button's fallback places with the rim of the marker found there, and
// the result number above them.
Rect ReadReach(Point origin);

// The game pixels that the marker searches in region look at: the region and, around an edge
// marker found in it, the caption and rim that confirm it and the start button beside it.
Rect SearchReach(const Rect& region);

// The smallest rectangle that holds both; an empty one (right < left) counts for nothing.
Rect BoundingRect(const Rect& a, const Rect& b);

// What a read of the board gave, kept to stand for a read of the same pixels.
struct BoardReading {
    std::string state;
    std::string letters;
    std::vector<std::string> words;
    Rect gameOverRect;
};

class AreaSnapshot {
  public:
    // Replaces WindowSnapshot by the part of the whole window's snapshot inside area (game
    // pixels), captured from the screen where the window has the outer rectangle window_rect
    // (as Desktop::WindowRect gives it, asked once for the whole pass) and draws the game at
    // scale (scaled with smoothing when smoothed), and sets WindowSnapshotOrigin to its top
    // left. False, with the snapshot left as it was, when no screen is installed, the rectangle
    // is empty or nothing of the area lies on the window.
    // With zoom, the game is drawn below 100 % instead, and the area's pixels are read as
    // ZoomOutToGamePixels reads them.
    bool Take(const Rect& window_rect, const DisplayScale& scale, bool smoothed, const Rect& area,
              const ZoomOut* zoom = nullptr);
    // Whether every pixel of the whole window's snapshot inside rect is in the one taken.
    bool Covers(const Rect& rect) const;
    // WindowSnapshot no longer holds the area taken here.
    void Drop() { taken_ = false; }

    // The last remembered reading, when WindowSnapshot is an area snapshot with the same pixels
    // at the same place as then and the read starts from the same origin, layout and game-over
    // rectangle; nullptr otherwise.
    const BoardReading* Unchanged(Point origin, int layout, const Rect& game_over) const;
    // Keeps a reading of the area snapshot in WindowSnapshot; forgets the last one when
    // WindowSnapshot holds no area snapshot.
    void Remember(BoardReading reading, Point origin, int layout, const Rect& game_over);

  private:
    bool taken_ = false;
    Rect taken_area_;
    // The game pixels of a snapshot of the whole window, from (0, 0).
    Rect whole_;
    // A smoothed game's area solved from the same window pixels as at the last pass is not
    // solved again.
    SmoothSolveCache smoothSolve_;

    bool remembered_ = false;
    PixelBuffer read_pixels_;
    Point read_at_;
    Point read_origin_;
    int read_layout_ = -1;
    Rect read_game_over_;
    BoardReading reading_;
};

}  // namespace tresmic
