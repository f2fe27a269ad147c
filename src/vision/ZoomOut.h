#pragma once
// A game drawn smaller than its own pixels: a page zoom of 90, 80, 75 or 67 %. The browser shows
// each window pixel of a pixelated canvas as the game pixel under the pixel's centre, so some
// game pixels are never shown and the game's own picture cannot be had back. Instead the
// templates are brought down to the window's pixels, once for each way the game pixels' edges
// can fall across the window pixels, and searched in the window's picture as it is.
#include <optional>
#include <vector>

#include "base/PixelBuffer.h"
#include "vision/Capture.h"

namespace tresmic {

// The page zooms below 100 % that browsers offer and the reader tries, largest first.
const std::vector<double>& ZoomOutFactors();

// How many ways a factor p / q (in lowest terms) lays game pixels over window pixels along one
// axis: q. 0 for a factor that is not one of ZoomOutFactors.
int ZoomOutPhaseCount(double factor);

// The phase, in window pixels, of a picture's left (top) edge for way `index` of the factor's
// ZoomOutPhaseCount: in (-0.5, 0.5], halfway between the edge positions at which the browser's
// choice of pixel changes.
double ZoomOutPhase(double factor, int index);

// Which picture pixel each window pixel shows along one axis, when the picture's edge lies at
// `phase` window pixels from window pixel 0's left edge: floor((k + 0.5 - phase) / factor) for
// every k whose centre falls inside the picture.
std::vector<int> ZoomOutSources(int extent, double factor, double phase);

// The picture as the browser draws it at factor, its edges at the phases.
PixelBuffer ZoomOutPicture(const PixelBuffer& picture, double factor, double phase_x,
                           double phase_y);

// Where a template was found in a window's picture drawn at a zoom below 100 %.
struct ZoomOutMatch {
    // The window pixel that shows the template's top-left corner area, and the window position
    // of the template's own top-left edge (pixel + phase).
    Point pixel;
    double edgeX = 0.0;
    double edgeY = 0.0;
};

// Searches the window's picture for the template brought down to factor at every phase, every
// pixel exactly; rows from the top, each row from the left, the phases in order. None when the
// template does not occur.
std::optional<ZoomOutMatch> FindZoomedOut(const PixelBuffer& window, const PixelBuffer& needle,
                                          double factor);

// Whether pictures that differ at 1x (letters, tiles, digits) still differ at factor, at every
// phase; false when two of them are drawn alike in some way, and a read would mistake one for
// the other.
bool ZoomOutKeepsApart(const std::vector<PixelBuffer>& pictures, double factor);

// A game drawn below 100 % as found in a window: the factor and the phases of its game pixels'
// edges, as FindZoomedOut gives them (window pixel k shows game pixel
// floor((k + 0.5 - phase) / factor)). Game pixel 0 is the one the window's first pixel shows or
// the one before it.
struct ZoomOut {
    double factor = 0.0;
    double phaseX = 0.0;
    double phaseY = 0.0;

    // How many game pixels a window of that many pixels shows some of.
    int GameWidth(int window_width) const;
    int GameHeight(int window_height) const;
    // The first window pixel that shows a game pixel at or after i along one axis, and the
    // last that shows one at or before i: a click aimed at i lands on i or, when no window
    // pixel shows i, on its neighbour inside the rectangle.
    static int FirstPixel(int i, double phase, double factor);
    static int LastPixel(int i, double phase, double factor);
    // A game point as the window pixel that shows it (its right or lower neighbour when none
    // does), a game rectangle as the window pixels that show its corners from inside.
    Point ToWindow(Point game) const;
    Rect ToWindow(const Rect& game) const;

    friend bool operator==(const ZoomOut&, const ZoomOut&) = default;
};

// The game's pixels read back from a window picture: each game pixel from the window pixel that
// shows it; a game pixel no window pixel shows is filled from its left (upper) neighbour, or
// from its right (lower) one at the edge, and recorded as unknown; one whose window pixel may
// show its neighbour instead is recorded as such.
struct ZoomedOutPixels {
    PixelBuffer game;
    UnknownLines unknown;
};
ZoomedOutPixels ZoomOutToGamePixels(const PixelBuffer& window, const ZoomOut& zoom);

// The window pixel that shows each game pixel of [0, game_extent) along one axis, -1 for one
// that none shows.
std::vector<int> ZoomOutShownBy(int game_extent, double factor, double phase);

// Along one axis of a window so many pixels wide: the window pixel each game pixel is read
// from (its neighbour's for one no window pixel shows), and which are unknown.
struct ZoomOutAxis {
    std::vector<int> from;
    std::vector<signed char> state;  // LineState
};
ZoomOutAxis ZoomOutGather(int window_extent, double factor, double phase);

// The zooms below 100 % that are read, 90 % and 80 %, and only while the game's letter pictures
// keep apart at them (ZoomOutKeepsApart over the word tiles and the letter and digit glyphs).
// Not 75 %, where a third of the lines are uncertain, nor 67 %, which browsers draw with more
// than one sampling across the page.
bool ZoomOutIsRead(double factor);

}  // namespace tresmic
