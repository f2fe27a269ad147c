// Colour search and text reading as the board reader runs them every heartbeat.
// Peer: OpenCV's inRange (a full pass that marks every matching pixel) with findNonZero or
// countNonZero, on the same image in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "vision/Capture.h"
#include "vision/ColourSearch.h"
#include "vision/GlyphTable.h"
#include "base/PixelBuffer.h"
#include "vision/TextRecog.h"

#if TRESMIC_HAVE_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

namespace {

using namespace tresmic;

// Times the library's colour search and pixel count on a fixed 1280 x 1024 screen, and the reading
// of one drawn letter row, against OpenCV's inRange mask followed by findNonZero or countNonZero
// when OpenCV is built in. Screen builds each of its three test images once and caches it, so
// every benchmark in a run reads the same pixels. After timing, each benchmark checks its last
// result and fails the run through SkipWithError if the answer is wrong. Items processed are
// pixels scanned, or letters read.
constexpr int kWidth = 1280;
constexpr int kHeight = 1024;
constexpr Colour kTile = 0xFAFAFA;  // the word tiles' white

enum Where { kEarly, kLate, kNowhere };

// A screenshot-sized image of pseudo-random colours no channel of which comes within 35 of the
// tile colour, with one tile pixel near the top-left corner, near the bottom-right or nowhere.
const PixelBuffer& Screen(Where where) {
    // Indexed by Where and filled lazily on first request; returning a reference lets every
    // benchmark share one copy for the life of the process.
    static PixelBuffer screens[3];
    PixelBuffer& screen = screens[where];
    if (screen.empty()) {
        screen = PixelBuffer(kWidth, kHeight);
        // The seed is reset for each screen, so all three carry identical noise and differ only in
        // the tile pixel.
        std::uint32_t seed = 12345;
        for (int y = 0; y < kHeight; ++y) {
            uint8_t* row = screen.scanline(y);
            for (int i = 0; i < kWidth * 3; ++i) {
                seed = seed * 1664525u + 1013904223u;
                // The top byte taken modulo 200 keeps every channel in 0..199, at least 51 below
                // the tile's 250, so even tolerance 35 never matches noise.
                row[i] = static_cast<uint8_t>((seed >> 24) % 200);
            }
        }
        // The early pixel sits in the first rows and the late one in the last, so a search that
        // stops at its first match does almost none or almost all of the work.
        if (where == kEarly) {
            screen.setPixel(40, 3, kTile);
        } else if (where == kLate) {
            screen.setPixel(kWidth - 40, kHeight - 3, kTile);
        }
    }
    return screen;
}

void BM_FindColour(benchmark::State& state) {
    const Where where = static_cast<Where>(state.range(0));
    const PixelBuffer& screen = Screen(where);
    // Only 0 selects topmost; any other value selects leftmost.
    const ScanMode scan = state.range(2) == 0 ? kScanTopmost : kScanLeftmost;
    const int tolerance = static_cast<int>(state.range(1));
    Point p;
    for (auto _ : state) {
        const bool found = FindColourInImage(screen, kTile, scan, tolerance, p);
        benchmark::DoNotOptimize(found);
        benchmark::DoNotOptimize(p);
    }
    // Uses the point left by the last timed call, taking a negative x as not found.
    if ((p.x >= 0) != (where != kNowhere)) {
        state.SkipWithError("wrong result");
    }
    // Counting the full image, not the pixels actually visited, keeps throughput comparable
    // between early, late and nowhere runs.
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
// Arguments: where (0 early, 1 late, 2 nowhere), tolerance, scan (0 topmost, 1 leftmost).
BENCHMARK(BM_FindColour)
    ->ArgNames({"where", "tol", "leftmost"})
    ->ArgsProduct({{kEarly, kLate, kNowhere}, {0, 35}, {0}})
    ->Args({kLate, 0, 1})
    ->Args({kLate, 35, 1})
    ->Unit(benchmark::kMicrosecond);

void BM_CountColour(benchmark::State& state) {
    const PixelBuffer& screen = Screen(kLate);
    const int tolerance = static_cast<int>(state.range(0));
    int count = 0;
    for (auto _ : state) {
        count = CountColour(screen, kTile, tolerance);
        benchmark::DoNotOptimize(count);
    }
    // The late screen holds exactly one tile pixel, so both tolerances must count 1.
    if (count != 1) {
        state.SkipWithError("wrong count");
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_CountColour)->ArgName("tol")->Arg(0)->Arg(35)->Unit(benchmark::kMicrosecond);

#if TRESMIC_HAVE_OPENCV
cv::Mat AsMat(const PixelBuffer& image) {
    // Wraps the buffer in place; the stride is passed as the row step so any padding is skipped,
    // and CV_8UC3 matches the three bytes per pixel the rows are filled with.
    return cv::Mat(image.height(), image.width(), CV_8UC3, const_cast<uint8_t*>(image.data()),
                   image.stride());
}

cv::Scalar Bound(int tolerance, int sign) {
    // Clamping keeps limits in 0..255: with tolerance 35 the tile's 250 gives a lower bound of 215
    // and an upper bound of 285, which is cut to 255.
    const auto ch = [&](int v) { return std::clamp(v + sign * tolerance, 0, 255); };
    return cv::Scalar(ch(BlueOf(kTile)), ch(GreenOf(kTile)), ch(RedOf(kTile)));
}

void BM_OpenCV_InRangeFindNonZero(benchmark::State& state) {
    const Where where = static_cast<Where>(state.range(0));
    const cv::Mat screen = AsMat(Screen(where));
    const int tolerance = static_cast<int>(state.range(1));
    cv::Mat mask;
    std::vector<cv::Point> points;
    for (auto _ : state) {
        // inRange marks every pixel, so its cost does not depend on where the tile pixel sits.
        cv::inRange(screen, Bound(tolerance, -1), Bound(tolerance, 1), mask);
        cv::findNonZero(mask, points);
        benchmark::DoNotOptimize(points.data());
    }
    if (points.empty() != (where == kNowhere)) {
        state.SkipWithError("wrong result");
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_OpenCV_InRangeFindNonZero)
    ->ArgNames({"where", "tol"})
    ->ArgsProduct({{kEarly, kLate, kNowhere}, {0, 35}})
    ->Unit(benchmark::kMicrosecond);

void BM_OpenCV_InRangeCountNonZero(benchmark::State& state) {
    const cv::Mat screen = AsMat(Screen(kLate));
    const int tolerance = static_cast<int>(state.range(0));
    cv::Mat mask;
    int count = 0;
    for (auto _ : state) {
        cv::inRange(screen, Bound(tolerance, -1), Bound(tolerance, 1), mask);
        count = cv::countNonZero(mask);
        benchmark::DoNotOptimize(count);
    }
    if (count != 1) {
        state.SkipWithError("wrong count");
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_OpenCV_InRangeCountNonZero)
    ->ArgName("tol")
    ->Arg(0)
    ->Arg(35)
    ->Unit(benchmark::kMicrosecond);
#endif

// One letter-button row of the board: 346 x 26 pixels, 13 letter glyphs on white, as
// ReadLetterRow reads it (tolerance 75, gap 1, tightened).
void BM_ReadTextLetterRow(benchmark::State& state) {
    const std::string letters = "abcdefghijklm";
    PixelBuffer row(346, 26);
    row.fill(0xFFFFFF);
    // Each glyph advances x by DrawGlyph's return plus one pixel, matching the gap of 1 passed to
    // ReadText, while the vertical offset cycles 2, 3, 4.
    int x = 2;
    int i = 0;
    for (const char c : letters) {
        x += DrawGlyph(row, x, 2 + i++ % 3, LetterFont, c) + 1;
    }
    const WindowSnapshot frame = FrameOf(row);
    TextRecog recog;
    std::string text;
    for (auto _ : state) {
        // Init runs inside the timed loop, so its cost is counted in every read.
        recog.Init(1, LetterFont);
        // 345 and 25 are the last column and row of the 346 x 26 buffer.
        text = recog.ReadText(frame, 0, 0, 345, 25, 0x000000, 0xFFFFFF, 75, 1, Tighten::Yes);
        benchmark::DoNotOptimize(text.data());
    }
    if (text != letters) {
        state.SkipWithError(("read '" + text + "'").c_str());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(letters.size()));
}
BENCHMARK(BM_ReadTextLetterRow)->Unit(benchmark::kMicrosecond);

}  // namespace

// Supplies main, which parses benchmark flags and runs every registered benchmark.
BENCHMARK_MAIN();
