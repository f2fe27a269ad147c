// Browser screens without the game, captured from Chromium (tools/capture-fixtures/
// capture-ordinary), as they are and as a colour profile or a display scale would show them:
// no heartbeat ever locates a game on them. Each heartbeat's time is printed beside one capture
// of the whole window on the same desktop (figures, not limits: the benchmarks judge speed).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <tuple>

#include "ScreenVariants.h"
#include "codec/PngCodec.h"
#include "../support/BrowserOnFakeDesktop.h"
#include "screen/GameScreen.h"

namespace tresmic::testing {
namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

PixelBuffer OrdinaryScreen(const std::string& name) {
    PixelBuffer image;
    std::string error;
    EXPECT_TRUE(ReadPngFile(std::string(TRESMIC_TEST_DATA_DIR) + "/ordinary/" + name + ".png", image,
                            &error))
        << name << ": " << error;
    return image;
}

// Three search cycles and the tries after each.
constexpr int kHeartbeats = 18;

class OrdinaryScreensTest : public ::testing::TestWithParam<std::tuple<const char*, variants::Variant>> {};

TEST_P(OrdinaryScreensTest, NoGameIsEverLocated) {
    const auto& [name, variant] = GetParam();
    PixelBuffer picture = variants::MakeVariant(OrdinaryScreen(name), variant, Rect{});
    ASSERT_FALSE(picture.empty());
    BrowserOnFakeDesktop browser(std::move(picture), "Some page - Chromium", 100);
    const int w = browser.width();
    const int h = browser.height();
    double capture_ms = 0;
    double worst_ms = 0;
    {
        GameScreen screen(browser.desktop, browser.input, browser.clock);
        const auto start_capture = Clock::now();
        const PixelBuffer whole = browser.desktop.CaptureScreen(Rect{0, 0, w - 1, h - 1});
        capture_ms = MsSince(start_capture);
        ASSERT_EQ(whole.width(), w);
        for (int beat = 0; beat < kHeartbeats; ++beat) {
            const auto start = Clock::now();
            const bool located = screen.LocateGameArea();
            worst_ms = std::max(worst_ms, MsSince(start));
            EXPECT_FALSE(located) << "heartbeat " << beat << " at " << screen.origin().x << ","
                                  << screen.origin().y;
            browser.clock.Advance(500);
        }
    }
    std::printf("%s %s: worst heartbeat %.2f ms, whole-window capture %.2f ms (%.1fx)\n", name,
                variant.Name().c_str(), worst_ms, capture_ms, worst_ms / std::max(capture_ms, 1e-3));
    RecordProperty("worst_heartbeat_ms", std::to_string(worst_ms));
}

// The desktop program tries the other views on a worker and takes their answers at later
// heartbeats: what they learnt of the picture (a display scale's blocks) must refuse the
// marker there as it does when they run inside the heartbeat.
class OrdinaryScreensOnWorkerTest : public OrdinaryScreensTest {};

TEST_P(OrdinaryScreensOnWorkerTest, NoGameIsLocatedWithTheTriesOnTheWorker) {
    const auto& [name, variant] = GetParam();
    PixelBuffer picture = variants::MakeVariant(OrdinaryScreen(name), variant, Rect{});
    ASSERT_FALSE(picture.empty());
    BrowserOnFakeDesktop browser(std::move(picture), "Some page - Chromium", 100);
    GameScreen screen(browser.desktop, browser.input, browser.clock);
    screen.SetViewTriesOnWorker(true);
    for (int beat = 0; beat < kHeartbeats; ++beat) {
        EXPECT_FALSE(screen.LocateGameArea())
            << "heartbeat " << beat << " at " << screen.origin().x << "," << screen.origin().y;
        screen.WaitForViewTrial();
        browser.clock.Advance(500);
    }
}

std::vector<variants::Variant> Shows() {
    std::vector<variants::Variant> out(1);  // as captured
    variants::Variant v;
    v.kind = variants::Variant::Kind::Colour;
    v.red = 3;
    v.green = -2;
    v.blue = 4;
    out.push_back(v);
    v = {};
    v.kind = variants::Variant::Kind::Noise;
    v.amplitude = 2;
    out.push_back(v);
    // Near 1 the pixelated search also tries the other phases that fit the edges.
    for (const auto& [factor, scaling] : {std::pair{1.05, variants::Scaling::Pixelated},
                                          std::pair{1.1, variants::Scaling::Pixelated},
                                          std::pair{1.5, variants::Scaling::Pixelated},
                                          std::pair{1.37, variants::Scaling::Pixelated},
                                          std::pair{1.25, variants::Scaling::Smoothed}}) {
        v = {};
        v.kind = variants::Variant::Kind::Scale;
        v.scaling = scaling;
        v.factor = factor;
        out.push_back(v);
    }
    return out;
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<const char*, variants::Variant>>& info) {
    std::string name = std::string(std::get<0>(info.param)) + "_" + std::get<1>(info.param).Name();
    for (char& ch : name) {
        ch = ch == '-' ? '_' : ch;
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Chromium, OrdinaryScreensTest,
                         ::testing::Combine(::testing::Values("new-tab", "file-listing", "text-page",
                                                              "white-boxes"),
                                            ::testing::ValuesIn(Shows())),
                         [](const auto& param_info) { return CaseName(param_info); });

// The scaled views are what the worker decides.
std::vector<variants::Variant> ScaledShows() {
    std::vector<variants::Variant> out;
    for (const variants::Variant& v : Shows()) {
        if (v.kind == variants::Variant::Kind::Scale) {
            out.push_back(v);
        }
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(Chromium, OrdinaryScreensOnWorkerTest,
                         ::testing::Combine(::testing::Values("new-tab", "file-listing", "text-page",
                                                              "white-boxes"),
                                            ::testing::ValuesIn(ScaledShows())),
                         [](const auto& param_info) { return CaseName(param_info); });

}  // namespace
}  // namespace tresmic::testing
