#pragma once
// A game the browser scales with smoothing: each screen pixel is the bilinear blend of the
// four game pixels around its centre (Chromium's, measured on its own captures at 125 % and
// 150 %: every pixel within rounding of that blend). The blend is linear in the game's pixels
// and a factor above 1 takes more screen pixels than there are game pixels, so the game's
// pixels are the least-squares solution of the blend, and the right phase is the one under
// which that solution explains the picture. The solution misses a few levels here and there
// (the browser rounds each blend): near enough to tell that the game is there, not to read it
// as exactly as its own pixels.
#include <vector>

#include "base/PixelBuffer.h"
#include "vision/DisplayScale.h"

namespace tresmic {

// The game's own pixels under a smoothed scale: `game_width` x `game_height` pixels whose
// bilinear blend at `scale` comes nearest the window's picture, each rounded to a whole level.
PixelBuffer UnblendSmoothScale(const PixelBuffer& window, const DisplayScale& scale,
                               int game_width, int game_height);

// The last solve kept: a located game's area is solved at every pass, mostly from the very
// window pixels of the pass before. The same pixels, scale and size give back the kept
// solution without solving again.
class SmoothSolveCache {
public:
    const PixelBuffer& Unblend(const PixelBuffer& window, const DisplayScale& scale,
                               int game_width, int game_height);
    // How many calls solved (for tests and benchmarks).
    long solves() const { return solves_; }

private:
    PixelBuffer window_;
    DisplayScale scale_;
    int gameWidth_ = -1;
    int gameHeight_ = -1;
    PixelBuffer solved_;
    long solves_ = 0;
};

// Where to take an area of game pixels from under a smoothed scale: the window pixels `from`
// (inclusive; the window's picture is width x height) and the scale that solves them back into
// exactly the area's game pixels.
struct SmoothArea {
    Rect from;
    DisplayScale scale;
};
SmoothArea SmoothAreaSource(const DisplayScale& scale, const Rect& game, int width, int height);

// The smoothed scales that explain the picture, each with its phase, the likeliest first; at
// most max_candidates. Empty for a picture at 1x or scaled pixelated: their sharp edges are no
// blend of anything.
std::vector<DisplayScale> SmoothScaleCandidates(const PixelBuffer& window, int max_candidates = 2);
// The same fit for the factors given, each that fits with its best phase, in their order.
std::vector<ScaleCandidate> FitSmoothScales(const PixelBuffer& window,
                                            const std::vector<double>& factors);

// The tolerance a word tile's letter is matched with under a smoothed scale: wide enough for
// the solved pixels at the letter's edges, far below the difference between ink and paper that
// tells one letter from another.
inline constexpr int kSmoothedLetterTolerance = 40;

// Where needle comes nearest haystack with every pixel within tolerance: the least sum of the
// channels' differences, the first such offset from the top left on a tie. Returns that sum
// and sets point to the match's centre, as FindTemplate does; -1 and (-1, -1) when no offset
// is within tolerance. A tolerant search must take the nearest match, not the first: a flat
// frame lets a marker shifted along it pass a wide tolerance.
long long FindNearestTemplate(const PixelBuffer& haystack, const PixelBuffer& needle, int tolerance,
                              Point& point);

}  // namespace tresmic
