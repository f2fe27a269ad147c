// One monitoring pass of the heartbeat (snapshot of a 1280 x 1024 game window, LocateGameArea,
// ReadBoard) on the fake desktop, located and in each phase of the uncached search, beside the
// floor: a plain copy of a snapshot-sized picture.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "codec/PngCodec.h"
#include "engine/BoardValues.h"
#include "platform/Platform.h"
#include "platform/fake/FakeClock.h"
#include "platform/fake/FakeDesktop.h"
#include "platform/fake/FakeInput.h"
#include "screen/GameScreen.h"
#include "vision/Capture.h"
#include "vision/SmoothScale.h"
#include "vision/ZoomOut.h"

#include "../tests/support/ScaledPicture.h"
#include "LocatedPassFigures.h"

namespace tresmic {
namespace {

// The solve as it was before the lines were solved side by side: every window row alone in
// doubles, then the columns a row of the solution at a time, kept here as the peer.
namespace earlier {

class EarlierAxisBlend {
public:
    EarlierAxisBlend(int samples, int game_pixels, double factor, double phase)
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

PixelBuffer UnblendSmoothScale(const PixelBuffer& window, const DisplayScale& scale,
                               int game_width, int game_height) {
    PixelBuffer out(game_width, game_height);
    const EarlierAxisBlend across(window.width(), game_width, scale.factor, scale.phaseX);
    const EarlierAxisBlend down(window.height(), game_height, scale.factor, scale.phaseY);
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
    auto centre = [&scale](int i, double phase, int extent) {
        const int j = static_cast<int>(std::floor(phase + (i + 0.5) * scale.factor));
        return j >= 1 && j + 1 < extent ? j : -1;
    };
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
            const int column = centre(x, scale.phaseX, window.width());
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

}  // namespace earlier


// A stretch of time, on the wall and in the process's CPU: with other builds loading the
// machine, the CPU time is the steadier figure.
struct Span {
    std::chrono::steady_clock::time_point wall = std::chrono::steady_clock::now();
    std::clock_t cpu = std::clock();
    double WallMs() const {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall)
            .count();
    }
    double CpuMs() const {
        return 1000.0 * static_cast<double>(std::clock() - cpu) / CLOCKS_PER_SEC;
    }
};

constexpr int kWindowW = 1280;
constexpr int kWindowH = 1024;

// The practice game's board (an 800 x 600 browser screenshot) in the middle of a larger window.
PixelBuffer BoardWindow(bool with_board_marker) {
    PixelBuffer shot;
    std::string error;
    const std::string path = std::string(TRESMIC_SOURCE_DIR) + "/tests/data/practice/board-rows.png";
    if (!ReadPngFile(path, shot, &error)) {
        std::fprintf(stderr, "cannot read %s: %s\n", path.c_str(), error.c_str());
        std::exit(1);
    }
    if (!with_board_marker) {
        // Paint the marker's corner of the frame over, so that no search finds the game.
        for (int y = 195; y < 215; ++y) {
            for (int x = 735; x < 755; ++x) {
                shot.setPixel(x, y, 0xFFFFFF);
            }
        }
    }
    PixelBuffer window(kWindowW, kWindowH);
    window.fill(0xE8E2DE);
    PastePixels(shot, window, 240, 212);
    return window;
}

struct Rig {
    explicit Rig(bool with_board_marker) : Rig(BoardWindow(with_board_marker)) {}
    explicit Rig(PixelBuffer window) {
        const WindowHandle w = desktop.AddWindow(
            0, 0, std::move(window), FakeWindowTraits{"Hangman - Chromium", "Chrome_WidgetWin_1"});
        desktop.SetForeground(w);
        SetPlatform({&desktop, &desktop});
    }
    ~Rig() { SetPlatform({}); }
    FakeDesktop desktop{kWindowW, kWindowH};
    FakeClock clock;
    FakeInput input{{kWindowW, kWindowH}};
    GameScreen screen{desktop, input, clock};
};

void BM_SnapshotCopyFloor(benchmark::State& state) {
    const PixelBuffer from(kWindowW + 1, kWindowH + 1);
    PixelBuffer to(kWindowW + 1, kWindowH + 1);
    for (auto _ : state) {
        for (int y = 0; y < from.height(); ++y) {
            std::memcpy(to.scanline(y), from.scanline(y), static_cast<size_t>(from.width()) * 3);
        }
        benchmark::DoNotOptimize(to.scanline(0));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SnapshotCopyFloor)->Unit(benchmark::kMillisecond);

void BM_SnapshotOfTheWindow(benchmark::State& state) {
    Rig rig(true);
    const WindowHandle w = rig.desktop.WindowsInZOrder().front();
    for (auto _ : state) {
        benchmark::DoNotOptimize(TakeSnapshot(w));
    }
}
BENCHMARK(BM_SnapshotOfTheWindow)->Unit(benchmark::kMillisecond);

void BM_LocatedPass(benchmark::State& state) {
    Rig rig(true);
    for (int i = 0; i < 7 && !rig.screen.IsGameLocated(); ++i) {
        rig.screen.LocateGameArea();
    }
    if (!rig.screen.IsGameLocated()) {
        state.SkipWithError("the board was not located");
        return;
    }
    std::string board;
    for (auto _ : state) {
        board = rig.screen.ReadBoard().BoardState;
        benchmark::DoNotOptimize(board);
    }
    if (rig.screen.LastRead().WordPatterns.size() != 4 || rig.screen.searchPhase() != 7) {
        state.SkipWithError("the pass did not read the board from the located state");
    }
}
BENCHMARK(BM_LocatedPass)->Unit(benchmark::kMillisecond);

// The located pass on the game area beside its capture alone and the whole-window pass, the
// board unchanged and, in changed_ms, with one pixel of the area's page changed at every pass.
void BM_AreaPass(benchmark::State& state) {
    Rig rig(true);
    const WindowHandle w = rig.desktop.WindowsInZOrder().front();
    PixelBuffer picture = BoardWindow(true);
    bench::LocatedPassFigures(state, rig.desktop, rig.desktop, rig.input, rig.clock, w,
                              [&](int pass) {
                                  // 135 pixels left of the board's reference point (710,
                                  // 641): inside the captured area, read by nothing.
                                  picture.setPixel(575, 641, pass % 2 == 0 ? 0xFFFFFF : 0x000000);
                                  rig.desktop.SetWindowImage(w, picture);
                              });
}
BENCHMARK(BM_AreaPass)->Unit(benchmark::kMillisecond)->Iterations(20);

// The same located pass with the game drawn at a display scale of 150 %, in a window of the
// same size on the screen (so it shows two thirds as many game pixels across), beside the pass
// at 1x in the same run: scaled_ms, native_ms and their ratio, on the wall and in CPU time.
bool LocateWithin(Rig& rig, int calls) {
    for (int i = 0; i < calls && !rig.screen.IsGameLocated(); ++i) {
        rig.screen.LocateGameArea();
    }
    return rig.screen.IsGameLocated();
}

// The located pass in a window showing scaled beside the pass at 1x; found: whether the rig
// located the game at the scale meant. again_ms: the pass after it, on the same pixels.
void LocatedPassBeside(benchmark::State& state, const PixelBuffer& scaled,
                       const std::function<bool(const GameScreen&)>& found);

// The located pass under the factor (pixelated, or smoothed when smoothed) beside the pass at
// 1x; game: the game pixels that fill the window at the factor, the board in their middle.
void LocatedPassBesideNative(benchmark::State& state, double factor, bool smoothed,
                             const Rect& game) {
    const PixelBuffer native = BoardWindow(true);
    const PixelBuffer area = CutArea(native, game.left, game.top, game.right, game.bottom);
    const PixelBuffer scaled = smoothed ? testing::ScaleUpSmoothed(area, factor, 0, 0)
                                        : testing::ScaleUpPixelated(area, factor, 0, 0).image;
    LocatedPassBeside(state, scaled, [factor](const GameScreen& screen) {
        return screen.displayScale().factor == factor;
    });
}

void LocatedPassBeside(benchmark::State& state, const PixelBuffer& scaled,
                       const std::function<bool(const GameScreen&)>& found) {
    double native_ms = 0;
    double scaled_ms = 0;
    double native_cpu_ms = 0;
    double scaled_cpu_ms = 0;
    double again_ms = 0;
    long passes = 0;
    for (auto _ : state) {
        {
            Rig rig(BoardWindow(true));
            if (!LocateWithin(rig, 7)) {
                state.SkipWithError("the board was not located at 1x");
                return;
            }
            const Span span;
            benchmark::DoNotOptimize(rig.screen.ReadBoard().BoardState);
            native_ms += span.WallMs();
            native_cpu_ms += span.CpuMs();
        }
        {
            Rig rig(scaled);
            if (!LocateWithin(rig, 13) || !found(rig.screen)) {
                state.SkipWithError("the board was not located at the scale");
                return;
            }
            const Span span;
            const std::string board = rig.screen.ReadBoard().BoardState;
            scaled_ms += span.WallMs();
            scaled_cpu_ms += span.CpuMs();
            if (rig.screen.LastRead().WordPatterns.size() != 4 || rig.screen.searchPhase() != 7) {
                state.SkipWithError("the pass at the scale did not read the board located");
                return;
            }
            // The next pass, on the same pixels, as most passes of a game are.
            const Span next;
            const std::string again = rig.screen.ReadBoard().BoardState;
            again_ms += next.WallMs();
            if (again != board || rig.screen.LastRead().WordPatterns.size() != 4) {
                state.SkipWithError("the next pass at the scale read another board");
                return;
            }
        }
        ++passes;
    }
    if (passes == 0) {
        return;
    }
    const auto n = static_cast<double>(passes);
    state.counters["native_ms"] = native_ms / n;
    state.counters["scaled_ms"] = scaled_ms / n;
    state.counters["scaled_to_native"] = scaled_ms / native_ms;
    state.counters["native_cpu_ms"] = native_cpu_ms / n;
    state.counters["scaled_cpu_ms"] = scaled_cpu_ms / n;
    state.counters["cpu_scaled_to_native"] = scaled_cpu_ms / native_cpu_ms;
    state.counters["again_ms"] = again_ms / n;
}

void BM_LocatedPassAt150Percent(benchmark::State& state) {
    LocatedPassBesideNative(state, 1.5, false, {200, 180, 1054, 863});
}
BENCHMARK(BM_LocatedPassAt150Percent)->Unit(benchmark::kMillisecond)->Iterations(40);

// The same at 125 % with the canvas smoothed: the area's pixels solved from the blend.
void BM_LocatedPassAt125PercentSmoothed(benchmark::State& state) {
    LocatedPassBesideNative(state, 1.25, true, {115, 112, 1138, 930});
}
BENCHMARK(BM_LocatedPassAt125PercentSmoothed)->Unit(benchmark::kMillisecond)->Iterations(20);

// The same with the page zoomed out to 90 % (a window of 1280 x 1024 at 100 % shown in one of
// 1152 x 922): the area's game pixels gathered from the window pixels that show them, and the
// read passing over the lines no window pixel shows.
void BM_LocatedPassAt90PercentZoom(benchmark::State& state) {
    const PixelBuffer zoomed = ZoomOutPicture(BoardWindow(true), 0.9, 0.25, -0.15);
    LocatedPassBeside(state, zoomed, [](const GameScreen& screen) {
        return screen.zoomOut().factor == 0.9;
    });
}
BENCHMARK(BM_LocatedPassAt90PercentZoom)->Unit(benchmark::kMillisecond)->Iterations(20);

// The solve alone, beside the earlier one on the same pixels: the located pass's area (575 x
// 459 game pixels from 721 x 578 window pixels at 125 %) and the whole window the search
// solves for every smoothed scale it tries, in CPU time. most_levels_apart and values_apart
// (channel values that differ) say how near the two solutions come.
void SolveBesideEarlier(benchmark::State& state, const Rect& game) {
    const PixelBuffer native = BoardWindow(true);
    const PixelBuffer window = testing::ScaleUpSmoothed(
        CutArea(native, 115, 112, 1138, 930), 1.25, 0, 0);
    const DisplayScale scale{1.25, 0, 0};
    const SmoothArea source = SmoothAreaSource(scale, game, window.width(), window.height());
    const PixelBuffer piece = CutArea(window, source.from.left, source.from.top,
                                      source.from.right, source.from.bottom);
    const int w = game.right - game.left + 1;
    const int h = game.bottom - game.top + 1;
    double new_ms = 0;
    double earlier_ms = 0;
    PixelBuffer now;
    PixelBuffer before;
    for (auto _ : state) {
        const Span solve;
        now = UnblendSmoothScale(piece, source.scale, w, h);
        new_ms += solve.CpuMs();
        const Span earlier_solve;
        before = earlier::UnblendSmoothScale(piece, source.scale, w, h);
        earlier_ms += earlier_solve.CpuMs();
    }
    int most = 0;
    long apart = 0;
    for (int y = 0; y < h; ++y) {
        for (int i = 0; i < 3 * w; ++i) {
            const int d = std::abs(now.scanline(y)[i] - before.scanline(y)[i]);
            most = std::max(most, d);
            apart += d > 0 ? 1 : 0;
        }
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["new_cpu_ms"] = new_ms / n;
    state.counters["earlier_cpu_ms"] = earlier_ms / n;
    state.counters["earlier_to_new"] = earlier_ms / new_ms;
    state.counters["most_levels_apart"] = most;
    state.counters["values_apart"] = static_cast<double>(apart);
}

void BM_SmoothedAreaSolve(benchmark::State& state) {
    SolveBesideEarlier(state, {200, 150, 774, 608});
}
BENCHMARK(BM_SmoothedAreaSolve)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_SmoothedWindowSolve(benchmark::State& state) {
    SolveBesideEarlier(state, {0, 0, 1022, 817});
}
BENCHMARK(BM_SmoothedWindowSolve)->Unit(benchmark::kMillisecond)->Iterations(10);

// Six passes through a window that shows no marker: every phase searches its whole region.
void BM_SearchPhases(benchmark::State& state) {
    Rig rig(false);
    std::array<double, 7> total_ms{};
    std::array<double, 7> cpu_ms{};
    std::array<int, 7> calls{};
    for (auto _ : state) {
        for (int i = 0; i < 6; ++i) {
            const Span span;
            const std::string board = rig.screen.ReadBoard().BoardState;
            const double wall = span.WallMs();
            const double cpu = span.CpuMs();
            benchmark::DoNotOptimize(board);
            const auto phase = static_cast<size_t>(rig.screen.searchPhase());
            total_ms[phase] += wall;
            cpu_ms[phase] += cpu;
            ++calls[phase];
        }
    }
    for (size_t p = 1; p <= 6; ++p) {
        state.counters["phase" + std::to_string(p) + "_ms"] =
            calls[p] > 0 ? total_ms[p] / calls[p] : 0.0;
    }
    // The phase that also fits the smoothed scales, in CPU time.
    state.counters["phase6_cpu_ms"] = calls[6] > 0 ? cpu_ms[6] / calls[6] : 0.0;
}
BENCHMARK(BM_SearchPhases)->Unit(benchmark::kMillisecond);

// The worst single heartbeat (LocateGameArea and ReadBoard, as the play controller runs them)
// in each state of the reader on a 1920 x 1080 window, beside one capture of the whole window
// in the same run: located (the page changing under the game), searching (a game shown, not yet
// located), a missed cycle (a page with the game's colours but no marker, changing at every
// beat, so that the other views are tried at every cycle's end) and a page with no game (text and
// white boxes, standing still). Each state's ratio to the capture is printed beside it.
constexpr int kHdW = 1920;
constexpr int kHdH = 1080;

PixelBuffer HdWindow(bool with_board_marker) {
    const PixelBuffer small = BoardWindow(with_board_marker);
    PixelBuffer window(kHdW, kHdH);
    window.fill(0xE8E2DE);
    PastePixels(small, window, 320, 28);
    return window;
}

PixelBuffer TextPage() {
    PixelBuffer page(kHdW, kHdH);
    page.fill(0xFFFFFF);
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    // Lines of dark "text" and a few grey boxes with white insides.
    for (int y = 120; y + 12 < kHdH; y += 22) {
        for (int x = 80; x < kHdW - 80;) {
            const int word = 8 + static_cast<int>(next() % 60);
            for (int dy = 0; dy < 11; ++dy) {
                for (int dx = 0; dx < word && x + dx < kHdW - 80; ++dx) {
                    if (next() % 3 == 0) {
                        page.setPixel(x + dx, y + dy, 0x202020);
                    }
                }
            }
            x += word + 7;
        }
    }
    for (int b = 0; b < 6; ++b) {
        const int left = 100 + b * 300;
        for (int y = 700; y < 900; ++y) {
            for (int x = left; x < left + 240; ++x) {
                const bool edge = y == 700 || y == 899 || x == left || x == left + 239;
                page.setPixel(x, y, edge ? 0xC0C0C0 : 0xFFFFFF);
            }
        }
    }
    return page;
}

// CPU milliseconds of the calling thread alone: a heartbeat's cost on the user-interface
// thread, without the worker's.
double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return 1000.0 * static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e6;
}

struct HdRig {
    explicit HdRig(PixelBuffer window) {
        w = desktop.AddWindow(0, 0, std::move(window),
                              FakeWindowTraits{"Hangman - Chromium", "Chrome_WidgetWin_1"});
        desktop.SetForeground(w);
        SetPlatform({&desktop, &desktop});
        // As the program runs it: the other views on the worker.
        screen.SetViewTriesOnWorker(true);
        screen.SetReadWaitsAfterSearch(true);
    }
    ~HdRig() { SetPlatform({}); }
    // One heartbeat; its CPU milliseconds on this thread. The 500 ms between two heartbeats
    // are long enough for the worker's tries; here the beat waits for them first, outside
    // what is measured.
    double Beat() {
        screen.WaitForViewTrial();
        clock.Advance(500);
        const double start = ThreadCpuMs();
        if (screen.IsGameLocated() || screen.LocateGameArea()) {
            benchmark::DoNotOptimize(screen.ReadBoard().BoardState);
        }
        return ThreadCpuMs() - start;
    }
    FakeDesktop desktop{kHdW, kHdH};
    FakeClock clock;
    FakeInput input{{kHdW, kHdH}};
    GameScreen screen{desktop, input, clock};
    WindowHandle w = kNoWindow;
};

void BM_HeartbeatStates(benchmark::State& state) {
    double capture = 0, located = 0, searching = 0, missed = 0, no_game = 0;
    int captures = 0;
    bool ok = true;
    for (auto _ : state) {
        // The worst beats of the last round: the first pays once for what the process keeps
        // (the templates decoded), as a program that has been running has.
        located = searching = missed = no_game = 0;
        {
            HdRig rig(HdWindow(true));
            for (int i = 0; i < 20; ++i) {
                const double start = ThreadCpuMs();
                benchmark::DoNotOptimize(TakeSnapshot(rig.w));
                capture += ThreadCpuMs() - start;
                ++captures;
            }
            for (int i = 0; i < 7 && !rig.screen.IsGameLocated(); ++i) {
                searching = std::max(searching, rig.Beat());
            }
            if (!rig.screen.IsGameLocated()) {
                state.SkipWithError("the game was not located");
                return;
            }
            PixelBuffer page = HdWindow(true);
            for (int i = 0; i < 20; ++i) {
                page.setPixel(575 + 80, 641 + 56, i % 2 == 0 ? 0xFFFFFF : 0x000000);
                rig.desktop.SetWindowImage(rig.w, page);
                located = std::max(located, rig.Beat());
            }
        }
        {
            HdRig rig(HdWindow(false));
            PixelBuffer page = HdWindow(false);
            for (int i = 0; i < 13; ++i) {
                // A new picture at every beat, enough of it new that the other views are tried
                // again at each cycle's end.
                for (int x = 10; x < 1610; ++x) {
                    page.setPixel(x, 1000, static_cast<Colour>(i) * 0x0F0F0F);
                }
                rig.desktop.SetWindowImage(rig.w, page);
                missed = std::max(missed, rig.Beat());
            }
            if (rig.screen.IsGameLocated() || rig.screen.ViewTries() < 2) {
                state.SkipWithError(("the missed cycles were not tried: " +
                                     std::to_string(rig.screen.ViewTries()) + " tries")
                                        .c_str());
                return;
            }
        }
        {
            HdRig rig(TextPage());
            for (int i = 0; i < 13; ++i) {
                no_game = std::max(no_game, rig.Beat());
            }
            ok = ok && !rig.screen.IsGameLocated();
        }
    }
    if (!ok) {
        state.SkipWithError("a state was not what it should be");
        return;
    }
    const double c = capture / std::max(captures, 1);
    state.counters["capture_ms"] = c;
    state.counters["located_ms"] = located;
    state.counters["searching_ms"] = searching;
    state.counters["missed_ms"] = missed;
    state.counters["nogame_ms"] = no_game;
    state.counters["located_x"] = located / c;
    state.counters["searching_x"] = searching / c;
    state.counters["missed_x"] = missed / c;
    state.counters["nogame_x"] = no_game / c;
}
BENCHMARK(BM_HeartbeatStates)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace tresmic

BENCHMARK_MAIN();
