#include "vision/FineScale.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <utility>

namespace tresmic {

namespace {

// The stretch of each axis searched first, in window pixels: at a factor off by the coarse step
// it drifts by less than kPiece / 1.05 * kCoarseStep, a tenth of a pixel.
constexpr int kPiece = 96;
constexpr double kCoarseStep = 0.001;
// Around each coarse fit the whole picture is fitted at these steps.
constexpr double kFineStep = 0.0005;
constexpr double kFineReach = 0.006;
constexpr double kFinestStep = 0.00005;
// The factors up to this one are fitted to the whole picture from the start.
constexpr double kSmallFactors = 1.12;
// Coarse fits this close are one fit, and this many are kept.
constexpr double kSameFit = 0.01;
constexpr int kCoarseKept = 4;
// Seeds this far below the best coarse fit are still refined: a small piece may favour a wrong factor.
constexpr double kSeedReach = 0.2;
// A fit this much below the best one counts as about as good.
constexpr double kNearBest = 0.05;
// Phases are tried in these fractions of a screen pixel.
constexpr double kPhaseStepsPerPixel = 16.0;
// The stretch forgives a phase a little off as it forgives a factor.
constexpr double kCoarsePhaseSteps = 8.0;
// Below this a grid explains a picture's edges no better than chance explains a fair share.
constexpr double kLeastLift = 0.6;
// How many edge positions chance alone must put off the grid for a fit to tell anything.
constexpr double kLeastEvidence = 5.0;
// Fits of the whole picture this close are as good.
constexpr double kSameLift = 0.02;

using Edges = EdgeCounts;

// How much better than chance the block edges of a grid explain the edges along one axis:
// (explained share - share of positions the grid covers) / (1 - that share), 1 when every edge
// lies on a block edge, about 0 for a grid unrelated to the picture. The grid of a factor's
// half explains as well, which the caller weighs.
double Lift(const std::vector<int>& edges, long long total, double factor, double phase) {
    const int extent = static_cast<int>(edges.size());
    long long explained = 0;
    int covered = 0;
    int last = 0;  // positions are visited in order; one never counts twice
    for (int k = static_cast<int>(std::ceil((0.5 - phase) / factor));; ++k) {
        const double b = phase + k * factor;
        const int x = static_cast<int>(std::floor(b + 0.5));
        if (x >= extent) {
            break;
        }
        const int tie = static_cast<int>(std::floor(b));
        // A block edge through a pixel's centre leaves that pixel to either block, the same
        // one in every row: the side with more edges is the one it shows.
        if (std::fabs(b - (tie + 0.5)) < kBlockTieSlack && tie >= 1 && tie + 1 < extent && tie > last) {
            explained += std::max(edges[static_cast<size_t>(tie)], edges[static_cast<size_t>(tie + 1)]);
            ++covered;
            last = tie + 1;
        } else if (x >= 1 && x > last) {
            explained += edges[static_cast<size_t>(x)];
            ++covered;
            last = x;
        }
    }
    const double chance = static_cast<double>(covered) / std::max(1, extent - 1);
    // Near 1 a grid leaves few positions uncovered: a page with few edges (text, flat boxes)
    // may miss them all by chance. A fit counts only where chance alone would have put a few
    // of the edge positions into the gaps.
    int positions = 0;
    for (size_t i = 1; i < edges.size(); ++i) {
        positions += edges[i] > 0 ? 1 : 0;
    }
    if (chance >= 1.0 || positions * (1.0 - chance) < kLeastEvidence) {
        return 0.0;
    }
    return (static_cast<double>(explained) / static_cast<double>(total) - chance) / (1.0 - chance);
}

struct AxisLift {
    double lift = 0.0;
    double phase = 0.0;
};

AxisLift BestLift(const std::vector<int>& edges, double factor, double steps_per_pixel) {
    long long total = 0;
    for (int n : edges) {
        total += n;
    }
    AxisLift out;
    if (total == 0) {
        return out;
    }
    const int steps = static_cast<int>(std::ceil(factor * steps_per_pixel));
    std::vector<double> lifts(static_cast<size_t>(steps));
    for (int s = 0; s < steps; ++s) {
        lifts[static_cast<size_t>(s)] = Lift(edges, total, factor, s * factor / steps);
    }
    out.lift = *std::max_element(lifts.begin(), lifts.end());
    // Negated, the lifts are misfits whose order is theirs reversed, exactly.
    for (double& lift : lifts) {
        lift = -lift;
    }
    const double phase = MiddleOfBestPhases(lifts, factor);
    out.phase = phase;
    return out;
}

// Both axes share the factor: a grid fits as well as its worse axis.
double FitOf(const Edges& e, double factor, double steps_per_pixel) {
    return std::min(BestLift(e.columns, factor, steps_per_pixel).lift,
                    BestLift(e.rows, factor, steps_per_pixel).lift);
}

// The kPiece positions in a row of an axis's edge counts (of the whole picture) that hold the
// most positions with an edge: where the blocks show best.
std::vector<int> BusiestStretch(const std::vector<int>& edges) {
    const int n = static_cast<int>(edges.size());
    if (n <= kPiece) {
        return edges;
    }
    int count = 0;
    for (int i = 0; i < kPiece; ++i) {
        count += edges[static_cast<size_t>(i)] > 0 ? 1 : 0;
    }
    int best = count;
    int at = 0;
    for (int i = kPiece; i < n; ++i) {
        count += (edges[static_cast<size_t>(i)] > 0 ? 1 : 0) - (edges[static_cast<size_t>(i - kPiece)] > 0 ? 1 : 0);
        if (count > best) {
            best = count;
            at = i - kPiece + 1;
        }
    }
    std::vector<int> out(edges.begin() + at, edges.begin() + at + kPiece);
    out[0] = 0;  // an edge before the stretch's first position is outside it
    return out;
}

struct Seed {
    double factor;
    double lift;
};

// One axis's places that lie on block edges, each as (weight, block edge number, position).
struct GridSums {
    double w = 0, k = 0, x = 0, kk = 0, kx = 0;
    void Add(double weight, double k_, double x_) {
        w += weight;
        k += weight * k_;
        x += weight * x_;
        kk += weight * k_ * k_;
        kx += weight * k_ * x_;
    }
};

// Every place of an axis within `within` of a block edge of the scale's grid taken for that edge;
// place(i) gives the i-th place's position and weight (0 for none).
template <typename Place>
GridSums GatherOnGrid(size_t places, Place place, double factor, double phase, double within) {
    GridSums s;
    for (size_t i = 0; i < places; ++i) {
        const auto [x, weight] = place(i);
        if (weight == 0) {
            continue;
        }
        const double k = std::round((x - phase) / factor);
        if (std::fabs(x - (phase + k * factor)) >= within) {
            continue;  // off the grid: the browser's own pixels
        }
        s.Add(weight, k, x);
    }
    return s;
}

// The factor shared by both axes and each axis's phase that bring the block edges nearest the
// places gathered, by least squares; none when the places cannot pin them.
std::optional<DisplayScale> SolveGrid(const GridSums& a, const GridSums& b) {
    if (a.w == 0 || b.w == 0) {
        return std::nullopt;
    }
    const double den = (a.kk - a.k * a.k / a.w) + (b.kk - b.k * b.k / b.w);
    if (den <= 0) {
        return std::nullopt;
    }
    const double factor = ((a.kx - a.x * a.k / a.w) + (b.kx - b.x * b.k / b.w)) / den;
    return DisplayScale{factor, WrapPhase((a.x - factor * a.k) / a.w, factor),
                        WrapPhase((b.x - factor * b.k) / b.w, factor)};
}

// The grid through the edges by least squares: each edge that lies on a block edge of the scale
// found (within half a pixel) is taken for that block edge, at the edge's own position between
// its two pixels, and the factor shared by both axes and each axis's phase are those that come
// nearest all of them. The fit over hundreds of edges pins the factor far finer than any step
// tried: a factor a ten-thousandth off still drifts a pixel over a wide window.
DisplayScale Regress(const Edges& e, const DisplayScale& scale) {
    auto gather = [&scale](const std::vector<int>& edges, double phase) {
        return GatherOnGrid(
            edges.size(),
            [&edges](size_t x) {
                return std::pair{static_cast<double>(x), x == 0 ? 0.0 : static_cast<double>(edges[x])};
            },
            scale.factor, phase, 0.5 + kBlockTieSlack);
    };
    const std::optional<DisplayScale> solved =
        SolveGrid(gather(e.columns, scale.phaseX), gather(e.rows, scale.phaseY));
    // A correction beyond the steps already tried is no correction but a wrong assignment.
    if (!solved || std::fabs(solved->factor - scale.factor) > kFineStep) {
        return scale;
    }
    return *solved;
}

// The factors that fit best form a run; its middle is furthest from missing either way. best is
// the largest lift among fits, which must not be empty.
double MiddleOfBest(const std::vector<Seed>& fits, double best) {
    std::vector<double> run;
    for (const Seed& s : fits) {
        if (s.lift >= best - 0.002) {
            run.push_back(s.factor);
        }
    }
    return run[run.size() / 2];
}

// The best fits, one from each run of neighbours, the larger factor first among fits about as
// good: the half of a factor (or a third) puts a block edge on every one of its edges too.
std::vector<double> BestSeeds(std::vector<Seed> fits, size_t keep) {
    double best = -1.0;
    for (const Seed& s : fits) {
        best = std::max(best, s.lift);
    }
    std::sort(fits.begin(), fits.end(), [](const Seed& a, const Seed& b) {
        const long la = std::lround(a.lift / kNearBest);
        const long lb = std::lround(b.lift / kNearBest);
        return la != lb ? la > lb : a.factor > b.factor;
    });
    std::vector<double> out;
    for (const Seed& s : fits) {
        if (out.size() >= keep || s.lift < std::max(kLeastLift, best - kSeedReach)) {
            break;
        }
        if (std::none_of(out.begin(), out.end(), [&s](double f) { return std::fabs(f - s.factor) < kSameFit; })) {
            out.push_back(s.factor);
        }
    }
    return out;
}


}  // namespace

std::vector<DisplayScale> FinePixelatedScaleCandidates(const PixelBuffer& window,
                                                       int max_candidates) {
    if (window.width() < kPiece || window.height() < kPiece) {
        return {};
    }
    const Edges whole = CountColourEdges(window);
    const Edges piece{BusiestStretch(whole.columns), BusiestStretch(whole.rows)};
    // A stretch drifts by kPiece / factor * step: a step in proportion to the factor keeps the
    // drift the same at every factor.
    std::vector<Seed> coarse;
    for (double factor = kLeastScaleFactor; factor <= kGreatestScaleFactor; factor *= 1.0 + kCoarseStep) {
        coarse.push_back({factor, FitOf(piece, factor, kCoarsePhaseSteps)});
    }
    std::vector<ScaleCandidate> found;
    const int fine_steps = static_cast<int>(std::lround(kFineReach / kFineStep));
    std::vector<double> seeds = BestSeeds(std::move(coarse), kCoarseKept);
    // Near 1 almost every grid puts a block edge beside every pixel edge of a stretch, so the
    // stretch tells the small factors apart poorly; they are fitted to the whole picture.
    std::vector<Seed> small;
    for (double factor = kLeastScaleFactor; factor <= kSmallFactors; factor += kFineStep) {
        small.push_back({factor, FitOf(whole, factor, kPhaseStepsPerPixel)});
    }
    for (const double seed : BestSeeds(std::move(small), 1)) {
        seeds.push_back(seed);
    }
    for (const double seed : seeds) {
        // Over the whole picture a factor a little off misses the blocks far from the edge.
        std::vector<Seed> fine;
        double best = -1.0;
        for (int s = -fine_steps; s <= fine_steps; ++s) {
            const double factor = seed + s * kFineStep;
            fine.push_back({factor, FitOf(whole, factor, kPhaseStepsPerPixel)});
            best = std::max(best, fine.back().lift);
        }
        const double middle = MiddleOfBest(fine, best);
        // Once more around it, finer, with the phases finer too.
        fine.clear();
        best = -1.0;
        const int finest = static_cast<int>(std::lround(kFineStep / kFinestStep));
        for (int s = -finest; s <= finest; ++s) {
            const double factor = middle + s * kFinestStep;
            fine.push_back({factor, FitOf(whole, factor, 2 * kPhaseStepsPerPixel)});
            best = std::max(best, fine.back().lift);
        }
        const double factor = MiddleOfBest(fine, best);
        if (best >= kLeastLift) {
            const double px = BestLift(whole.columns, factor, 2 * kPhaseStepsPerPixel).phase;
            const double py = BestLift(whole.rows, factor, 2 * kPhaseStepsPerPixel).phase;
            found.push_back(ScaleCandidate{Regress(whole, DisplayScale{factor, px, py}), 1.0 - best});
        }
    }
    // The best fit first; among fits about as good, the larger factor, as for the seeds.
    std::sort(found.begin(), found.end(), [](const ScaleCandidate& a, const ScaleCandidate& b) {
        const long ma = std::lround(a.misfit / kSameLift);
        const long mb = std::lround(b.misfit / kSameLift);
        return ma != mb ? ma < mb : a.scale.factor > b.scale.factor;
    });
    std::vector<DisplayScale> out;
    for (size_t i = 0; i < found.size() && static_cast<int>(i) < max_candidates; ++i) {
        out.push_back(found[i].scale);
    }
    return out;
}

}  // namespace tresmic
