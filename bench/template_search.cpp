// FindTemplate on a 1280 x 1024 screen, against OpenCV's matchTemplate (TM_SQDIFF) on the same
// haystack and needles. Prints each figure and, at the end, the ratio OpenCV / ours.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "vision/Capture.h"
#include "vision/TemplateSearch.h"

#if TRESMIC_HAVE_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

namespace tresmic {
namespace {

constexpr int kScreenW = 1280;
constexpr int kScreenH = 1024;

// Something like a browser showing the game: a white page with flat panels, noisy panels
// (photos, anti-aliased art) and small dark marks like text.
PixelBuffer MakeScreen(uint32_t seed) {
    std::mt19937 rng(seed);
    PixelBuffer screen(kScreenW, kScreenH);
    screen.fill(0xFFFFFF);
    const Colour palette[] = {0xF0F0F0, 0x202020, 0x3366CC, 0x0096FF, 0x99CC33, 0xCC3366,
                              0x663399, 0xEEDDCC, 0x336699, 0x808080, 0xC0C0C0, 0x004080};
    for (int i = 0; i < 260; ++i) {
        const int w = 8 + static_cast<int>(rng() % 180);
        const int h = 6 + static_cast<int>(rng() % 120);
        const int x0 = static_cast<int>(rng() % (kScreenW - w));
        const int y0 = static_cast<int>(rng() % (kScreenH - h));
        const Colour c = palette[rng() % 12];
        const bool noisy = rng() % 3 == 0;
        for (int y = y0; y < y0 + h; ++y) {
            for (int x = x0; x < x0 + w; ++x) {
                if (!noisy) {
                    screen.setPixel(x, y, c);
                    continue;
                }
                auto jitter = [&](uint8_t v) {
                    const int j = static_cast<int>(v) + static_cast<int>(rng() % 21) - 10;
                    return static_cast<uint8_t>(j < 0 ? 0 : (j > 255 ? 255 : j));
                };
                screen.setPixel(
                    x, y, MakeColour(jitter(RedOf(c)), jitter(GreenOf(c)), jitter(BlueOf(c))));
            }
        }
    }
    for (int i = 0; i < 40000; ++i) {  // text-like specks
        screen.setPixel(static_cast<int>(rng() % kScreenW), static_cast<int>(rng() % kScreenH),
                        0x101010);
    }
    // Two 40 x 40 patches of random pixels that the needles are cut from, so that each needle
    // occurs exactly once: near the top-left and near the bottom-right.
    for (const Point at : {Point{30, 20}, Point{kScreenW - 90, kScreenH - 80}}) {
        for (int y = at.y; y < at.y + 40; ++y) {
            for (int x = at.x; x < at.x + 40; ++x) {
                screen.setPixel(x, y, rng() & 0xFFFFFF);
            }
        }
    }
    return screen;
}

const PixelBuffer& Screen() {
    static const PixelBuffer screen = MakeScreen(1);
    return screen;
}

enum class Where { kEarly, kLate, kNone };

struct Needle {
    PixelBuffer image;
    Point centre;  // where FindTemplate must report it
};

// Needles cut from the screen; for tolerance 35 every channel is shifted by up to 20, so that
// only a tolerant search finds it. kNone cuts from a different screen.
Needle MakeNeedle(int w, int h, int tolerance, Where where) {
    static const PixelBuffer other = MakeScreen(2);
    const bool early = where == Where::kEarly;
    // Inside the random patches of MakeScreen.
    const int x = early ? 40 : kScreenW - w - 50;
    const int y = early ? 30 : kScreenH - h - 40;
    Needle needle;
    needle.image = CutArea(where == Where::kNone ? other : Screen(), x, y, x + w - 1, y + h - 1);
    if (tolerance > 0) {
        std::mt19937 rng(static_cast<uint32_t>(w * 31 + h));
        for (int ny = 0; ny < h; ++ny) {
            uint8_t* row = needle.image.scanline(ny);
            for (int i = 0; i < w * 3; ++i) {
                const int v = row[i] + static_cast<int>(rng() % 41) - 20;
                row[i] = static_cast<uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v));
            }
        }
    }
    needle.centre = where == Where::kNone ? Point{} : Point{x + w / 2, y + h / 2};
    return needle;
}

struct Size {
    int w, h;
};
constexpr Size kSizes[] = {{7, 25}, {15, 15}, {29, 13}, {21, 13}};

std::string CaseName(Size s, int tolerance, Where where) {
    const char* where_name = where == Where::kEarly  ? "early"
                             : where == Where::kLate ? "late"
                                                     : "none";
    return std::to_string(s.w) + "x" + std::to_string(s.h) + "/t" + std::to_string(tolerance) +
           "/" + where_name;
}

void RunOurs(benchmark::State& state, Size s, int tolerance, Where where) {
    const Needle needle = MakeNeedle(s.w, s.h, tolerance, where);
    Point point;
    const bool found = FindTemplate(Screen(), needle.image, tolerance, point);
    if (found != (where != Where::kNone) || point != needle.centre) {
        state.SkipWithError("FindTemplate reported the wrong place");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(FindTemplate(Screen(), needle.image, tolerance, point));
        benchmark::DoNotOptimize(point);
    }
}

#if TRESMIC_HAVE_OPENCV
void RunOpenCv(benchmark::State& state, Size s, int tolerance, Where where) {
    const Needle needle = MakeNeedle(s.w, s.h, tolerance, where);
    const PixelBuffer& screen = Screen();
    // Both wrap the pixel rows without copying: same bytes, same layout.
    const cv::Mat haystack(screen.height(), screen.width(), CV_8UC3,
                           const_cast<uint8_t*>(screen.data()), screen.stride());
    const cv::Mat templ(needle.image.height(), needle.image.width(), CV_8UC3,
                        const_cast<uint8_t*>(needle.image.data()), needle.image.stride());
    // TM_SQDIFF has no per-channel bound; this accepts what a tolerance search could accept.
    const double limit = static_cast<double>(s.w) * s.h * 3 * tolerance * tolerance + 0.5;
    cv::Mat result;
    for (auto _ : state) {
        cv::matchTemplate(haystack, templ, result, cv::TM_SQDIFF);
        double best = 0;
        cv::Point at;
        cv::minMaxLoc(result, &best, nullptr, &at, nullptr);
        const bool found = best <= limit;
        benchmark::DoNotOptimize(found);
        benchmark::DoNotOptimize(at);
    }
}
#endif

// Keeps each run's time per iteration to print the ratios after the console table.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (!run.error_occurred) {
                // CPU time: both sides run on one thread, and the machine may be shared.
                us_[run.benchmark_name()] = run.GetAdjustedCPUTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void PrintRatios() const {
        std::printf("\nCPU time per search, and OpenCV's time over ours\n");
        std::printf("%-22s %14s %14s %10s\n", "case", "ours (us)", "OpenCV (us)", "ratio");
        for (const auto& [name, ours] : us_) {
            if (name.rfind("FindTemplate/", 0) != 0) {
                continue;
            }
            const std::string key = name.substr(std::string("FindTemplate/").size());
            const auto peer = us_.find("OpenCV_SQDIFF/" + key);
            if (peer == us_.end()) {
                std::printf("%-22s %14.1f %14s %10s\n", key.c_str(), ours, "-", "-");
            } else {
                std::printf("%-22s %14.1f %14.1f %9.1fx\n", key.c_str(), ours, peer->second,
                            peer->second / ours);
            }
        }
    }

  private:
    std::map<std::string, double> us_;  // by benchmark name; every case is in microseconds
};

void RegisterAll() {
#if TRESMIC_HAVE_OPENCV
    cv::setNumThreads(1);  // one core each: FindTemplate is single-threaded
#endif
    for (const Size s : kSizes) {
        for (const int tolerance : {0, 35}) {
            for (const Where where : {Where::kEarly, Where::kLate, Where::kNone}) {
                const std::string name = CaseName(s, tolerance, where);
                benchmark::RegisterBenchmark(("FindTemplate/" + name).c_str(), RunOurs, s,
                                             tolerance, where)
                    ->Unit(benchmark::kMicrosecond);
#if TRESMIC_HAVE_OPENCV
                benchmark::RegisterBenchmark(("OpenCV_SQDIFF/" + name).c_str(), RunOpenCv, s,
                                             tolerance, where)
                    ->Unit(benchmark::kMicrosecond);
#endif
            }
        }
    }
}

}  // namespace
}  // namespace tresmic

int main(int argc, char** argv) {
    tresmic::RegisterAll();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    tresmic::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
