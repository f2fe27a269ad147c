// The practice game's screens drawn at display scales: each is located and read exactly as at
// 1x, and every point the clicks aim at lands on the game pixel it aims at.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "../support/ClickLanding.h"
#include "../support/ScaledPicture.h"
#include "../support/ScreenCaseName.h"
#include "BoardReading.h"
#include "ReaderFixture.h"
#include "engine/BoardValues.h"
#include "platform/Platform.h"
#include "platform/fake/FakeClock.h"
#include "platform/fake/FakeDesktop.h"
#include "platform/fake/FakeInput.h"
#include "screen/GameScreen.h"
#include "vision/Capture.h"

namespace tresmic::testing {
namespace {

struct Scaling {
    double factor;
    double phaseX;
    double phaseY;
};

void PrintTo(const Scaling& s, std::ostream* os) {
    *os << s.factor << " at (" << s.phaseX << ", " << s.phaseY << ")";
}

std::string ScalingName(std::string name, const Scaling& s) {
    name += "_x" + std::to_string(static_cast<int>(s.factor * 100)) + "_" +
            std::to_string(static_cast<int>(s.phaseX * 100)) + "_" +
            std::to_string(static_cast<int>(s.phaseY * 100));
    for (char& ch : name) {
        ch = ch == '-' ? '_' : ch;
    }
    return name;
}

const char* const kScreens[] = {"start",  "start-hover", "dialog1", "dialog2", "board-rows",
                                "board-column", "over-0", "over-1", "over-2",  "over-yellow"};

// The native screen drawn at the scaling is read as at 1x, and every click lands where it aims.
void ExpectReadAsNative(const PixelBuffer& native, const PixelBuffer& scaled,
                        const Scaling& scaling) {
    const Reading expected = Read(native, 6);
    ASSERT_TRUE(expected.located);
    // One cycle of searches at 1x, then the scaled search.
    const Reading got = Read(scaled, 12);
    ASSERT_TRUE(got.located);
    EXPECT_DOUBLE_EQ(got.scale.factor, scaling.factor)
        << "found " << got.scale.factor << " at (" << got.scale.phaseX << ", " << got.scale.phaseY
        << ")";
    ExpectSameBoard(got, expected);
    EXPECT_EQ(got.letterGrid, expected.letterGrid);

    ExpectClicksLandOnTheirGamePixels(got, scaling.factor, scaling.phaseX, scaling.phaseY, false,
                                      BoardMarkerLayout);
}

class ScaledScreensTest
    : public ::testing::TestWithParam<std::tuple<const char*, Scaling>> {};

TEST_P(ScaledScreensTest, ReadsAsAtNativeScale) {
    const auto& [file, scaling] = GetParam();
    const PixelBuffer native = PracticeScreen(file);
    ExpectReadAsNative(
        native, ScaleUpPixelated(native, scaling.factor, scaling.phaseX, scaling.phaseY).image,
        scaling);
}

// The same screens blended as a browser smooths them, rounded to whole levels.
class SmoothedBlendScreensTest
    : public ::testing::TestWithParam<std::tuple<const char*, Scaling>> {};

TEST_P(SmoothedBlendScreensTest, ReadsAsAtNativeScale) {
    const auto& [file, scaling] = GetParam();
    const PixelBuffer native = PracticeScreen(file);
    ExpectReadAsNative(
        native, ScaleUpSmoothed(native, scaling.factor, scaling.phaseX, scaling.phaseY), scaling);
}

INSTANTIATE_TEST_SUITE_P(
    DisplayScales, ScaledScreensTest,
    ::testing::Combine(::testing::ValuesIn(kScreens),
                       ::testing::Values(Scaling{1.25, 0, 0}, Scaling{1.25, 0.6, 1.1},
                                         Scaling{1.5, 0, 0}, Scaling{1.5, 0.75, 1.25},
                                         Scaling{2, 0, 0}, Scaling{2, 1, 0.5},
                                         Scaling{1.75, 0.3, 0}, Scaling{3, 1.5, 2})),
    [](const ::testing::TestParamInfo<std::tuple<const char*, Scaling>>& param_info) {
        return ScalingName(std::get<0>(param_info.param), std::get<1>(param_info.param));
    });

INSTANTIATE_TEST_SUITE_P(
    SmoothedScales, SmoothedBlendScreensTest,
    ::testing::Combine(::testing::ValuesIn(kScreens),
                       ::testing::Values(Scaling{1.25, 0.5, 0.25}, Scaling{1.75, 0.6, 1.2})),
    [](const ::testing::TestParamInfo<std::tuple<const char*, Scaling>>& param_info) {
        return ScalingName(std::get<0>(param_info.param), std::get<1>(param_info.param));
    });

// The desktop's DPI setting names the factor fitted first: right, it is the only one fitted;
// wrong, or near no usual factor, the others are fitted as without it and the game is found
// all the same.
TEST(ScaleHintTest, HintedFactorIsFittedFirstAndAWrongOneCostsOnlyItself) {
    struct Case {
        double factor;
        std::optional<double> hint;
        int fitted;
    };
    const int all = static_cast<int>(UsualScaleFactors().size());
    const Case cases[] = {
        {1.5, std::nullopt, all},
        {1.5, 1.5, 1},
        {1.25, 1.25, 1},
        {4.0 / 3.0, 1.33, 1},  // as a platform rounds it
        {2.0, 2.0, 1},
        {1.5, 2.0, all},       // wrong: its own fit, then the rest
        {1.5, 3.0, all},       // the double of the real factor does not fit
        {3.0, 1.5, all},       // half the real factor fits, but the game is not found under it
        {1.5, 1.0, all},       // a plain screen, the page zoomed
        {1.5, 1.04, all},      // a screen's millimetres: near no factor, no hint
    };
    const PixelBuffer native = PracticeScreen("board-rows");
    for (const Case& c : cases) {
        const Reading got = Read(ScaleUpPixelated(native, c.factor, 0.5, 0).image, 12, c.hint);
        ASSERT_TRUE(got.located) << c.factor << " hinted " << c.hint.value_or(0);
        EXPECT_DOUBLE_EQ(got.scale.factor, c.factor) << "hinted " << c.hint.value_or(0);
        EXPECT_EQ(got.factorsFitted, c.fitted) << c.factor << " hinted " << c.hint.value_or(0);
    }
}

// The scale found stays with the window while the game is found under it, and gives way
// when the page goes back to 1x or to another scale.
TEST(DisplayScaleFollowsThePage, ScaledThenNativeThenScaledAgain) {
    const PixelBuffer board = PracticeScreen("board-rows");
    FakeDesktop desktop(1600, 1200);
    FakeInput input({1600, 1200});
    FakeClock clock;
    const WindowHandle window =
        desktop.AddWindow(0, 0, ScaleUpPixelated(board, 1.5, 0, 0).image,
                          FakeWindowTraits{"Hangman - Chromium", "Chrome_WidgetWin_1"});
    desktop.SetForeground(window);
    SetPlatform({&desktop, &desktop});
    {
        GameScreen screen(desktop, input, clock);
        auto locate_within = [&screen](int calls) {
            for (int i = 0; i < calls; ++i) {
                if (screen.LocateGameArea()) {
                    return i + 1;
                }
            }
            return 0;
        };
        EXPECT_EQ(locate_within(12), 6);  // one cycle at 1x, then the scale
        EXPECT_DOUBLE_EQ(screen.displayScale().factor, 1.5);
        EXPECT_TRUE(screen.LocateGameArea());  // re-confirmed under the kept scale
        EXPECT_EQ(screen.searchPhase(), 7);

        desktop.SetWindowImage(window, board);
        EXPECT_GT(locate_within(14), 0);
        EXPECT_TRUE(screen.displayScale().IsNative());
        EXPECT_EQ(screen.origin(), (Point{470, 429}));

        desktop.SetWindowImage(window, ScaleUpPixelated(board, 2, 1, 1).image);
        EXPECT_GT(locate_within(14), 0);
        EXPECT_DOUBLE_EQ(screen.displayScale().factor, 2);
        EXPECT_EQ(screen.ReadLocatedBoard().BoardState, "......");
        EXPECT_EQ(screen.LastRead().WordPatterns,
                  (std::vector<std::string>{".ua.tz", ".u...", ".o.", ".az."}));
    }
    SetPlatform({});
}

// Once a smoothed game is located, the passes that follow solve the game area alone from the
// screen and read it as the whole window's pixels read.
TEST(SmoothedGameArea, LocatedPassesReadTheBoardFromTheAreaAlone) {
    const PixelBuffer board = PracticeScreen("board-rows");
    FakeDesktop desktop(1200, 900);
    FakeInput input({1200, 900});
    FakeClock clock;
    const WindowHandle window =
        desktop.AddWindow(0, 0, ScaleUpSmoothed(board, 1.25, 0.5, 0.25),
                          FakeWindowTraits{"Hangman - Chromium", "Chrome_WidgetWin_1"});
    desktop.SetForeground(window);
    SetPlatform({&desktop, &desktop});
    {
        GameScreen screen(desktop, input, clock);
        bool located = false;
        for (int i = 0; i < 12 && !located; ++i) {
            located = screen.LocateGameArea();
        }
        ASSERT_TRUE(located);
        EXPECT_DOUBLE_EQ(screen.displayScale().factor, 1.25);
        for (int pass = 0; pass < 2; ++pass) {
            // The second pass is answered from the first, its pixels unchanged: the value
            // handed on holds the words all the same.
            const BoardValues read = screen.ReadBoard();
            EXPECT_EQ(read.BoardState, "......");
            EXPECT_EQ(screen.searchPhase(), 7);
            EXPECT_LT(screen.Frame()->width(), board.width());  // the area, not the window
            EXPECT_EQ(read.WordPatterns,
                      (std::vector<std::string>{".ua.tz", ".u...", ".o.", ".az."}));
        }
        EXPECT_EQ(screen.unchangedReads(), 1);
    }
    SetPlatform({});
}

// Chromium's own pictures at 125 % and 150 % (tools/capture-fixtures with CAPTURE_SCALE),
// cropped to the window's area (30, 140) to (759, 539) at 1x. At these factors every other
// block edge runs through the middle of a screen pixel, and Chromium gives that pixel to one
// block or the other by rounding, not in a fixed pattern.
struct CapturedCase {
    const char* folder;
    double factor;
};

void PrintTo(const CapturedCase& c, std::ostream* os) {
    *os << c.folder;
}

class CapturedScaledScreensTest
    : public ::testing::TestWithParam<std::tuple<const char*, CapturedCase>> {};

TEST_P(CapturedScaledScreensTest, ReadsAsTheSameAreaAtNativeScale) {
    const auto& [file, captured] = GetParam();
    // 20 rows more than the crop: the finder takes no window of 400 rows or fewer.
    const Reading expected = Read(CutArea(PracticeScreen(file), 30, 140, 759, 559), 6);
    ASSERT_TRUE(expected.located);
    const Reading got = Read(PracticeScreen(std::string(captured.folder) + "/" + file), 12);
    ASSERT_TRUE(got.located);
    EXPECT_DOUBLE_EQ(got.scale.factor, captured.factor);
    ExpectSameBoard(got, expected);
}

INSTANTIATE_TEST_SUITE_P(
    ChromiumCaptures, CapturedScaledScreensTest,
    ::testing::Combine(::testing::ValuesIn(kScreens),
                       ::testing::Values(CapturedCase{"x125", 1.25}, CapturedCase{"x150", 1.5})),
    ScreenCaseName<CapturedCase>);

// Chromium's pictures of the canvas scaled with smoothing (CAPTURE_QUERY='&smooth=1'), the same
// crop, stored with their 256 commonest colours. Solved back from the blend, the game's pixels
// miss by a few levels at its edges, up to about 30: every screen is still located and read
// exactly as at 1x. The over-yellow one at 150 % is the fault to keep away: its smoothed button
// border passes the edge marker's tolerance at 1x, and the game was read at a wrong place.
struct SmoothedCase {
    const char* folder;
    double factor;
};

void PrintTo(const SmoothedCase& c, std::ostream* os) {
    *os << c.folder;
}

class SmoothedScreensTest
    : public ::testing::TestWithParam<std::tuple<const char*, SmoothedCase>> {};

TEST_P(SmoothedScreensTest, ReadsAsTheSameAreaAtNativeScale) {
    const auto& [file, smoothed] = GetParam();
    Reading expected = Read(CutArea(PracticeScreen(file), 30, 140, 759, 559), 6);
    ASSERT_TRUE(expected.located);
    // Two of the dialogs were captured from another load of the page, whose word came as a
    // column running under the dialog: the two tiles above its edge are all a read can see.
    const std::string name = std::string(file) + "/" + smoothed.folder;
    if (name == "dialog1/s150" || name == "dialog2/s125") {
        expected.words = {".."};
    }
    const Reading got = Read(PracticeScreen(std::string(smoothed.folder) + "/" + file), 12);
    ASSERT_TRUE(got.located);
    EXPECT_FALSE(got.smoothedSeen);
    EXPECT_DOUBLE_EQ(got.scale.factor, smoothed.factor);
    ExpectSameBoard(got, expected);
}

INSTANTIATE_TEST_SUITE_P(
    ChromiumSmoothed, SmoothedScreensTest,
    ::testing::Combine(::testing::ValuesIn(kScreens),
                       ::testing::Values(SmoothedCase{"s125", 1.25}, SmoothedCase{"s150", 1.5})),
    ScreenCaseName<SmoothedCase>);

}  // namespace
}  // namespace tresmic::testing
