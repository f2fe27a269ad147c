#pragma once
// The located monitoring pass's capture. Once the game is located, a pass needs only the part of
// the window that the marker search and the read can reach from there: capturing that part
// alone, and not reading again pixels already read, keeps the heartbeat near the cost of the
// capture. Everything read comes out as it would from a snapshot of the whole window.
#include <optional>

#include "base/PixelBuffer.h"
#include "screen/BoardReader.h"
#include "vision/Capture.h"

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

// Whether every pixel of the whole window's game pixels (whole, from (0, 0)) inside rect is in
// the frame.
bool FrameCovers(const WindowSnapshot& frame, const Rect& whole, const Rect& rect);

// Whether every pixel of part is the same in whole, both frames in the same coordinates; false
// when whole does not hold all of part.
bool SamePixelsIn(const WindowSnapshot& whole, const WindowSnapshot& part);

// The last read of an area frame, kept to stand for a read of the same pixels.
class ReadMemo {
  public:
    // The remembered read, when frame has the same pixels at the same place as then and the
    // read starts from the same origin, layout and game-over rectangle; nullptr otherwise.
    const BoardRead* Unchanged(const WindowSnapshot& frame, Point origin, int layout,
                               const Rect& game_over) const;
    void Remember(const WindowSnapshot& frame, BoardRead read, Point origin, int layout,
                  const Rect& game_over);
    void Forget() {
        remembered_ = false;
        pixels_ = PixelBuffer();
    }

  private:
    bool remembered_ = false;
    PixelBuffer pixels_;
    Point at_;
    Point origin_;
    int layout_ = -1;
    Rect gameOver_;
    BoardRead read_;
};

}  // namespace tresmic
