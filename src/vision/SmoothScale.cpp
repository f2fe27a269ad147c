#include "vision/SmoothScale.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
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
        for (int j = 0; j < samples; ++j) {
            if (first_[static_cast<size_t>(j)] >= 0) {
                last_ = j;
                first_sample_ = std::min(first_sample_, j);
            }
        }
    }

    int unknowns() const { return unknowns_; }
    int samples() const { return static_cast<int>(first_.size()); }

    // The solved pixels sample j blends, or -1 when it lies outside the range; and its weight
    // on the second of them.
    int First(int j) const { return first_[static_cast<size_t>(j)]; }
    double Weight(int j) const { return t_[static_cast<size_t>(j)]; }

    // Many lines at once, `lanes` of them side by side: line l's sample j at
    // samples[j * stride + l], its sums and then its solved pixels at g[k * lanes + l]. Every
    // step runs along memory across the lines, however they lie in the picture.
    template <typename T, typename Sample>
    void Solve(const Sample* samples, size_t stride, T* g, size_t lanes) const {
        std::fill(g, g + static_cast<size_t>(unknowns_) * lanes, T{0});
        for (int j = first_sample_; j <= last_; ++j) {
            const auto js = static_cast<size_t>(j);
            const int k = first_[js];
            if (k < 0) {
                continue;
            }
            const T t = static_cast<T>(t_[js]);
            const T u = static_cast<T>(1 - t_[js]);
            const Sample* s = samples + js * stride;
            T* a = g + static_cast<size_t>(k) * lanes;
            T* b = a + lanes;
            for (size_t l = 0; l < lanes; ++l) {
                a[l] += u * static_cast<T>(s[l]);
                b[l] += t * static_cast<T>(s[l]);
            }
        }
        Substitute(g, lanes);
    }

    // The factored equations solved for sums laid out as Solve leaves them. In doubles the
    // same steps as for one line alone; in floats with each division made a product.
    void Substitute(double* g, size_t lanes) const {
        auto row = [g, lanes](int i) { return g + static_cast<size_t>(i) * lanes; };
        for (size_t l = 0; l < lanes; ++l) {
            row(0)[l] /= den_[0];
        }
        for (int i = 1; i < unknowns_; ++i) {
            const double e = e_[static_cast<size_t>(i) - 1];
            const double den = den_[static_cast<size_t>(i)];
            const double* prev = row(i - 1);
            double* cur = row(i);
            for (size_t l = 0; l < lanes; ++l) {
                cur[l] = (cur[l] - e * prev[l]) / den;
            }
        }
        BackSubstitute(g, lanes);
    }

    void Substitute(float* g, size_t lanes) const {
        auto row = [g, lanes](int i) { return g + static_cast<size_t>(i) * lanes; };
        for (size_t l = 0; l < lanes; ++l) {
            row(0)[l] = static_cast<float>(row(0)[l] / den_[0]);
        }
        for (int i = 1; i < unknowns_; ++i) {
            const auto s = static_cast<size_t>(i);
            const float e = static_cast<float>(e_[s - 1]);
            const float inv = static_cast<float>(1.0 / den_[s]);
            const float* prev = row(i - 1);
            float* cur = row(i);
            for (size_t l = 0; l < lanes; ++l) {
                cur[l] = (cur[l] - e * prev[l]) * inv;
            }
        }
        BackSubstitute(g, lanes);
    }

private:
    template <typename T>
    void BackSubstitute(T* g, size_t lanes) const {
        for (int i = unknowns_ - 1; i-- > 0;) {
            const T c = static_cast<T>(c_[static_cast<size_t>(i)]);
            const T* next = g + static_cast<size_t>(i + 1) * lanes;
            T* cur = g + static_cast<size_t>(i) * lanes;
            for (size_t l = 0; l < lanes; ++l) {
                cur[l] -= c * next[l];
            }
        }
    }

    int unknowns_;
    int first_sample_ = std::numeric_limits<int>::max();
    int last_ = -1;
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

// The fit's lines along one axis side by side (see AxisBlend::Solve), with where their details
// lie: the same for every factor and phase tried.
class FitLineSet {
public:
    FitLineSet(const PixelBuffer& image, bool columns, std::vector<int> lines)
        : extent_(columns ? image.width() : image.height()), lines_(std::move(lines)) {
        const size_t n = lines_.size();
        samples_.resize(static_cast<size_t>(extent_) * n);
        details_.resize(n);
        for (size_t l = 0; l < n; ++l) {
            const LineSamples s{&image, columns, lines_[l]};
            for (int j = 0; j < extent_; ++j) {
                samples_[static_cast<size_t>(j) * n + l] = s(j);
            }
            for (int j = 1; j + 1 < extent_; ++j) {
                const int v = at(l, j);
                if (std::abs(v - at(l, j - 1)) > kDetailStep ||
                    std::abs(at(l, j + 1) - v) > kDetailStep) {
                    details_[l].push_back(j);
                }
            }
        }
    }

    int extent() const { return extent_; }
    bool empty() const { return lines_.empty(); }
    size_t lines() const { return lines_.size(); }
    const std::vector<int>& details(size_t l) const { return details_[l]; }
    int at(size_t l, int j) const { return samples_[static_cast<size_t>(j) * lines_.size() + l]; }
    const int* samples() const { return samples_.data(); }

private:
    int extent_;
    std::vector<int> lines_;
    std::vector<int> samples_;
    std::vector<std::vector<int>> details_;
};

// What the blend at one factor and phase makes of each line's details, in the lines' order,
// each line's details in theirs: outside the solved range, unexplained or explained.
enum class Detail : signed char { Outside, Unexplained, Explained };

class DetailJudge {
public:
    explicit DetailJudge(const FitLineSet& set) : set_(set) {}

    // Kept per factor and phase: the fit over stretches tries most of the phases the fit over
    // whole lines tried.
    const std::vector<Detail>& Judge(double factor, double phase) {
        auto [it, fresh] = judged_.try_emplace({factor, phase});
        if (fresh) {
            it->second = Compute(factor, phase);
        }
        return it->second;
    }

private:
    std::vector<Detail> Compute(double factor, double phase) {
        const int extent = set_.extent();
        const int game = std::max(1, static_cast<int>(std::floor((extent - phase) / factor)));
        const AxisBlend blend(extent, game, factor, phase);
        const size_t n = set_.lines();
        g_.resize(static_cast<size_t>(blend.unknowns()) * n);
        blend.Solve(set_.samples(), n, g_.data(), n);
        std::vector<Detail> out;
        for (size_t l = 0; l < n; ++l) {
            for (int j : set_.details(l)) {
                const int k = blend.First(j);
                if (k < 0) {
                    out.push_back(Detail::Outside);
                    continue;
                }
                const double a = g_[static_cast<size_t>(k) * n + l];
                const double b = g_[static_cast<size_t>(k + 1) * n + l];
                const double t = blend.Weight(j);
                const bool in_range =
                    std::min(a, b) >= -kLevelSlack && std::max(a, b) <= 765 + kLevelSlack;
                const bool near = std::fabs((1 - t) * a + t * b - set_.at(l, j)) <= kExplainedWithin;
                out.push_back(in_range && near ? Detail::Explained : Detail::Unexplained);
            }
        }
        return out;
    }

    const FitLineSet& set_;
    std::vector<double> g_;
    std::map<std::pair<double, double>, std::vector<Detail>> judged_;
};

// The share of the lines' details that the blend at this factor and phase leaves unexplained,
// over the better half of the lines' stretches of `stretch` samples: lines through the
// browser's own toolbar, drawn at the screen's pixels, are explained at no phase and would only
// blur the difference. Every column of a window crosses the toolbar: where whole lines fit no
// scale, stretches of this many samples are judged each on its own.
constexpr int kStretch = 64;

double Misfit(const FitLineSet& set, DetailJudge& judge, double factor, double phase,
              int stretch) {
    const std::vector<Detail>& judged = judge.Judge(factor, phase);
    struct LineFit {
        long long details = 0;
        long long explained = 0;
    };
    std::vector<LineFit> fits;
    const size_t stretches = static_cast<size_t>((set.extent() + stretch - 1) / stretch);
    std::vector<LineFit> line_fits(stretches);
    size_t next = 0;
    for (size_t l = 0; l < set.lines(); ++l) {
        std::fill(line_fits.begin(), line_fits.end(), LineFit{});
        for (int j : set.details(l)) {
            const Detail d = judged[next++];
            if (d == Detail::Outside) {
                continue;
            }
            LineFit& fit = line_fits[static_cast<size_t>(j / stretch)];
            ++fit.details;
            fit.explained += d == Detail::Explained ? 1 : 0;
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

AxisFit FitAxis(const FitLineSet& set, DetailJudge& judge, double factor, int stretch) {
    AxisFit fit;
    if (set.empty()) {
        return fit;
    }
    // Coarse steps over the whole block, then finer ones around the best.
    const int steps = static_cast<int>(std::ceil(factor * 8));
    const double step = factor / steps;
    double sum = 0.0;
    for (int s = 0; s < steps; ++s) {
        const double m = Misfit(set, judge, factor, s * step, stretch);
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
        const double m = Misfit(set, judge, factor, phase, stretch);
        if (m < fit.misfit) {
            fit.misfit = m;
            fit.phase = phase;
        }
    }
    return fit;
}

// A game pixel's level from its solved value.
uint8_t Level(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f);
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
    // Down first, a strip of window columns at a time, small enough to stay in the cache
    // through the solve; each strip's solution laid out for the solve across, a block of game
    // rows at a time with the block's rows and channels side by side.
    constexpr int kBlockRows = 8;
    constexpr size_t kLanes = kBlockRows * 3;
    constexpr size_t kStripValues = 96;  // 32 whole pixels
    const auto width = static_cast<size_t>(window.width());
    const size_t row_values = width * 3;
    const size_t blocks = static_cast<size_t>((game_height + kBlockRows - 1) / kBlockRows);
    std::vector<float> turned(blocks * width * kLanes, 0.0f);
    std::vector<float> strip(static_cast<size_t>(down.unknowns()) * kStripValues);
    for (size_t v0 = 0; v0 < row_values; v0 += kStripValues) {
        const size_t values = std::min(kStripValues, row_values - v0);
        down.Solve(window.scanline(0) + v0, row_values, strip.data(), values);
        for (int y = 0; y < game_height; ++y) {
            // The range's first row lies before the game's.
            const float* from = strip.data() + static_cast<size_t>(y + 1) * values;
            float* to = turned.data() + static_cast<size_t>(y / kBlockRows) * width * kLanes +
                        static_cast<size_t>(y % kBlockRows) * 3;
            float* pixel = to + v0 / 3 * kLanes;
            for (size_t v = 0; v < values; v += 3, pixel += kLanes) {
                pixel[0] = from[v];
                pixel[1] = from[v + 1];
                pixel[2] = from[v + 2];
            }
        }
    }
    std::vector<float> solved(static_cast<size_t>(across.unknowns()) * kLanes);
    for (size_t b = 0; b < blocks; ++b) {
        across.Solve(turned.data() + b * width * kLanes, kLanes, solved.data(), kLanes);
        const int y0 = static_cast<int>(b) * kBlockRows;
        for (int r = 0; r < std::min(kBlockRows, game_height - y0); ++r) {
            uint8_t* dst = out.scanline(y0 + r);
            for (int x = 0; x < game_width; ++x) {
                const float* v = solved.data() + static_cast<size_t>(x + 1) * kLanes + 3 * r;
                dst[3 * x] = Level(v[0]);
                dst[3 * x + 1] = Level(v[1]);
                dst[3 * x + 2] = Level(v[2]);
            }
        }
    }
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
        const int row = centre(y, scale.phaseY, window.height());
        if (row < 0) {
            continue;
        }
        const uint8_t* up = window.scanline(row - 1);
        const uint8_t* mid = window.scanline(row);
        const uint8_t* down_row = window.scanline(row + 1);
        uint8_t* dst = out.scanline(y);
        for (int x = 0; x < game_width; ++x) {
            const int column = columns[static_cast<size_t>(x)];
            if (column < 0) {
                continue;
            }
            // The three pixels around the centre in its row are one colour when the first two
            // equal the last two; the rows above and below then only have to equal it.
            const size_t left = 3 * static_cast<size_t>(column - 1);
            const uint8_t* m = mid + left;
            if (std::memcmp(m, m + 3, 6) == 0 && std::memcmp(up + left, m, 9) == 0 &&
                std::memcmp(down_row + left, m, 9) == 0) {
                dst[3 * x] = m[3];
                dst[3 * x + 1] = m[4];
                dst[3 * x + 2] = m[5];
            }
        }
    }
    return out;
}

const PixelBuffer& SmoothSolveCache::Unblend(const PixelBuffer& window, const DisplayScale& scale,
                                             int game_width, int game_height) {
    const bool same = game_width == gameWidth_ && game_height == gameHeight_ &&
                      scale.factor == scale_.factor && scale.phaseX == scale_.phaseX &&
                      scale.phaseY == scale_.phaseY && window == window_;
    if (!same) {
        solved_ = UnblendSmoothScale(window, scale, game_width, game_height);
        window_ = window;
        scale_ = scale;
        gameWidth_ = game_width;
        gameHeight_ = game_height;
        ++solves_;
    }
    return solved_;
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

std::vector<ScaleCandidate> FitSmoothScales(const PixelBuffer& window,
                                            const std::vector<double>& factors) {
    std::vector<ScaleCandidate> found;
    if (window.empty()) {
        return {};
    }
    const FitLineSet rows(window, true, FitLines(window, true));
    const FitLineSet columns(window, false, FitLines(window, false));
    DetailJudge row_judge(rows);
    DetailJudge column_judge(columns);
    // Whole lines first; stretches of lines when no scale fits them whole.
    for (const bool whole : {true, false}) {
        for (double factor : factors) {
            const AxisFit fx =
                FitAxis(rows, row_judge, factor, whole ? window.width() : kStretch);
            if (fx.misfit > kMaxMisfit || fx.misfit > kFitRatio * fx.meanMisfit) {
                continue;
            }
            const AxisFit fy =
                FitAxis(columns, column_judge, factor, whole ? window.height() : kStretch);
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
    return found;
}

std::vector<DisplayScale> SmoothScaleCandidates(const PixelBuffer& window, int max_candidates) {
    return BestScaleCandidates(FitSmoothScales(window, UsualScaleFactors()), max_candidates);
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
