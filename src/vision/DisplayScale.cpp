#include "vision/DisplayScale.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace tresmic {

namespace {

// Phases are tried in steps of 1/32 screen pixel; a pixel centre this close to a block edge
// may show either block.
constexpr double kPhaseStepsPerPixel = 32.0;
// A factor fits when, at its best phase, the share of colour edges off its block edges is at
// most this part of the share over all phases: a picture at another scale leaves about as many
// off the edges at every phase.
constexpr double kFitRatio = 0.5;
// And at most this share of the edges lies off the blocks (the browser's own toolbar and tabs
// are drawn at the screen's pixels).
constexpr double kMaxMisfit = 0.4;

bool SamePixel(const uint8_t* a, const uint8_t* b) {
    return a[0] == b[0] && a[1] == b[1] && a[2] == b[2];
}

}  // namespace

EdgeCounts CountColourEdges(const PixelBuffer& image) {
    EdgeCounts counts;
    counts.columns.assign(static_cast<size_t>(image.width()), 0);
    counts.rows.assign(static_cast<size_t>(image.height()), 0);
    const uint8_t* above = nullptr;
    for (int y = 0; y < image.height(); ++y) {
        const uint8_t* row = image.scanline(y);
        for (int x = 1; x < image.width(); ++x) {
            if (!SamePixel(row + 3 * x, row + 3 * (x - 1))) {
                ++counts.columns[static_cast<size_t>(x)];
            }
        }
        if (above != nullptr && std::memcmp(row, above, image.stride()) != 0) {
            int differing = 0;
            for (int x = 0; x < image.width(); ++x) {
                differing += SamePixel(row + 3 * x, above + 3 * x) ? 0 : 1;
            }
            counts.rows[static_cast<size_t>(y)] = differing;
        }
        above = row;
    }
    return counts;
}

double WrapPhase(double phase, double factor) {
    phase = std::fmod(phase, factor);
    if (phase < 0) {
        phase += factor;
    }
    return phase > factor - kPhaseWrap ? phase - factor : phase;
}

double MiddleOfBestPhases(const std::vector<double>& misfits, double factor) {
    const int steps = static_cast<int>(misfits.size());
    const auto best = std::min_element(misfits.begin(), misfits.end());
    const int at = static_cast<int>(best - misfits.begin());
    // The phases that fit about as well form a run around the best one; its middle keeps the
    // read pixels furthest from the block edges.
    const double near_best = *best + 0.002;
    auto fits = [&](int s) { return misfits[static_cast<size_t>(((s % steps) + steps) % steps)] <= near_best; };
    int lo = at;
    int hi = at;
    while (hi - lo + 1 < steps && fits(lo - 1)) {
        --lo;
    }
    while (hi - lo + 1 < steps && fits(hi + 1)) {
        ++hi;
    }
    // Game pixel 0 is the block that starts nearest the window's edge: a phase just below a
    // whole block counts from just before the edge, so that a tie at the edge stays there.
    return WrapPhase((lo + hi) * 0.5 * factor / steps, factor);
}

namespace {

// The share of the colour edges that the grid explains. An edge between pixels x - 1 and x
// lies on a block edge b when x - 0.5 < b < x + 0.5. A block edge through a pixel's centre
// leaves that pixel to either block, so the edge shows on one side of it or the other; the pixel
// shows the same side in every row, and only the side with more edges is explained.
double ExplainedShare(const std::vector<int>& edges, long long total, double phase, double factor) {
    const int extent = static_cast<int>(edges.size());
    long long explained = 0;
    for (int k = static_cast<int>(std::ceil((0.5 - phase) / factor));; ++k) {
        const double b = phase + k * factor;
        const int x = static_cast<int>(std::floor(b + 0.5));
        if (x >= extent) {
            break;
        }
        const int tie = static_cast<int>(std::floor(b));  // the pixel whose centre b may cross
        if (std::fabs(b - (tie + 0.5)) < kBlockTieSlack) {
            const int left = edges[static_cast<size_t>(tie)];
            const int right = tie + 1 < extent ? edges[static_cast<size_t>(tie + 1)] : 0;
            explained += std::max(left, right);
        } else if (x >= 1) {
            explained += edges[static_cast<size_t>(x)];
        }
    }
    return static_cast<double>(explained) / static_cast<double>(total);
}

struct AxisFit {
    double phase = 0.0;
    double misfit = 1.0;      // share of the edges off the grid at that phase
    double meanMisfit = 1.0;  // the same over all phases
};

AxisFit FitAxis(const std::vector<int>& edges, double factor) {
    long long total = 0;
    for (int n : edges) {
        total += n;
    }
    AxisFit fit;
    if (total == 0) {
        return fit;
    }
    const int steps = static_cast<int>(std::ceil(factor * kPhaseStepsPerPixel));
    const double step = factor / steps;
    std::vector<double> misfit(static_cast<size_t>(steps));
    double sum = 0.0;
    for (int s = 0; s < steps; ++s) {
        misfit[static_cast<size_t>(s)] = 1.0 - ExplainedShare(edges, total, s * step, factor);
        sum += misfit[static_cast<size_t>(s)];
    }
    const auto best = std::min_element(misfit.begin(), misfit.end());
    fit.phase = MiddleOfBestPhases(misfit, factor);
    fit.misfit = *best;
    fit.meanMisfit = sum / steps;
    return fit;
}

}  // namespace

int DisplayScale::WindowPixel(int i, double phase, double factor) {
    return static_cast<int>(std::floor(phase + (i + 0.5) * factor));
}

int DisplayScale::PointerPixel(int i, double phase, double factor) {
    return static_cast<int>(std::floor(phase + (i + 0.5) * factor + 0.5));
}

Point DisplayScale::ToWindow(Point game) const {
    if (IsNative()) {
        return game;
    }
    return {PointerPixel(game.x, phaseX, factor), PointerPixel(game.y, phaseY, factor)};
}

Rect DisplayScale::ToWindow(const Rect& game) const {
    const Point a = ToWindow(Point{game.left, game.top});
    const Point b = ToWindow(Point{game.right, game.bottom});
    return {a.x, a.y, b.x, b.y};
}

int DisplayScale::GameWidth(int window_width) const {
    return std::max(0, static_cast<int>(std::floor((window_width - phaseX) / factor)));
}

int DisplayScale::GameHeight(int window_height) const {
    return std::max(0, static_cast<int>(std::floor((window_height - phaseY) / factor)));
}

PixelBuffer DisplayScale::ToGamePixels(const PixelBuffer& window) const {
    if (IsNative()) {
        return window;
    }
    PixelBuffer out(GameWidth(window.width()), GameHeight(window.height()));
    if (out.empty()) {
        return out;
    }
    std::vector<int> columns(static_cast<size_t>(out.width()));
    for (int i = 0; i < out.width(); ++i) {
        columns[static_cast<size_t>(i)] = std::min(WindowPixel(i, phaseX, factor), window.width() - 1);
    }
    std::vector<int> rows(static_cast<size_t>(out.height()));
    for (int j = 0; j < out.height(); ++j) {
        rows[static_cast<size_t>(j)] = std::min(WindowPixel(j, phaseY, factor), window.height() - 1);
    }
    return GatherPixels(window, columns, rows);
}

PixelBuffer GatherPixels(const PixelBuffer& source, const std::vector<int>& columns,
                         const std::vector<int>& rows) {
    PixelBuffer out(static_cast<int>(columns.size()), static_cast<int>(rows.size()));
    for (size_t j = 0; j < rows.size() && !out.empty(); ++j) {
        const uint8_t* src = source.scanline(rows[j]);
        uint8_t* dst = out.scanline(static_cast<int>(j));
        for (int x : columns) {
            dst[0] = src[3 * x];
            dst[1] = src[3 * x + 1];
            dst[2] = src[3 * x + 2];
            dst += 3;
        }
    }
    return out;
}

std::vector<DisplayScale> BestScaleCandidates(std::vector<ScaleCandidate> found,
                                              int max_candidates) {
    // The best fit first; a factor that fits as well as its half (3 and 1.5) is the larger
    // one, since every edge or knot of the whole is one of the half's too.
    std::stable_sort(found.begin(), found.end(), [](const ScaleCandidate& a, const ScaleCandidate& b) {
        const double da = std::round(a.misfit * 200.0);
        const double db = std::round(b.misfit * 200.0);
        if (da != db) {
            return da < db;
        }
        return a.scale.factor > b.scale.factor;
    });
    std::vector<DisplayScale> out;
    for (const ScaleCandidate& c : found) {
        if (static_cast<int>(out.size()) >= max_candidates) {
            break;
        }
        out.push_back(c.scale);
    }
    return out;
}

const std::vector<double>& UsualScaleFactors() {
    static const std::vector<double> factors = {1.1, 1.25, 4.0 / 3.0, 1.5, 1.75, 2.0, 2.5, 3.0};
    return factors;
}

std::optional<double> UsualFactorNear(double reported) {
    // Platforms round the scale they report (120 DPI, 1.33 for 4/3).
    constexpr double kSlack = 0.02;
    for (double factor : UsualScaleFactors()) {
        if (std::fabs(reported - factor) <= kSlack) {
            return factor;
        }
    }
    return std::nullopt;
}

PixelatedFit::PixelatedFit(const PixelBuffer& window) {
    if (window.empty()) {
        return;
    }
    EdgeCounts edges = CountColourEdges(window);
    columnEdges_ = std::move(edges.columns);
    rowEdges_ = std::move(edges.rows);
}

std::optional<ScaleCandidate> PixelatedFit::Fit(double factor) const {
    if (columnEdges_.empty()) {
        return std::nullopt;
    }
    const AxisFit fx = FitAxis(columnEdges_, factor);
    const AxisFit fy = FitAxis(rowEdges_, factor);
    const bool fits = fx.misfit <= kMaxMisfit && fy.misfit <= kMaxMisfit &&
                      fx.misfit <= kFitRatio * fx.meanMisfit &&
                      fy.misfit <= kFitRatio * fy.meanMisfit;
    if (!fits) {
        return std::nullopt;
    }
    return ScaleCandidate{DisplayScale{factor, fx.phase, fy.phase},
                          1.0 - (1.0 - fx.misfit) * (1.0 - fy.misfit)};
}

std::vector<DisplayScale> PixelatedScaleCandidates(const PixelBuffer& window, int max_candidates) {
    const PixelatedFit fit(window);
    std::vector<ScaleCandidate> found;
    for (double factor : UsualScaleFactors()) {
        if (const auto candidate = fit.Fit(factor)) {
            found.push_back(*candidate);
        }
    }
    return BestScaleCandidates(std::move(found), max_candidates);
}

}  // namespace tresmic
