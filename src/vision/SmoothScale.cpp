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

    // The solved pixels sample j blends, or -1; and its weight on the second of them.
    int First(int j) const { return first_[static_cast<size_t>(j)]; }
    double Weight(int j) const { return t_[static_cast<size_t>(j)]; }

    // Solve for many lines at once: g holds, for each of the range's pixels in turn, the
    // samples' weighted sums of `width` lines; on return the solved pixels.
    void SolveRows(std::vector<float>& g, size_t width) const {
        auto row = [&g, width](int i) { return g.data() + static_cast<size_t>(i) * width; };
        for (size_t x = 0; x < width; ++x) {
            row(0)[x] = static_cast<float>(row(0)[x] / den_[0]);
        }
        for (int i = 1; i < unknowns_; ++i) {
            const auto s = static_cast<size_t>(i);
            const float* prev = row(i - 1);
            float* cur = row(i);
            const float e = static_cast<float>(e_[s - 1]);
            const float inv = static_cast<float>(1.0 / den_[s]);
            for (size_t x = 0; x < width; ++x) {
                cur[x] = (cur[x] - e * prev[x]) * inv;
            }
        }
        for (int i = unknowns_ - 1; i-- > 0;) {
            const float c = static_cast<float>(c_[static_cast<size_t>(i)]);
            const float* next = row(i + 1);
            float* cur = row(i);
            for (size_t x = 0; x < width; ++x) {
                cur[x] -= c * next[x];
            }
        }
    }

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
// over the better half of the lines' stretches of `stretch` samples: lines through the
// browser's own toolbar, drawn at the screen's pixels, are explained at no phase and would only
// blur the difference. Every column of a window crosses the toolbar: where whole lines fit no
// scale, stretches of this many samples are judged each on its own.
constexpr int kStretch = 64;

double Misfit(const PixelBuffer& image, bool columns, const std::vector<int>& lines, double factor,
              double phase, int stretch) {
    const int extent = columns ? image.width() : image.height();
    const int game = std::max(1, static_cast<int>(std::floor((extent - phase) / factor)));
    const AxisBlend blend(extent, game, factor, phase);
    std::vector<double> g;
    struct LineFit {
        long long details = 0;
        long long explained = 0;
    };
    std::vector<LineFit> fits;
    const size_t stretches = static_cast<size_t>((extent + stretch - 1) / stretch);
    std::vector<LineFit> line_fits(stretches);
    for (int line : lines) {
        const LineSamples s{&image, columns, line};
        blend.Solve(s, g);
        std::fill(line_fits.begin(), line_fits.end(), LineFit{});
        for (int j = 1; j + 1 < extent; ++j) {
            const int v = s(j);
            if (std::abs(v - s(j - 1)) <= kDetailStep && std::abs(s(j + 1) - v) <= kDetailStep) {
                continue;
            }
            const int k = blend.First(j);
            if (k < 0) {
                continue;
            }
            LineFit& fit = line_fits[static_cast<size_t>(j / stretch)];
            ++fit.details;
            const double a = g[static_cast<size_t>(k)];
            const double b = g[static_cast<size_t>(k) + 1];
            const bool in_range = std::min(a, b) >= -kLevelSlack && std::max(a, b) <= 765 + kLevelSlack;
            fit.explained += in_range && std::fabs(blend.Blend(g, j) - v) <= kExplainedWithin ? 1 : 0;
        }
        for (const LineFit& fit : line_fits) {
            if (fit.details > 0) {
                fits.push_back(fit);
            }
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
                double factor, int stretch) {
    AxisFit fit;
    if (lines.empty()) {
        return fit;
    }
    // Coarse steps over the whole block, then finer ones around the best.
    const int steps = static_cast<int>(std::ceil(factor * 8));
    const double step = factor / steps;
    double sum = 0.0;
    for (int s = 0; s < steps; ++s) {
        const double m = Misfit(image, columns, lines, factor, s * step, stretch);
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
        const double m = Misfit(image, columns, lines, factor, phase, stretch);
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
    // Rows first: every window row solved along x. Then the columns, all at once a whole row of
    // the solution at a time, so that every step runs along memory.
    const size_t row_values = static_cast<size_t>(game_width) * 3;
    std::vector<float> g(static_cast<size_t>(down.unknowns()) * row_values, 0.0f);
    auto solved_row = [&g, row_values](int k) {
        return g.data() + static_cast<size_t>(k) * row_values;
    };
    std::vector<double> line;
    std::vector<float> solved(row_values);
    for (int y = 0; y < window.height(); ++y) {
        const int k = down.First(y);
        if (k < 0) {
            continue;
        }
        const uint8_t* src = window.scanline(y);
        for (int ch = 0; ch < 3; ++ch) {
            across.Solve([src, ch](int j) { return src[3 * j + ch]; }, line);
            for (int x = 0; x < game_width; ++x) {
                solved[static_cast<size_t>(x) * 3 + ch] =
                    static_cast<float>(line[static_cast<size_t>(x) + 1]);
            }
        }
        const float t = static_cast<float>(down.Weight(y));
        float* a = solved_row(k);
        float* b = solved_row(k + 1);
        for (size_t i = 0; i < row_values; ++i) {
            a[i] += (1 - t) * solved[i];
            b[i] += t * solved[i];
        }
    }
    down.SolveRows(g, row_values);
    // Where the window is flat all around a game pixel's centre, every blend there is of that
    // one colour: the pixel takes it exactly, free of the solution's rounding.
    auto centre = [&scale](int i, double phase, int extent) {
        const int j = static_cast<int>(std::floor(phase + (i + 0.5) * scale.factor));
        return j >= 1 && j + 1 < extent ? j : -1;
    };
    std::vector<int> columns(static_cast<size_t>(game_width));
    for (int x = 0; x < game_width; ++x) {
        columns[static_cast<size_t>(x)] = centre(x, scale.phaseX, window.width());
    }
    for (int y = 0; y < game_height; ++y) {
        const float* r = solved_row(y + 1);
        uint8_t* dst = out.scanline(y);
        for (size_t i = 0; i < row_values; ++i) {
            dst[i] = static_cast<uint8_t>(std::clamp(std::round(r[i]), 0.0f, 255.0f));
        }
        const int row = centre(y, scale.phaseY, window.height());
        if (row < 0) {
            continue;
        }
        for (int x = 0; x < game_width; ++x) {
            const int column = columns[static_cast<size_t>(x)];
            if (column < 0) {
                continue;
            }
            const uint8_t* c = window.scanline(row) + 3 * column;
            bool flat = true;
            for (int dy = -1; dy <= 1 && flat; ++dy) {
                const uint8_t* p = window.scanline(row + dy) + 3 * (column - 1);
                for (int k = 0; k < 9; ++k) {
                    flat = flat && p[k] == c[k % 3];
                }
            }
            if (flat) {
                std::copy(c, c + 3, dst + 3 * x);
            }
        }
    }
    return out;
}

SmoothArea SmoothAreaSource(const DisplayScale& scale, const Rect& game, int width, int height) {
    // One game pixel more on each side: the area's edge pixels are solved with their
    // neighbours' light, as in the whole window.
    auto from = [&scale](int first, int last, double phase, int extent, int& lo, int& hi) {
        lo = std::max(0, static_cast<int>(std::floor(phase + (first - 1) * scale.factor)));
        hi = std::min(extent - 1, static_cast<int>(std::ceil(phase + (last + 2) * scale.factor)));
    };
    SmoothArea a;
    from(game.left, game.right, scale.phaseX, width, a.from.left, a.from.right);
    from(game.top, game.bottom, scale.phaseY, height, a.from.top, a.from.bottom);
    a.scale = DisplayScale{scale.factor, scale.phaseX + game.left * scale.factor - a.from.left,
                           scale.phaseY + game.top * scale.factor - a.from.top};
    return a;
}

std::vector<DisplayScale> SmoothScaleCandidates(const PixelBuffer& window, int max_candidates) {
    std::vector<ScaleCandidate> found;
    if (window.empty()) {
        return {};
    }
    const std::vector<int> row_lines = FitLines(window, true);
    const std::vector<int> column_lines = FitLines(window, false);
    // Whole lines first; stretches of lines when no scale fits them whole.
    for (const bool whole : {true, false}) {
        for (double factor : UsualScaleFactors()) {
            const AxisFit fx =
                FitAxis(window, true, row_lines, factor, whole ? window.width() : kStretch);
            if (fx.misfit > kMaxMisfit || fx.misfit > kFitRatio * fx.meanMisfit) {
                continue;
            }
            const AxisFit fy =
                FitAxis(window, false, column_lines, factor, whole ? window.height() : kStretch);
            if (fy.misfit > kMaxMisfit || fy.misfit > kFitRatio * fy.meanMisfit) {
                continue;
            }
            found.push_back({DisplayScale{factor, fx.phase, fy.phase},
                             1.0 - (1.0 - fx.misfit) * (1.0 - fy.misfit)});
        }
        if (!found.empty()) {
            break;
        }
    }
    return BestScaleCandidates(std::move(found), max_candidates);
}

long long FindNearestTemplate(const PixelBuffer& haystack, const PixelBuffer& needle, int tolerance,
                              Point& point) {
    point = Point{-1, -1};
    const int wn = needle.width();
    const int hn = needle.height();
    if (needle.empty() || haystack.empty() || wn > haystack.width() || hn > haystack.height() ||
        tolerance < 0) {
        return -1;
    }
    const size_t bytes = static_cast<size_t>(wn) * 3;
    long long best = -1;
    for (int oy = 0; oy + hn <= haystack.height(); ++oy) {
        for (int ox = 0; ox + wn <= haystack.width(); ++ox) {
            long long sum = 0;
            bool within = true;
            for (int y = 0; y < hn && within; ++y) {
                const uint8_t* h = haystack.scanline(oy + y) + static_cast<size_t>(ox) * 3;
                const uint8_t* n = needle.scanline(y);
                for (size_t i = 0; i < bytes; ++i) {
                    const int d = std::abs(static_cast<int>(h[i]) - n[i]);
                    within = within && d <= tolerance;
                    sum += d;
                }
                within = within && (best < 0 || sum < best);
            }
            if (within) {
                best = sum;
                point = Point{ox + wn / 2, oy + hn / 2};
            }
        }
    }
    return best;
}

}  // namespace tresmic
