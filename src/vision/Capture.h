#pragma once
// The frozen picture of the game window (one frame per pass) and the captures cut from it.
#include <optional>
#include <vector>

#include "base/PixelBuffer.h"
#include "base/WindowHandle.h"

namespace tresmic {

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

// One heartbeat's frozen picture of the game window: every search and read of a pass is cut
// from it, and it is passed to them, never shared. Coordinates are the window's (or, where the
// game is drawn scaled, the game's own pixels): pixels holds the part whose top left is origin;
// unknown, the lines a zoomed-out browser left out (empty at 100 %).
struct WindowSnapshot {
    PixelBuffer pixels;
    Point origin{0, 0};
    UnknownLines unknown;

    bool empty() const { return pixels.empty(); }
    int width() const { return pixels.width(); }
    int height() const { return pixels.height(); }
    // The unknown lines, or nullptr when every pixel is known.
    const UnknownLines* Lines() const {
        return unknown.columns.empty() && unknown.rows.empty() ? nullptr : &unknown;
    }
    // The frame's bounds in its own coordinates (inclusive); right < left when empty.
    Rect Bounds() const {
        return {origin.x, origin.y, origin.x + pixels.width() - 1, origin.y + pixels.height() - 1};
    }
};

// A frame of a picture that starts at (0, 0) and has no unknown lines.
WindowSnapshot FrameOf(PixelBuffer pixels);

// A screen capture of the window's outer rectangle taken with right and bottom inclusive: one
// column and one row more than the window. nullopt when the platform knows no such window.
std::optional<WindowSnapshot> TakeSnapshot(WindowHandle window);

// A frame of the live screen's inclusive rectangle, in screen coordinates (origin at its top
// left). Black where nothing is on screen, and empty when no screen is installed.
WindowSnapshot CaptureScreenArea(const Rect& screen_rect);

// A new buffer of the inclusive area of the frame, in the frame's coordinates. Pixels outside
// the frame are black.
PixelBuffer CaptureArea(const WindowSnapshot& frame, int left, int top, int right, int bottom);
inline PixelBuffer CaptureArea(const WindowSnapshot& frame, const Rect& r) {
    return CaptureArea(frame, r.left, r.top, r.right, r.bottom);
}

}  // namespace tresmic
