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

}  // namespace tresmic
