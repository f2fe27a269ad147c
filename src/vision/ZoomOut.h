#pragma once
// A game drawn smaller than its own pixels: a page zoom of 90, 80, 75 or 67 %. The browser shows
// each window pixel of a pixelated canvas as the game pixel under the pixel's centre, so some
// game pixels are never shown and the game's own picture cannot be had back. Instead the
// templates are brought down to the window's pixels, once for each way the game pixels' edges
// can fall across the window pixels, and searched in the window's picture as it is.
#include <optional>
#include <vector>

#include "base/PixelBuffer.h"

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

}  // namespace tresmic
