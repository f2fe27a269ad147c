#pragma once
// A display scale of any factor from 1.05 to 3, not only the usual ones: the factor is searched
// finely on a short stretch of each axis where the colour edges are densest (cheap, since a
// stretch that short forgives a factor a little off), and the few that fit are narrowed down
// over the whole picture, where a factor off by a thousandth already misses the blocks far
// from the edge.
#include <vector>

#include "base/PixelBuffer.h"
#include "vision/DisplayScale.h"

namespace tresmic {

inline constexpr double kLeastScaleFactor = 1.05;
inline constexpr double kGreatestScaleFactor = 3.0;

// The pixelated scales of any factor in [1.05, 3] under which the picture's colour edges fall
// on block edges, each with its phase, the likeliest first; at most max_candidates. Empty for a
// picture at 1x or one scaled with smoothing.
std::vector<DisplayScale> FinePixelatedScaleCandidates(const PixelBuffer& window,
                                                       int max_candidates = 3);

// A pixelated scale that fits, with the other phases that fit the picture's edges as well.
// Near 1 a block's one pixel lies a few hundredths of a pixel inside it, and a picture with few
// edges (long flat rows) may fit a band of phases a tenth of a pixel wide: each reads some rows
// or columns off their neighbour but one, and only the game's own pixels tell which.
struct FineScaleFit {
    DisplayScale scale;
    // The band's other samplings, nearest the middle first; empty where the band is narrow.
    std::vector<DisplayScale> otherPhases;
};
// FinePixelatedScaleCandidates with each fit's other phases.
std::vector<FineScaleFit> FinePixelatedScaleFits(const PixelBuffer& window, int max_candidates = 3);

// The smoothed scales of any factor in [1.05, 3] whose game-pixel edges the picture's blends
// between flat colours line up with, each with its phase, the likeliest first; at most
// max_candidates. Where a blend between two flat colours crosses halfway lies the edge between
// the two game pixels: those crossings are measured to a fraction of a pixel, their period is
// the factor. Empty for a picture at 1x or scaled pixelated (their edges are no blend).
std::vector<DisplayScale> FineSmoothScaleCandidates(const PixelBuffer& window,
                                                    int max_candidates = 2);

}  // namespace tresmic
