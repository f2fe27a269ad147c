#pragma once
// A game drawn larger than its own pixels (a display scale of 125 %, 150 %, 200 %, or a page
// zoom) and the way back to the game's pixels, so that the templates and offsets measured at
// 1x apply unchanged. Browsers scale a pixelated canvas by repeating each game pixel over a
// block of screen pixels; at a fractional factor the blocks are 1 or 2 pixels wide, and a
// screen pixel whose centre falls exactly on the line between two blocks may take either
// colour, so only the pixel nearest each block's middle is read.
#include <optional>
#include <vector>

#include "base/PixelBuffer.h"

namespace tresmic {

struct DisplayScale {
    // Screen pixels per game pixel, the same along both axes.
    double factor = 1.0;
    // Where game pixel 0's left (top) edge lies, in screen pixels of the window; in [-0.1, factor - 0.1).
    double phaseX = 0.0;
    double phaseY = 0.0;

    bool IsNative() const { return factor == 1.0 && phaseX == 0.0 && phaseY == 0.0; }

    // The window pixel whose centre lies nearest the middle of game pixel i along one axis:
    // the pixel that shows it.
    static int WindowPixel(int i, double phase, double factor);
    // The window pixel nearest the middle of game pixel i whose top-left corner lies in it: a
    // pointer there is over game pixel i, since the browser turns the pointer's position,
    // the corner of its pixel, into page coordinates.
    static int PointerPixel(int i, double phase, double factor);
    // A game-pixel point as the window pixel for a pointer over it; unchanged at 1x.
    Point ToWindow(Point game) const;
    // An inclusive game-pixel rectangle as the pointer pixels of its corner pixels.
    Rect ToWindow(const Rect& game) const;
    // How many whole game pixels a window of that many screen pixels holds.
    int GameWidth(int window_width) const;
    int GameHeight(int window_height) const;
    // The game's own pixels read off the window's picture: one pixel per game pixel, taken from
    // the middle of its block. A copy at 1x.
    PixelBuffer ToGamePixels(const PixelBuffer& window) const;

    friend bool operator==(const DisplayScale&, const DisplayScale&) = default;
};

// The usual factors above 1 that the reader tries: display scales and page zooms of 110 % to
// 300 %. Below 1 game pixels are dropped and cannot be read back.
const std::vector<double>& UsualScaleFactors();

// A scale that fits a picture, and the share of the picture's detail it leaves unexplained.
struct ScaleCandidate {
    DisplayScale scale;
    double misfit = 1.0;
};
// At most max_candidates of the scales, the best fit first.
std::vector<DisplayScale> BestScaleCandidates(std::vector<ScaleCandidate> found,
                                              int max_candidates);

// The usual factor a display's reported scale stands for (144 DPI's 1.5, a rounded 1.33);
// none for 1 and for a value near none of them.
std::optional<double> UsualFactorNear(double reported);

// What the fits of a grid of blocks share. A block edge this close to a pixel's centre may show
// on either side of that pixel.
inline constexpr double kBlockTieSlack = 0.04;
// A scale's phases lie in [-kPhaseWrap, factor - kPhaseWrap).
inline constexpr double kPhaseWrap = 0.1;

// How often each pixel differs from the one before it along the axis: for columns, over all
// rows; for rows, over all columns. Index 0 is always 0.
struct EdgeCounts {
    std::vector<int> columns;
    std::vector<int> rows;
};
EdgeCounts CountColourEdges(const PixelBuffer& image);

// A phase brought into [-kPhaseWrap, factor - kPhaseWrap).
double WrapPhase(double phase, double factor);
// The phase in the middle of the run of phases that fit within 0.002 of the best: misfits[s]
// is the misfit at phase s * factor / misfits.size(), which must not be empty.
double MiddleOfBestPhases(const std::vector<double>& misfits, double factor);

// A picture's colour edges, counted once and fitted against one factor after another.
class PixelatedFit {
  public:
    explicit PixelatedFit(const PixelBuffer& window);
    // The factor with the phase under which the edges fall on its block edges best; none when
    // they do not fall on them.
    std::optional<ScaleCandidate> Fit(double factor) const;

  private:
    std::vector<int> columnEdges_;
    std::vector<int> rowEdges_;
};

// The scales under which the picture's colour edges fall on block edges, each with the phase
// that fits best, the likeliest first; at most max_candidates. Empty when no factor fits, as
// for a picture at 1x or one scaled with smoothing.
std::vector<DisplayScale> PixelatedScaleCandidates(const PixelBuffer& window,
                                                   int max_candidates = 3);

// A new buffer whose pixel (i, j) is source's pixel (columns[i], rows[j]): the nearest-neighbour
// copy that brings window pixels to game pixels. Every index must lie inside source.
PixelBuffer GatherPixels(const PixelBuffer& source, const std::vector<int>& columns,
                         const std::vector<int>& rows);

}  // namespace tresmic
