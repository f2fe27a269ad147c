#pragma once
// The frozen picture of the game window and the captures cut from it.
#include <vector>

#include "base/PixelBuffer.h"
#include "base/WindowHandle.h"

namespace tresmic {

// Tolerance of the template and colour searches; callers set it right before a group of
// searches and set it back to 0 after them.
extern int ColourTolerance;

// The last snapshot of the game window; (0, 0) is the top-left corner of its outer rectangle,
// so window coordinates and snapshot coordinates are the same. Empty until the first snapshot.
extern PixelBuffer WindowSnapshot;

// The window coordinates of WindowSnapshot's pixel (0, 0): (0, 0) for a snapshot of the whole
// window, the area's top left for a snapshot of part of it. Whoever replaces WindowSnapshot by
// a picture of the whole window sets this back to (0, 0).
extern Point WindowSnapshotOrigin;

// Copies source into target with its top-left pixel at (x, y) of target, leaving out whatever
// falls outside target.
void PastePixels(const PixelBuffer& source, PixelBuffer& target, int x, int y);

// Cuts the inclusive rectangle (left, top, right, bottom) out of image into a new buffer of
// (right - left + 1) x (bottom - top + 1) pixels. Pixels of the rectangle that lie outside the
// image come back black (0x000000); an inverted rectangle gives an empty buffer.
PixelBuffer CutArea(const PixelBuffer& image, int left, int top, int right, int bottom);

// How sure a game row or column of the snapshot is when the game is drawn below 100 %.
enum LineState : signed char {
    kLineKnown = 0,
    // No window pixel shows it: the snapshot holds it filled from a neighbour.
    kLineUnknown = 1,
    // Its window pixel's centre lies on the edge between it and the next (previous) line: it
    // shows one of the two, and the other one is unknown.
    kLineOrNext = 2,
    kLineOrPrevious = 3,
};

// The states of the game rows and columns, in window coordinates; lines beyond them are known.
// The template compares and the colour scans of the game window take them into account.
struct UnknownLines {
    std::vector<signed char> columns;
    std::vector<signed char> rows;

    int ColumnState(int x) const {
        return x >= 0 && static_cast<size_t>(x) < columns.size() ? columns[static_cast<size_t>(x)]
                                                                  : static_cast<int>(kLineKnown);
    }
    int RowState(int y) const {
        return y >= 0 && static_cast<size_t>(y) < rows.size() ? rows[static_cast<size_t>(y)]
                                                               : static_cast<int>(kLineKnown);
    }
    // Whether a line is anything but known.
    bool Column(int x) const { return ColumnState(x) != kLineKnown; }
    bool Row(int y) const { return RowState(y) != kLineKnown; }
};

// The unknown lines of WindowSnapshot while a read of a game drawn below 100 % runs; nullptr
// (every pixel known) otherwise. Set and cleared by the reader around its searches.
extern const UnknownLines* SnapshotUnknownLines;

// The unknown lines that apply to a capture of the window: none for the desktop window, whose
// areas come from the live screen.
const UnknownLines* UnknownLinesOf(WindowHandle window);

// Replaces WindowSnapshot by a screen capture of the window's outer rectangle taken with right
// and bottom inclusive: one column and one row more than the window. Returns false, leaving the
// snapshot empty, when the platform knows no such window.
bool TakeSnapshot(WindowHandle window);

// A new buffer of the inclusive area (left, top, right, bottom). For the desktop window the area
// is in screen coordinates and read from the live screen, covering windows included; for any
// other window it is in window coordinates and cut out of WindowSnapshot, whoever's snapshot
// that is, at WindowSnapshotOrigin. Pixels outside the snapshot (or the screen), and every pixel
// before the first snapshot, are black.
PixelBuffer CaptureArea(WindowHandle window, int left, int top, int right, int bottom);

}  // namespace tresmic
