// One monitoring pass of the heartbeat (snapshot of a 1280 x 1024 game window, LocateGameArea,
// ReadBoard) on the fake desktop, located and in each phase of the uncached search, beside the
// floor: a plain copy of a snapshot-sized picture.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include "codec/PngCodec.h"
#include "engine/BoardValues.h"
#include "platform/Platform.h"
#include "platform/fake/FakeClock.h"
#include "platform/fake/FakeDesktop.h"
#include "platform/fake/FakeInput.h"
#include "screen/GameScreen.h"
#include "vision/Capture.h"
#include "vision/ZoomOut.h"

#include "../tests/support/ScaledPicture.h"
#include "LocatedPassFigures.h"

namespace tresmic {
namespace {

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
        board = rig.screen.ReadBoard();
        benchmark::DoNotOptimize(board);
    }
    if (WordPatterns.size() != 4 || rig.screen.searchPhase() != 7) {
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
// at 1x in the same run: scaled_ms, native_ms and their ratio.
bool LocateWithin(Rig& rig, int calls) {
    for (int i = 0; i < calls && !rig.screen.IsGameLocated(); ++i) {
        rig.screen.LocateGameArea();
    }
    return rig.screen.IsGameLocated();
}

// The located pass under the factor (pixelated, or smoothed when smoothed) beside the pass at
// 1x; game: the game pixels that fill the window at the factor, the board in their middle.
// The located pass in a window showing scaled beside the pass at 1x; found: whether the rig
// located the game at the scale meant.
void LocatedPassBeside(benchmark::State& state, const PixelBuffer& scaled,
                       const std::function<bool(const GameScreen&)>& found);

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
    long passes = 0;
    for (auto _ : state) {
        {
            Rig rig(BoardWindow(true));
            if (!LocateWithin(rig, 7)) {
                state.SkipWithError("the board was not located at 1x");
                return;
            }
            const auto start = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(rig.screen.ReadBoard());
            native_ms += std::chrono::duration<double, std::milli>(
                             std::chrono::steady_clock::now() - start).count();
        }
        {
            Rig rig(scaled);
            if (!LocateWithin(rig, 13) || !found(rig.screen)) {
                state.SkipWithError("the board was not located at the scale");
                return;
            }
            const auto start = std::chrono::steady_clock::now();
            const std::string board = rig.screen.ReadBoard();
            scaled_ms += std::chrono::duration<double, std::milli>(
                             std::chrono::steady_clock::now() - start).count();
            if (WordPatterns.size() != 4 || rig.screen.searchPhase() != 7) {
                state.SkipWithError("the pass at the scale did not read the board located");
                return;
            }
        }
        ++passes;
    }
    if (passes == 0) {
        return;
    }
    state.counters["native_ms"] = native_ms / static_cast<double>(passes);
    state.counters["scaled_ms"] = scaled_ms / static_cast<double>(passes);
    state.counters["scaled_to_native"] = scaled_ms / native_ms;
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

// Six passes through a window that shows no marker: every phase searches its whole region.
void BM_SearchPhases(benchmark::State& state) {
    Rig rig(false);
    std::array<double, 7> total_ms{};
    std::array<int, 7> calls{};
    for (auto _ : state) {
        for (int i = 0; i < 6; ++i) {
            const auto start = std::chrono::steady_clock::now();
            const std::string board = rig.screen.ReadBoard();
            const auto end = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(board);
            const auto phase = static_cast<size_t>(rig.screen.searchPhase());
            total_ms[phase] += std::chrono::duration<double, std::milli>(end - start).count();
            ++calls[phase];
        }
    }
    for (size_t p = 1; p <= 6; ++p) {
        state.counters["phase" + std::to_string(p) + "_ms"] =
            calls[p] > 0 ? total_ms[p] / calls[p] : 0.0;
    }
}
BENCHMARK(BM_SearchPhases)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tresmic

BENCHMARK_MAIN();
