// What the views for screens a little unlike ours cost on a 1920 x 1080 browser window without
// the game (and the fine pixelated search on one with the game at 105 %): the fine display-scale searches (pixelated and smoothed) and the colour-shift measure that a missed search
// cycle adds, and moving a located frame's colours back, each beside one capture of the whole
// window on the fake desktop in the same run (x_capture: the figure in captures).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "codec/PngCodec.h"
#include "platform/fake/FakeDesktop.h"
#include "screen/ColourCorrectedView.h"
#include "vision/ColourShift.h"
#include "vision/FineScale.h"

namespace tresmic {
namespace {

// The text page captured from Chromium, repeated to fill a 1920 x 1080 window.
const PixelBuffer& NoGameWindow() {
    static const PixelBuffer window = [] {
        PixelBuffer page;
        std::string error;
        ReadPngFile(std::string(TRESMIC_SOURCE_DIR) + "/tests/data/ordinary/text-page.png", page, &error);
        PixelBuffer out(1920, 1080);
        for (int y = 0; y < out.height(); ++y) {
            for (int x = 0; x < out.width(); ++x) {
                out.setPixel(x, y, page.empty() ? 0xFFFFFF : page.pixel(x % page.width(), y % page.height()));
            }
        }
        return out;
    }();
    return window;
}

// One capture of the whole window, in seconds, measured once per run.
double CaptureSeconds() {
    static const double seconds = [] {
        FakeDesktop desktop(1920, 1080);
        desktop.AddWindow(0, 0, NoGameWindow(), FakeWindowTraits{"Page - Chromium", "Chrome_WidgetWin_1"});
        const int reps = 20;
        for (int i = 0; i < 3; ++i) {  // warm: the first copies fault their pages in
            benchmark::DoNotOptimize(desktop.CaptureScreen(Rect{0, 0, 1919, 1079}));
        }
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < reps; ++i) {
            benchmark::DoNotOptimize(desktop.CaptureScreen(Rect{0, 0, 1919, 1079}));
        }
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / reps;
    }();
    return seconds;
}

template <typename Work>
void Measure(benchmark::State& state, Work work) {
    const double capture = CaptureSeconds();
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        work();
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["capture_ms"] = capture * 1e3;
    state.counters["x_capture"] = total / static_cast<double>(state.iterations()) / capture;
}

void BM_WholeWindowCapture(benchmark::State& state) {
    FakeDesktop desktop(1920, 1080);
    desktop.AddWindow(0, 0, NoGameWindow(), FakeWindowTraits{"Page - Chromium", "Chrome_WidgetWin_1"});
    Measure(state, [&] { benchmark::DoNotOptimize(desktop.CaptureScreen(Rect{0, 0, 1919, 1079})); });
}
BENCHMARK(BM_WholeWindowCapture)->Unit(benchmark::kMillisecond);

void BM_FineScaleNoGame(benchmark::State& state) {
    Measure(state, [] { benchmark::DoNotOptimize(FinePixelatedScaleCandidates(NoGameWindow())); });
}
BENCHMARK(BM_FineScaleNoGame)->Unit(benchmark::kMillisecond);

// The practice board drawn pixelated at 105 % with its corner on a pixel's corner, tiled to
// 1920 x 1080: the fine search where a factor fits and its grid is centred on the edges.
const PixelBuffer& GameAt105Window() {
    static const PixelBuffer window = [] {
        PixelBuffer board;
        std::string error;
        ReadPngFile(std::string(TRESMIC_SOURCE_DIR) + "/tests/data/practice/board-rows.png", board,
                    &error);
        PixelBuffer out(1920, 1080);
        for (int y = 0; y < out.height(); ++y) {
            const int sy = static_cast<int>((y + 0.5) / 1.05);
            for (int x = 0; x < out.width(); ++x) {
                const int sx = static_cast<int>((x + 0.5) / 1.05);
                out.setPixel(x, y, board.empty() ? 0xFFFFFF
                                                 : board.pixel(sx % board.width(), sy % board.height()));
            }
        }
        return out;
    }();
    return window;
}

void BM_FineScaleGameAt105(benchmark::State& state) {
    Measure(state, [] { benchmark::DoNotOptimize(FinePixelatedScaleCandidates(GameAt105Window())); });
}
BENCHMARK(BM_FineScaleGameAt105)->Unit(benchmark::kMillisecond);

void BM_FineSmoothScaleNoGame(benchmark::State& state) {
    Measure(state, [] { benchmark::DoNotOptimize(FineSmoothScaleCandidates(NoGameWindow())); });
}
BENCHMARK(BM_FineSmoothScaleNoGame)->Unit(benchmark::kMillisecond);

void BM_ColourShiftMeasureNoGame(benchmark::State& state) {
    WindowSnapshot frame;
    frame.pixels = NoGameWindow();
    Measure(state, [&] { benchmark::DoNotOptimize(MeasureColourShift(frame, Rect{0, 0, 1919, 1079})); });
}
BENCHMARK(BM_ColourShiftMeasureNoGame)->Unit(benchmark::kMillisecond);

void BM_UndoColourShiftWholeWindow(benchmark::State& state) {
    Measure(state, [] { benchmark::DoNotOptimize(UndoColourShift(NoGameWindow(), ChannelOffset{2, -3, 1})); });
}
BENCHMARK(BM_UndoColourShiftWholeWindow)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tresmic

BENCHMARK_MAIN();
