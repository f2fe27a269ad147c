#include "vision/FineScale.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <utility>

#include "vision/SmoothScale.h"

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
// Fits of the whole picture this close are one.
constexpr double kSameFactor = 0.001;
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


// How far around the regression's factor the grid is centred, and in what steps.
constexpr double kCentreReach = 0.0003;
constexpr double kCentreStep = 0.00001;
// The other phases of a band: at most this many steps each way along an axis, this many in
// all, and steps of at least this much.
constexpr int kMaxPhaseSteps = 2;
constexpr size_t kMaxOtherPhases = 12;
constexpr double kLeastPhaseStep = 0.04;
// Phases this close sample alike.
constexpr double kSamePhase = 0.01;
// Below this factor a block's one pixel may lie within a tenth of a pixel of its edges.
constexpr double kFewPixelFactor = 1.2;
// A pixel whose centre lies this close to a block edge may show either block: the uniformity
// of a block of two pixels leaves it out.
constexpr double kTwoPixelEdge = 0.01;
constexpr int kTwoPixelLineStep = 4;
// How far from the regression's phase the grid is looked for.
constexpr double kCentreWindow = 0.15;

// Along one axis under one factor: the phases under which the most edge weight lies on block
// edges, and that weight. An edge between pixels x - 1 and x holds for every phase that puts a
// block edge within half a pixel of x (a block edge through a pixel's centre lets that pixel
// show either side, so both ends count).
struct PhaseSpan {
    double weight = 0.0;
    double lo = 0.0;
    double hi = 0.0;
};

PhaseSpan BestPhaseSpan(const std::vector<int>& edges, double factor, double near,
                        double reach = kCentreWindow) {
    // The phases looked at lie near the regression's: a picture with few edges along an axis
    // may fit phases half a block away as well, which the regression, weighing every edge's
    // place, tells from the game's. An edge may be taken for either of the two block edges
    // nearest it (which one depends on the phase by a few hundredths of a pixel near 1); its
    // spans for the two are disjoint, so no phase counts it twice. kEnds takes in a block edge
    // through a pixel's centre under a factor a step off.
    constexpr double kEnds = 0.003;
    const double from = near - reach;
    const double to = near + reach;
    std::vector<std::pair<double, double>> ends;  // (phase, +weight at a start, -weight at an end)
    for (size_t x = 1; x < edges.size(); ++x) {
        if (edges[x] == 0) {
            continue;
        }
        const double k0 = std::round((static_cast<double>(x) - near) / factor);
        for (const double k : {k0 - 1, k0, k0 + 1}) {
            const double at = static_cast<double>(x) - factor * k;
            const double lo = std::max(from, at - 0.5 - kEnds);
            const double hi = std::min(to, at + 0.5 + kEnds);
            if (lo < hi) {
                ends.push_back({lo, static_cast<double>(edges[x])});
                ends.push_back({hi, -static_cast<double>(edges[x])});
            }
        }
    }
    // Starts before ends at one phase: touching intervals overlap.
    std::sort(ends.begin(), ends.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : a.second > b.second;
    });
    double most = 0.0;
    double weight = 0.0;
    for (size_t i = 0; i + 1 < ends.size(); ++i) {
        weight += ends[i].second;
        most = std::max(most, weight);
    }
    // Of the stretches that fit that much, the one nearest near (phases half a block apart may
    // both fit an axis with few edges).
    PhaseSpan best;
    double best_distance = 1e9;
    weight = 0.0;
    for (size_t i = 0; i + 1 < ends.size(); ++i) {
        weight += ends[i].second;
        if (weight < most - 1e-9 || ends[i + 1].first <= ends[i].first) {
            continue;
        }
        PhaseSpan span{weight, ends[i].first, ends[i + 1].first};
        // A stretch goes on over events that leave the weight at its most.
        if (best.weight > 0 && std::fabs(best.hi - span.lo) <= 1e-12) {
            span.lo = best.lo;
        }
        const double distance = near < span.lo ? span.lo - near : near > span.hi ? near - span.hi : 0.0;
        if (distance <= best_distance || span.lo == best.lo) {
            best = span;
            best_distance = distance;
        }
    }
    return best;
}

double MixedAlong(const PixelBuffer& window, bool across, double factor, double phase,
                  double near_edge, int line_step);

// The grid at the centre of those that put the most edges on block edges. The least-squares
// line through the edges' positions is pulled by where the picture happens to have its edges
// (each edge lies up to half a pixel from its block edge, and which ones count most is the
// picture's doing): near 1 a block's one pixel lies only a few hundredths of a pixel inside
// it, and a grid pulled that far reads some blocks off their neighbour. Every edge bounds the
// grid's phase to a pixel's width: around the regression's factor, each factor's phases that
// fit the most edge weight are a span, and the factors whose spans fit as much form a band.
FineScaleFit CentreGrid(const PixelBuffer& window, const Edges& e, const DisplayScale& scale) {
    // The grids that fit as many edges form a thin band across factors and phases; its middle
    // lies furthest from the grids that fit fewer.
    struct Fit {
        DisplayScale scale;
        double weight;
        PhaseSpan x, y;
    };
    std::vector<Fit> fits;
    double best_weight = -1.0;
    const int steps = static_cast<int>(std::lround(kCentreReach / kCentreStep));
    for (int s = -steps; s <= steps; ++s) {
        const double factor = scale.factor + s * kCentreStep;
        const PhaseSpan x = BestPhaseSpan(e.columns, factor, scale.phaseX);
        const PhaseSpan y = BestPhaseSpan(e.rows, factor, scale.phaseY);
        fits.push_back({DisplayScale{factor, WrapPhase((x.lo + x.hi) / 2, factor),
                                     WrapPhase((y.lo + y.hi) / 2, factor)},
                        x.weight + y.weight, x, y});
        best_weight = std::max(best_weight, fits.back().weight);
    }
    std::vector<const Fit*> band;
    for (const Fit& f : fits) {
        if (f.weight >= best_weight - 1e-9) {
            band.push_back(&f);
        }
    }
    const Fit& middle = *band[band.size() / 2];
    const double f = middle.scale.factor;
    FineScaleFit out{middle.scale, {}};
    if (f >= kFewPixelFactor) {
        return out;
    }
    // Near 1 the edges alone may fit phases a step apart, each moving where a block holds two
    // pixels (every (factor - 1) of a pixel): nearest each step lies a stretch that fits as
    // many edges. The blocks tell them apart, as they tell factors apart: under the game's
    // grid a block's two pixels are one colour.
    const double step = std::max(kLeastPhaseStep, f - 1.0);
    auto phases_along = [f, step](const std::vector<int>& edges, const PhaseSpan& centre) {
        std::vector<double> out_phases{(centre.lo + centre.hi) / 2};
        for (int k = 1; k <= kMaxPhaseSteps; ++k) {
            for (const int sign : {-1, 1}) {
                const double near = out_phases.front() + sign * k * step;
                const PhaseSpan span = BestPhaseSpan(edges, f, near, step / 2);
                const double phase = (span.lo + span.hi) / 2;
                if (span.weight >= centre.weight - 1e-9 &&
                    std::none_of(out_phases.begin(), out_phases.end(), [phase](double q) {
                        return std::fabs(q - phase) < kSamePhase;
                    })) {
                    out_phases.push_back(phase);
                }
            }
        }
        return out_phases;
    };
    // Each axis's phases ranked by themselves: a block's two pixels lie along one axis. Where
    // the blocks of two pixels meet a block edge exactly (and either pixel may show either
    // block), the pixel the browser gave the other block repeats its neighbour: a grid that
    // puts a block edge between two equal pixels there claims two game pixels alike, which
    // the game's grid, placing its two-pixel blocks on them, does not.
    auto ranked = [&window, f](const std::vector<int>& edges, const std::vector<double>& phases,
                               bool across) {
        struct Rank {
            double mixed;
            int alike;
            double phase;
        };
        std::vector<Rank> ranks;
        for (const double phase : phases) {
            int alike = 0;
            for (size_t x = 1; x < edges.size(); ++x) {
                const double b = phase + f * std::round((static_cast<double>(x) - phase) / f);
                alike += edges[x] == 0 && std::fabs(static_cast<double>(x) - b) < 0.5 - kTwoPixelEdge
                             ? 1
                             : 0;
            }
            ranks.push_back(
                {MixedAlong(window, across, f, phase, kTwoPixelEdge, kTwoPixelLineStep), alike, phase});
        }
        // The most uniform first; the middle (the first) among those as uniform.
        std::stable_sort(ranks.begin(), ranks.end(), [](const Rank& a, const Rank& b) {
            return a.mixed != b.mixed ? a.mixed < b.mixed : a.alike < b.alike;
        });
        std::vector<std::pair<double, double>> out_ranked;  // (mixed, phase)
        for (const Rank& r : ranks) {
            out_ranked.push_back({r.mixed, r.phase});
        }
        return out_ranked;
    };
    const auto xs = ranked(e.columns, phases_along(e.columns, middle.x), true);
    const auto ys = ranked(e.rows, phases_along(e.rows, middle.y), false);
    // The best of each axis first; then one axis moved, the likelier first; then both.
    auto at = [f, &xs, &ys](size_t i, size_t j) {
        return DisplayScale{f, WrapPhase(xs[i].second, f), WrapPhase(ys[j].second, f)};
    };
    out.scale = at(0, 0);
    for (size_t k = 1; k < std::max(xs.size(), ys.size()); ++k) {
        if (k < ys.size()) {
            out.otherPhases.push_back(at(0, k));
        }
        if (k < xs.size()) {
            out.otherPhases.push_back(at(k, 0));
        }
    }
    for (size_t sum = 2; sum < xs.size() + ys.size(); ++sum) {
        for (size_t i = 1; i < sum; ++i) {
            if (i < xs.size() && sum - i < ys.size()) {
                out.otherPhases.push_back(at(i, sum - i));
            }
        }
    }
    if (out.otherPhases.size() > kMaxOtherPhases) {
        out.otherPhases.resize(kMaxOtherPhases);
    }
    return out;
}

// Lines of the picture looked at to tell whether blocks hold one colour: every this many; and
// pixels this close to a block edge are left out, since a phase a little off moves them over.
constexpr int kBlockLineStep = 24;
constexpr double kNearBlockEdge = 0.25;

// The share of the pixels of every kBlockLineStep-th line along one axis that differ from the
// pixel read for their block (the one nearest its middle), leaving out pixels whose centre lies
// near a block edge; 0 when no block has two pixels to compare (a factor near 1). Under the
// picture's own scale only the browser's own pixels differ.
double MixedAlong(const PixelBuffer& window, bool across, double factor, double phase,
                  double near_edge, int line_step) {
    const int extent = across ? window.width() : window.height();
    const int lines = across ? window.height() : window.width();
    long long looked = 0;
    long long mixed = 0;
    for (int line = line_step / 2; line < lines; line += line_step) {
        auto at = [&](int j) {
            return across ? window.scanline(line) + 3 * j : window.scanline(j) + 3 * line;
        };
        for (int j = 0; j < extent; ++j) {
            const double u = (j + 0.5 - phase) / factor;
            const double edge = std::round(u);
            if (std::fabs(u - edge) * factor < near_edge) {
                continue;
            }
            const int block = static_cast<int>(std::floor(u));
            const int read = DisplayScale::WindowPixel(block, phase, factor);
            if (read < 0 || read >= extent || read == j) {
                continue;
            }
            ++looked;
            mixed += std::memcmp(at(j), at(read), 3) != 0 ? 1 : 0;
        }
    }
    return looked == 0 ? 0.0 : static_cast<double>(mixed) / static_cast<double>(looked);
}

double MixedBlockShare(const PixelBuffer& window, const DisplayScale& scale) {
    return std::max(
        MixedAlong(window, true, scale.factor, scale.phaseX, kNearBlockEdge, kBlockLineStep),
        MixedAlong(window, false, scale.factor, scale.phaseY, kNearBlockEdge, kBlockLineStep));
}

// Each position's count at most the one that nine in ten positions with an edge stay below.
void CapLongEdges(std::vector<int>& edges) {
    std::vector<int> counts;
    for (int n : edges) {
        if (n > 0) {
            counts.push_back(n);
        }
    }
    if (counts.empty()) {
        return;
    }
    const size_t at = counts.size() * 9 / 10;
    std::nth_element(counts.begin(), counts.begin() + static_cast<std::ptrdiff_t>(at), counts.end());
    const int cap = counts[at];
    for (int& n : edges) {
        n = std::min(n, cap);
    }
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


// Smoothed scales. A blend between two flat colours runs over at most this many pixels between
// them at the largest factor, and differs from end to end by at least this much (the channels'
// sum): a step smaller than that is too blurred by rounding to place.
constexpr int kMaxBlendPixels = 3;
constexpr int kLeastBlendStep = 30;
// Crossings are counted in bins of this fraction of a pixel.
constexpr int kBinsPerPixel = 64;
constexpr int kCrossingLineStep = 2;
// The stretch of each axis where the factor is searched first, in window pixels, and the step
// there: the phase drifts by at most a tenth of a turn over it.
constexpr int kSmoothPiece = 480;
constexpr double kCoarseTurnDrift = 0.3;
// How closely the crossings must share one phase (the length of their mean direction) for a
// factor to count, and how close to the best one a larger factor may be and still come first.
constexpr double kLeastCoherence = 0.8;
constexpr double kNearCoherence = 0.04;
// A crossing this close to a block edge of the grid is taken for it in the least-squares fit.
constexpr double kOnGrid = 0.25;

// Crossing positions along one axis, in window pixels, as counts per bin.
using CrossingBins = std::vector<int>;

// The crossings of one line: pixel j of the line at at(j). A flat run ends at p, the next one
// starts at q with 1 to kMaxBlendPixels pixels between whose every channel lies between the two
// colours: the share of the first colour in the pixels from p on is where the edge lies.
template <typename At>
void LineCrossings(int extent, At at, CrossingBins& bins) {
    auto same = [&at](int a, int b) { return std::memcmp(at(a), at(b), 3) == 0; };
    auto sum = [&at](int j) {
        const uint8_t* p = at(j);
        return p[0] + p[1] + p[2];
    };
    int flat_end = -1;  // last pixel of the latest flat run
    for (int j = 1; j < extent; ++j) {
        if (!same(j, j - 1)) {
            continue;
        }
        const int p = flat_end;
        const int q = j - 1;
        flat_end = j;
        if (p < 0 || q - p - 1 < 1 || q - p - 1 > kMaxBlendPixels) {
            continue;
        }
        const uint8_t* a = at(p);
        const uint8_t* b = at(q);
        const int sa = sum(p);
        const int sb = sum(q);
        if (std::abs(sa - sb) < kLeastBlendStep) {
            continue;
        }
        bool blend = true;
        double share = 1.0;  // pixel p is all the first colour
        for (int k = p + 1; k < q && blend; ++k) {
            const uint8_t* v = at(k);
            for (int c = 0; c < 3; ++c) {
                blend = blend && v[c] + 1 >= std::min(a[c], b[c]) && v[c] <= std::max(a[c], b[c]) + 1;
            }
            const int sk = sum(k);
            // The blend runs one way: each pixel nearer the second colour than the one before.
            const int before = sum(k - 1);
            blend = blend && (sb > sa ? sk > before && sk < sb : sk < before && sk > sb);
            share += static_cast<double>(sk - sb) / (sa - sb);
        }
        if (!blend) {
            continue;
        }
        const double at_edge = p + share;
        const auto bin = static_cast<size_t>(std::lround(at_edge * kBinsPerPixel));
        if (bin < bins.size()) {
            ++bins[bin];
        }
    }
}

struct SmoothCrossings {
    CrossingBins columns;  // along x
    CrossingBins rows;     // along y
};

SmoothCrossings CountCrossings(const PixelBuffer& image) {
    SmoothCrossings c;
    c.columns.assign(static_cast<size_t>(image.width() * kBinsPerPixel + 1), 0);
    c.rows.assign(static_cast<size_t>(image.height() * kBinsPerPixel + 1), 0);
    // Every other line: the same edges run through their neighbours.
    for (int y = 0; y < image.height(); y += kCrossingLineStep) {
        const uint8_t* row = image.scanline(y);
        LineCrossings(image.width(), [row](int j) { return row + 3 * j; }, c.columns);
    }
    for (int x = 0; x < image.width(); x += kCrossingLineStep) {
        const uint8_t* column = image.scanline(0) + 3 * x;
        const size_t stride = image.stride();
        LineCrossings(image.height(), [column, stride](int j) { return column + stride * static_cast<size_t>(j); },
                      c.rows);
    }
    return c;
}

// The crossings of one axis as (position, count), within [from, to) window pixels.
struct Crossing {
    double at;
    int count;
};

std::vector<Crossing> Positions(const CrossingBins& bins, double from, double to) {
    std::vector<Crossing> out;
    for (size_t b = 0; b < bins.size(); ++b) {
        const double at = static_cast<double>(b) / kBinsPerPixel;
        if (bins[b] > 0 && at >= from && at < to) {
            out.push_back({at, bins[b]});
        }
    }
    return out;
}

// The stretch of kSmoothPiece pixels with the most crossings.
std::vector<Crossing> BusiestCrossings(const CrossingBins& bins) {
    const int pixels = static_cast<int>(bins.size()) / kBinsPerPixel;
    std::vector<int> per_pixel(static_cast<size_t>(pixels + 1), 0);
    for (size_t b = 0; b < bins.size(); ++b) {
        per_pixel[b / kBinsPerPixel] += bins[b];
    }
    int best = -1;
    int at = 0;
    int count = 0;
    for (int x = 0; x <= pixels; ++x) {
        count += per_pixel[static_cast<size_t>(x)];
        if (x >= kSmoothPiece) {
            count -= per_pixel[static_cast<size_t>(x - kSmoothPiece)];
        }
        if (x + 1 >= std::min(kSmoothPiece, pixels + 1) && count > best) {
            best = count;
            at = std::max(0, x + 1 - kSmoothPiece);
        }
    }
    return Positions(bins, at, at + kSmoothPiece);
}

// How closely the crossings share one phase under a factor: the length of their mean
// direction on the circle of one block (1 when every one lies on a block edge), and the phase.
struct Coherence {
    double length = 0.0;
    double phase = 0.0;
};

Coherence CoherenceOf(const std::vector<Crossing>& crossings, double factor) {
    constexpr double kTurn = 6.283185307179586;
    double c = 0.0;
    double s = 0.0;
    double n = 0.0;
    for (const Crossing& x : crossings) {
        const double angle = kTurn * x.at / factor;
        c += x.count * std::cos(angle);
        s += x.count * std::sin(angle);
        n += x.count;
    }
    Coherence out;
    if (n == 0) {
        return out;
    }
    out.length = std::hypot(c, s) / n;
    out.phase = WrapPhase(std::atan2(s, c) / kTurn * factor, factor);
    return out;
}

// The crossings of a stretch as weights on an even grid of kCoarseBinsPerPixel a pixel, for the
// search over many factors: a phase that coarse is near enough there, and the turn from one
// grid step to the next is one product instead of a cosine and a sine per crossing.
constexpr int kCoarseBinsPerPixel = 8;

struct EvenCrossings {
    double from = 0.0;
    std::vector<double> weights;
};

EvenCrossings Even(const std::vector<Crossing>& crossings) {
    EvenCrossings out;
    if (crossings.empty()) {
        return out;
    }
    out.from = std::floor(crossings.front().at);
    const double last = crossings.back().at;
    out.weights.assign(static_cast<size_t>((last - out.from) * kCoarseBinsPerPixel) + 2, 0.0);
    for (const Crossing& c : crossings) {
        out.weights[static_cast<size_t>(std::lround((c.at - out.from) * kCoarseBinsPerPixel))] += c.count;
    }
    return out;
}

double CoherenceLength(const EvenCrossings& crossings, double factor) {
    constexpr double kTurn = 6.283185307179586;
    // Four turns side by side, each on every fourth grid step, kept as a cosine and a sine and
    // multiplied out by hand: one turn alone waits on its last product at every step.
    constexpr int kLanes = 4;
    const double step = kTurn / (kCoarseBinsPerPixel * factor);
    const double sc = std::cos(kLanes * step);
    const double ss = std::sin(kLanes * step);
    double c[kLanes];
    double s[kLanes];
    double sum_c[kLanes] = {};
    double sum_s[kLanes] = {};
    for (int l = 0; l < kLanes; ++l) {
        c[l] = std::cos(kTurn * crossings.from / factor + l * step);
        s[l] = std::sin(kTurn * crossings.from / factor + l * step);
    }
    const std::vector<double>& w = crossings.weights;
    double n = 0.0;
    size_t b = 0;
    for (; b + kLanes <= w.size(); b += kLanes) {
        for (int l = 0; l < kLanes; ++l) {
            const double weight = w[b + static_cast<size_t>(l)];
            sum_c[l] += weight * c[l];
            sum_s[l] += weight * s[l];
            n += weight;
            const double next_c = c[l] * sc - s[l] * ss;
            s[l] = s[l] * sc + c[l] * ss;
            c[l] = next_c;
        }
    }
    for (int l = 0; b < w.size(); ++b, ++l) {
        sum_c[l] += w[b] * c[l];
        sum_s[l] += w[b] * s[l];
        n += w[b];
    }
    const double total_c = sum_c[0] + sum_c[1] + sum_c[2] + sum_c[3];
    const double total_s = sum_s[0] + sum_s[1] + sum_s[2] + sum_s[3];
    return n == 0 ? 0.0 : std::hypot(total_c, total_s) / n;
}

// Where a crossing is measured when the edge lies at `edge`: the share of the first colour sums
// the blend at the pixels' centres, which misses its integral where a pixel holds one of the
// blend's two ends (each a change of slope of 1 / factor) by the square of the end's distance
// from the pixel's nearer edge, halved.
double MeasuredCrossing(double edge, double factor) {
    auto miss = [](double at) {
        const double t = at - std::floor(at);
        const double d = std::min(t, 1.0 - t);
        return d * d / 2;
    };
    return edge + (miss(edge - factor / 2) - miss(edge + factor / 2)) / factor;
}

// The grid through the crossings near its block edges by least squares, a few times over: each
// round takes in the crossings the better grid brings near, each moved by what measuring it
// there misses.
DisplayScale RegressCrossings(const std::vector<Crossing>& columns, const std::vector<Crossing>& rows,
                              DisplayScale scale) {
    auto gather = [&scale](const std::vector<Crossing>& crossings, double phase) {
        return GatherOnGrid(
            crossings.size(),
            [&crossings, &scale, phase](size_t i) {
                const double k = std::round((crossings[i].at - phase) / scale.factor);
                const double edge = phase + k * scale.factor;
                const double at = crossings[i].at - (MeasuredCrossing(edge, scale.factor) - edge);
                return std::pair{at, static_cast<double>(crossings[i].count)};
            },
            scale.factor, phase, kOnGrid);
    };
    for (int round = 0; round < 4; ++round) {
        const std::optional<DisplayScale> solved =
            SolveGrid(gather(columns, scale.phaseX), gather(rows, scale.phaseY));
        if (!solved) {
            break;
        }
        scale = *solved;
    }
    return scale;
}

}  // namespace

std::vector<FineScaleFit> FinePixelatedScaleFits(const PixelBuffer& window, int max_candidates) {
    if (window.width() < kPiece || window.height() < kPiece) {
        return {};
    }
    Edges whole = CountColourEdges(window);
    // A straight line across the whole picture (the page's border beside the window's, a
    // toolbar's) is one edge, however long: no position outweighs the common long ones.
    CapLongEdges(whole.columns);
    CapLongEdges(whole.rows);
    const Edges piece{BusiestStretch(whole.columns), BusiestStretch(whole.rows)};
    // A stretch drifts by kPiece / factor * step: a step in proportion to the factor keeps the
    // drift the same at every factor.
    std::vector<Seed> coarse;
    for (double factor = kLeastScaleFactor; factor <= kGreatestScaleFactor; factor *= 1.0 + kCoarseStep) {
        coarse.push_back({factor, FitOf(piece, factor, kCoarsePhaseSteps)});
    }
    std::vector<std::pair<FineScaleFit, double>> found;  // each fit with its misfit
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
            const DisplayScale regressed = Regress(whole, DisplayScale{factor, px, py});
            found.push_back({CentreGrid(window, whole, regressed), 1.0 - best});
        }
    }
    // Edges that all fall on block edges do so under the factor's half, and under factors
    // whose blocks happen to meet the edges the picture has: the blocks themselves tell. The
    // fits whose blocks hold one colour come first; among those about as good, the larger
    // factor, as for the seeds.
    struct Ranked {
        FineScaleFit fit;
        double misfit;
        double mixed;
    };
    std::vector<Ranked> ranked;
    for (auto& [fit, misfit] : found) {
        const double factor = fit.scale.factor;
        if (std::any_of(ranked.begin(), ranked.end(), [factor](const Ranked& r) {
                return std::fabs(r.fit.scale.factor - factor) < kSameFactor;
            })) {
            continue;  // a second seed that came to the same fit
        }
        const double mixed = MixedBlockShare(window, fit.scale);
        ranked.push_back({std::move(fit), misfit, mixed});
    }
    std::sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
        const long ma = std::lround((a.misfit + a.mixed) / kNearBest);
        const long mb = std::lround((b.misfit + b.mixed) / kNearBest);
        return ma != mb ? ma < mb : a.fit.scale.factor > b.fit.scale.factor;
    });
    std::vector<FineScaleFit> out;
    for (size_t i = 0; i < ranked.size() && static_cast<int>(i) < max_candidates; ++i) {
        out.push_back(std::move(ranked[i].fit));
    }
    return out;
}

std::vector<DisplayScale> FinePixelatedScaleCandidates(const PixelBuffer& window,
                                                       int max_candidates) {
    std::vector<DisplayScale> out;
    for (const FineScaleFit& fit : FinePixelatedScaleFits(window, max_candidates)) {
        out.push_back(fit.scale);
    }
    return out;
}

std::vector<DisplayScale> FineSmoothScaleCandidates(const PixelBuffer& window, int max_candidates) {
    if (window.width() < kPiece || window.height() < kPiece) {
        return {};
    }
    const SmoothCrossings bins = CountCrossings(window);
    const EvenCrossings piece_x = Even(BusiestCrossings(bins.columns));
    const EvenCrossings piece_y = Even(BusiestCrossings(bins.rows));
    if (piece_x.weights.empty() || piece_y.weights.empty()) {
        return {};
    }
    // Over the stretch a factor off by d turns the phase by kSmoothPiece * d / factor^2 of a
    // block: a step in proportion to the factor's square keeps that drift the same.
    std::vector<Seed> coarse;
    for (double factor = kLeastScaleFactor; factor <= kGreatestScaleFactor;
         factor += kCoarseTurnDrift * factor * factor / kSmoothPiece) {
        coarse.push_back(
            {factor, std::min(CoherenceLength(piece_x, factor), CoherenceLength(piece_y, factor))});
    }
    // Local best fits, as seeds.
    std::vector<Seed> peaks;
    for (size_t i = 0; i < coarse.size(); ++i) {
        const bool above_left = i == 0 || coarse[i].lift >= coarse[i - 1].lift;
        const bool above_right = i + 1 == coarse.size() || coarse[i].lift > coarse[i + 1].lift;
        if (above_left && above_right && coarse[i].lift >= kLeastCoherence - kNearCoherence) {
            peaks.push_back(coarse[i]);
        }
    }
    std::sort(peaks.begin(), peaks.end(), [](const Seed& a, const Seed& b) { return a.lift > b.lift; });
    if (peaks.size() > static_cast<size_t>(kCoarseKept)) {
        peaks.resize(static_cast<size_t>(kCoarseKept));
    }
    const std::vector<Crossing> all_x = Positions(bins.columns, 0, window.width());
    const std::vector<Crossing> all_y = Positions(bins.rows, 0, window.height());
    struct Fit {
        DisplayScale scale;
        double coherence;
    };
    std::vector<Fit> found;
    for (const Seed& seed : peaks) {
        // Over the whole picture, around the seed, in steps that drift as little over it.
        const double extent = std::max(window.width(), window.height());
        const double step = kCoarseTurnDrift * seed.factor * seed.factor / extent;
        const double reach = 2.0 * kCoarseTurnDrift * seed.factor * seed.factor / kSmoothPiece;
        double best_factor = seed.factor;
        double best = -1.0;
        for (double factor = seed.factor - reach; factor <= seed.factor + reach; factor += step) {
            const double fit =
                std::min(CoherenceOf(all_x, factor).length, CoherenceOf(all_y, factor).length);
            if (fit > best) {
                best = fit;
                best_factor = factor;
            }
        }
        const DisplayScale start{best_factor, CoherenceOf(all_x, best_factor).phase,
                                 CoherenceOf(all_y, best_factor).phase};
        const DisplayScale scale = RegressCrossings(all_x, all_y, start);
        if (scale.factor < kLeastScaleFactor - kSameFit || scale.factor > kGreatestScaleFactor + kSameFit) {
            continue;
        }
        const double coherence = std::min(CoherenceOf(all_x, scale.factor).length,
                                          CoherenceOf(all_y, scale.factor).length);
        if (coherence < kLeastCoherence) {
            continue;
        }
        // The crossings name the factor; a picture of sharp edges that happens to show blends
        // on such a grid (a pixelated game's own soft art) is no blend at that factor.
        if (std::none_of(found.begin(), found.end(), [&scale](const Fit& f) {
                return std::fabs(f.scale.factor - scale.factor) < kSameFit;
            }) && !FitSmoothScales(window, {scale.factor}).empty()) {
            found.push_back({scale, coherence});
        }
    }
    // The best first; among fits about as good the larger factor, whose block edges are every
    // other one of its half's.
    std::sort(found.begin(), found.end(), [](const Fit& a, const Fit& b) {
        const long ca = std::lround(a.coherence / kNearCoherence);
        const long cb = std::lround(b.coherence / kNearCoherence);
        return ca != cb ? ca > cb : a.scale.factor > b.scale.factor;
    });
    std::vector<DisplayScale> out;
    for (size_t i = 0; i < found.size() && static_cast<int>(i) < max_candidates; ++i) {
        out.push_back(found[i].scale);
    }
    return out;
}

}  // namespace tresmic
