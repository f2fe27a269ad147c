#include "vision/FineScale.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

namespace tresmic {

namespace {

// The piece searched first, in window pixels: at a factor off by the coarse step it drifts by
// less than kPiece / 1.05 * kCoarseStep, a tenth of a pixel.
constexpr int kPiece = 96;
constexpr double kCoarseStep = 0.001;
// Around each coarse fit the whole picture is fitted at these steps.
constexpr double kFineStep = 0.0002;
constexpr double kFineReach = 0.006;
// Coarse fits this close are one fit, and this many are kept.
constexpr double kSameFit = 0.01;
constexpr int kCoarseKept = 3;
// A fit this much below the best one counts as about as good.
constexpr double kNearBest = 0.05;
// A block edge this close to a pixel's centre may show on either side of that pixel.
constexpr double kTieSlack = 0.04;
// Phases are tried in these fractions of a screen pixel.
constexpr double kPhaseStepsPerPixel = 16.0;
// Below this a grid explains a picture's edges no better than chance explains a fair share.
constexpr double kLeastLift = 0.6;
// DisplayScale's phases lie in [-kPhaseWrap, factor - kPhaseWrap).
constexpr double kPhaseWrap = 0.1;

// How many rows see a colour edge between pixel x - 1 and x (columns), and how many columns
// between row y - 1 and y (rows), over the given part of the picture.
struct Edges {
    std::vector<int> columns;
    std::vector<int> rows;
};

Edges CountEdges(const PixelBuffer& image, const Rect& part) {
    Edges e;
    const int w = part.right - part.left + 1;
    const int h = part.bottom - part.top + 1;
    e.columns.assign(static_cast<size_t>(w), 0);
    e.rows.assign(static_cast<size_t>(h), 0);
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = image.scanline(part.top + y) + 3 * part.left;
        const uint8_t* above = y > 0 ? image.scanline(part.top + y - 1) + 3 * part.left : nullptr;
        for (int x = 0; x < w; ++x) {
            const uint8_t* p = row + 3 * x;
            if (x > 0 && std::memcmp(p, p - 3, 3) != 0) {
                ++e.columns[static_cast<size_t>(x)];
            }
            if (above != nullptr && std::memcmp(p, above + 3 * x, 3) != 0) {
                ++e.rows[static_cast<size_t>(y)];
            }
        }
    }
    return e;
}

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
        if (std::fabs(b - (tie + 0.5)) < kTieSlack && tie >= 1 && tie + 1 < extent && tie > last) {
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
    if (chance >= 1.0) {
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
    const int at = static_cast<int>(std::max_element(lifts.begin(), lifts.end()) - lifts.begin());
    out.lift = lifts[static_cast<size_t>(at)];
    // The phases that fit about as well form a run around the best; its middle keeps the read
    // pixels furthest from the block edges.
    auto fits = [&](int s) { return lifts[static_cast<size_t>(((s % steps) + steps) % steps)] >= out.lift - 0.002; };
    int lo = at;
    int hi = at;
    while (hi - lo + 1 < steps && fits(lo - 1)) {
        --lo;
    }
    while (hi - lo + 1 < steps && fits(hi + 1)) {
        ++hi;
    }
    // Game pixel 0 is the block that starts nearest the window's edge, as DisplayScale counts.
    double phase = std::fmod((lo + hi) * 0.5 * factor / steps, factor);
    if (phase < 0) {
        phase += factor;
    }
    if (phase > factor - kPhaseWrap) {
        phase -= factor;
    }
    out.phase = phase;
    return out;
}

// Both axes share the factor: a grid fits as well as its worse axis.
double FitOf(const Edges& e, double factor, double steps_per_pixel) {
    return std::min(BestLift(e.columns, factor, steps_per_pixel).lift,
                    BestLift(e.rows, factor, steps_per_pixel).lift);
}

// The top-left corner of the kPiece square with the most colour edges, on a grid of half pieces.
Point DensestPiece(const PixelBuffer& window) {
    const int step = kPiece / 2;
    Point best{0, 0};
    long long most = -1;
    for (int top = 0; top + kPiece <= window.height(); top += step) {
        for (int left = 0; left + kPiece <= window.width(); left += step) {
            const Edges e = CountEdges(window, Rect{left, top, left + kPiece - 1, top + kPiece - 1});
            long long n = 0;
            for (int c : e.columns) {
                n += c;
            }
            if (n > most) {
                most = n;
                best = {left, top};
            }
        }
    }
    return best;
}

struct Seed {
    double factor;
    double lift;
};

// Of the fits about as good as the best, the largest factors, one from each run of
// neighbours: the half of a factor (or a third) puts a block edge on every one of its edges too.
std::vector<double> LargestNearBest(std::vector<Seed> fits, size_t keep) {
    double best = -1.0;
    for (const Seed& s : fits) {
        best = std::max(best, s.lift);
    }
    std::sort(fits.begin(), fits.end(), [](const Seed& a, const Seed& b) { return a.factor > b.factor; });
    std::vector<double> out;
    for (const Seed& s : fits) {
        if (out.size() >= keep) {
            break;
        }
        if (s.lift >= kLeastLift && s.lift >= best - kNearBest &&
            std::none_of(out.begin(), out.end(), [&s](double f) { return std::fabs(f - s.factor) < kSameFit; })) {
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
    const Point at = DensestPiece(window);
    const Edges piece = CountEdges(window, Rect{at.x, at.y, at.x + kPiece - 1, at.y + kPiece - 1});
    std::vector<Seed> coarse;
    const int steps =
        static_cast<int>(std::lround((kGreatestScaleFactor - kLeastScaleFactor) / kCoarseStep));
    for (int s = 0; s <= steps; ++s) {
        const double factor = kLeastScaleFactor + s * kCoarseStep;
        coarse.push_back({factor, FitOf(piece, factor, kPhaseStepsPerPixel)});
    }
    const Edges whole = CountEdges(window, Rect{0, 0, window.width() - 1, window.height() - 1});
    std::vector<ScaleCandidate> found;
    const int fine_steps = static_cast<int>(std::lround(kFineReach / kFineStep));
    for (const double seed : LargestNearBest(std::move(coarse), kCoarseKept)) {
        // Over the whole picture a factor a little off misses the blocks far from the edge.
        // The factors that fit best form a run; its middle is furthest from missing either way.
        std::vector<Seed> fine;
        double best = -1.0;
        for (int s = -fine_steps; s <= fine_steps; ++s) {
            const double factor = seed + s * kFineStep;
            fine.push_back({factor, FitOf(whole, factor, 2 * kPhaseStepsPerPixel)});
            best = std::max(best, fine.back().lift);
        }
        std::vector<double> run;
        for (const Seed& s : fine) {
            if (s.lift >= best - 0.002) {
                run.push_back(s.factor);
            }
        }
        const double middle = run[run.size() / 2];
        if (best >= kLeastLift) {
            const double px = BestLift(whole.columns, middle, 2 * kPhaseStepsPerPixel).phase;
            const double py = BestLift(whole.rows, middle, 2 * kPhaseStepsPerPixel).phase;
            found.push_back(ScaleCandidate{DisplayScale{middle, px, py}, 1.0 - best});
        }
    }
    return BestScaleCandidates(std::move(found), max_candidates);
}

}  // namespace tresmic
