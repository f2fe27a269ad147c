#include "vision/SmoothScale.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace tresmic {

namespace {

// The blend along one axis: screen pixel j's centre lies between game pixels k and k + 1 of
// the solved range, at t from k. The range holds one game pixel more on each side than the
// game pixels wanted, so that the pixels at the window's edges are solved like the others.
class AxisBlend {
public:
    AxisBlend(int samples, int game_pixels, double factor, double phase)
        : unknowns_(game_pixels + 2),
          first_(static_cast<size_t>(samples), -1),
          t_(static_cast<size_t>(samples), 0.0),
          c_(static_cast<size_t>(unknowns_), 0.0),
          den_(static_cast<size_t>(unknowns_), 0.0),
          e_(static_cast<size_t>(unknowns_), 0.0) {
        std::vector<double> d(static_cast<size_t>(unknowns_), 0.0);
        for (int j = 0; j < samples; ++j) {
            // In game pixels with pixel i's centre at i, counted from the range's first.
            const double u = (j + 0.5 - phase) / factor - 0.5 + 1.0;
            const int k = static_cast<int>(std::floor(u));
            if (k < 0 || k + 1 >= unknowns_) {
                continue;
            }
            const double t = u - k;
            first_[static_cast<size_t>(j)] = k;
            t_[static_cast<size_t>(j)] = t;
            d[static_cast<size_t>(k)] += (1 - t) * (1 - t);
            d[static_cast<size_t>(k) + 1] += t * t;
            e_[static_cast<size_t>(k)] += (1 - t) * t;
        }
        // The normal equations are tridiagonal: factored once, solved for every line. The
        // small ridge keeps a game pixel no sample falls near from dividing by zero.
        for (int i = 0; i < unknowns_; ++i) {
            const auto s = static_cast<size_t>(i);
            den_[s] = d[s] + 1e-6 - (i > 0 ? e_[s - 1] * c_[s - 1] : 0.0);
            c_[s] = e_[s] / den_[s];
        }
    }

    int unknowns() const { return unknowns_; }
    int samples() const { return static_cast<int>(first_.size()); }

    // The solved game pixels (the whole range) for one line of samples.
    template <typename Sample>
    void Solve(Sample sample, std::vector<double>& g) const {
        g.assign(static_cast<size_t>(unknowns_), 0.0);
        for (size_t j = 0; j < first_.size(); ++j) {
            const int k = first_[j];
            if (k >= 0) {
                const double v = sample(static_cast<int>(j));
                g[static_cast<size_t>(k)] += (1 - t_[j]) * v;
                g[static_cast<size_t>(k) + 1] += t_[j] * v;
            }
        }
        g[0] /= den_[0];
        for (size_t i = 1; i < g.size(); ++i) {
            g[i] = (g[i] - e_[i - 1] * g[i - 1]) / den_[i];
        }
        for (size_t i = g.size() - 1; i-- > 0;) {
            g[i] -= c_[i] * g[i + 1];
        }
    }

    // Sample j as the solved pixels blend it, or -1 when it lies outside the range.
    double Blend(const std::vector<double>& g, int j) const {
        const int k = first_[static_cast<size_t>(j)];
        if (k < 0) {
            return -1.0;
        }
        const double t = t_[static_cast<size_t>(j)];
        return (1 - t) * g[static_cast<size_t>(k)] + t * g[static_cast<size_t>(k) + 1];
    }

    // The solved pixels sample j blends.
    int First(int j) const { return first_[static_cast<size_t>(j)]; }

private:
    int unknowns_;
    std::vector<int> first_;
    std::vector<double> t_;
    std::vector<double> c_;
    std::vector<double> den_;
    std::vector<double> e_;
};

// The fit is judged on the lines' sums of red, green and blue. A step of more than this
// between neighbours is a detail the model must explain; flat runs fit any model.
constexpr int kDetailStep = 6;
// A detail is explained when the solved pixels blend it back within this (three rounded
// channels) and lie within the levels a pixel can have, give or take as much.
constexpr double kExplainedWithin = 4.0;
constexpr double kLevelSlack = 12.0;
constexpr int kFitLines = 16;
// A factor fits when at its best phase at most this share of the details is unexplained, and
// at most this part of the share over all phases.
constexpr double kMaxMisfit = 0.15;
constexpr double kFitRatio = 0.5;

struct LineSamples {
    const PixelBuffer* image;
    bool columns;  // the axis runs along x: a line is a row
    int line;
    int operator()(int j) const {
        const uint8_t* p = columns ? image->scanline(line) + 3 * j : image->scanline(j) + 3 * line;
        return p[0] + p[1] + p[2];
    }
};

// The lines the fit looks at: spread over the picture, those with detail only.
std::vector<int> FitLines(const PixelBuffer& image, bool columns) {
    const int lines = columns ? image.height() : image.width();
    const int extent = columns ? image.width() : image.height();
    std::vector<int> out;
    const int tries = std::min(lines, kFitLines * 4);
    for (int n = 0; n < tries && static_cast<int>(out.size()) < kFitLines; ++n) {
        // Every fourth candidate line first, then the ones between.
        const int slot = (n % 4) * kFitLines + n / 4;
        const int line = static_cast<int>((slot + 0.5) * lines / tries);
        const LineSamples s{&image, columns, std::min(line, lines - 1)};
        int details = 0;
        for (int j = 1; j < extent; ++j) {
            details += std::abs(s(j) - s(j - 1)) > kDetailStep ? 1 : 0;
        }
        if (details >= 8 && std::find(out.begin(), out.end(), s.line) == out.end()) {
            out.push_back(s.line);
        }
    }
    return out;
}

// The share of the lines' details that the blend at this factor and phase leaves unexplained,
// over the better half of the lines: lines through the browser's own toolbar, drawn at the
// screen's pixels, are explained at no phase and would only blur the difference.
double Misfit(const PixelBuffer& image, bool columns, const std::vector<int>& lines,
              double factor, double phase) {
    const int extent = columns ? image.width() : image.height();
    const int game = std::max(1, static_cast<int>(std::floor((extent - phase) / factor)));
    const AxisBlend blend(extent, game, factor, phase);
    std::vector<double> g;
    struct LineFit {
        long long details = 0;
        long long explained = 0;
    };
    std::vector<LineFit> fits;
    for (int line : lines) {
        const LineSamples s{&image, columns, line};
        blend.Solve(s, g);
        LineFit fit;
        for (int j = 1; j + 1 < extent; ++j) {
            const int v = s(j);
            if (std::abs(v - s(j - 1)) <= kDetailStep && std::abs(s(j + 1) - v) <= kDetailStep) {
                continue;
            }
            const int k = blend.First(j);
            if (k < 0) {
                continue;
            }
            ++fit.details;
            const double a = g[static_cast<size_t>(k)];
            const double b = g[static_cast<size_t>(k) + 1];
            const bool in_range = std::min(a, b) >= -kLevelSlack && std::max(a, b) <= 765 + kLevelSlack;
            fit.explained += in_range && std::fabs(blend.Blend(g, j) - v) <= kExplainedWithin ? 1 : 0;
        }
        if (fit.details > 0) {
            fits.push_back(fit);
        }
    }
    // Best explained first: a * d_b > b * d_a compares the shares without dividing.
    std::sort(fits.begin(), fits.end(), [](const LineFit& a, const LineFit& b) {
        return a.explained * b.details > b.explained * a.details;
    });
    long long details = 0;
    long long explained = 0;
    for (size_t i = 0; i < (fits.size() + 1) / 2; ++i) {
        details += fits[i].details;
        explained += fits[i].explained;
    }
    return details == 0 ? 1.0 : 1.0 - static_cast<double>(explained) / static_cast<double>(details);
}

struct AxisFit {
    double phase = 0.0;
    double misfit = 1.0;
    double meanMisfit = 1.0;
};

AxisFit FitAxis(const PixelBuffer& image, bool columns, const std::vector<int>& lines,
                double factor) {
    AxisFit fit;
    if (lines.empty()) {
        return fit;
    }
    // Coarse steps over the whole block, then finer ones around the best.
    const int steps = static_cast<int>(std::ceil(factor * 8));
    const double step = factor / steps;
    double sum = 0.0;
    for (int s = 0; s < steps; ++s) {
        const double m = Misfit(image, columns, lines, factor, s * step);
        sum += m;
        if (m < fit.misfit) {
            fit.misfit = m;
            fit.phase = s * step;
        }
    }
    fit.meanMisfit = sum / steps;
    const double coarse = fit.phase;
    for (int s = -3; s <= 3; ++s) {
        const double phase = std::fmod(coarse + s * step / 4 + factor, factor);
        const double m = Misfit(image, columns, lines, factor, phase);
        if (m < fit.misfit) {
            fit.misfit = m;
            fit.phase = phase;
        }
    }
    return fit;
}

}  // namespace

PixelBuffer UnblendSmoothScale(const PixelBuffer& window, const DisplayScale& scale,
                               int game_width, int game_height) {
    PixelBuffer out(game_width, game_height);
    if (out.empty() || window.empty()) {
        return out;
    }
    const AxisBlend across(window.width(), game_width, scale.factor, scale.phaseX);
    const AxisBlend down(window.height(), game_height, scale.factor, scale.phaseY);
    // Rows first: every window row solved along x, then every game column along y.
    const int nx = across.unknowns();
    std::vector<double> rows(static_cast<size_t>(window.height()) * nx * 3);
    std::vector<double> g;
    for (int y = 0; y < window.height(); ++y) {
        const uint8_t* src = window.scanline(y);
        for (int ch = 0; ch < 3; ++ch) {
            across.Solve([src, ch](int j) { return src[3 * j + ch]; }, g);
            for (int i = 0; i < nx; ++i) {
                rows[(static_cast<size_t>(y) * nx + i) * 3 + ch] = g[static_cast<size_t>(i)];
            }
        }
    }
    for (int x = 0; x < game_width; ++x) {
        for (int ch = 0; ch < 3; ++ch) {
            const size_t column = static_cast<size_t>(x + 1) * 3 + ch;
            down.Solve([&rows, nx, column](int j) { return rows[static_cast<size_t>(j) * nx * 3 + column]; }, g);
            for (int y = 0; y < game_height; ++y) {
                const double v = std::round(g[static_cast<size_t>(y) + 1]);
                out.scanline(y)[3 * x + ch] = static_cast<uint8_t>(std::clamp(v, 0.0, 255.0));
            }
        }
    }
    return out;
}

std::vector<DisplayScale> SmoothScaleCandidates(const PixelBuffer& window, int max_candidates) {
    std::vector<ScaleCandidate> found;
    if (window.empty()) {
        return {};
    }
    const std::vector<int> row_lines = FitLines(window, true);
    const std::vector<int> column_lines = FitLines(window, false);
    for (double factor : UsualScaleFactors()) {
        const AxisFit fx = FitAxis(window, true, row_lines, factor);
        if (fx.misfit > kMaxMisfit || fx.misfit > kFitRatio * fx.meanMisfit) {
            continue;
        }
        const AxisFit fy = FitAxis(window, false, column_lines, factor);
        if (fy.misfit > kMaxMisfit || fy.misfit > kFitRatio * fy.meanMisfit) {
            continue;
        }
        found.push_back({DisplayScale{factor, fx.phase, fy.phase}, 1.0 - (1.0 - fx.misfit) * (1.0 - fy.misfit)});
    }
    return BestScaleCandidates(std::move(found), max_candidates);
}

}  // namespace tresmic
