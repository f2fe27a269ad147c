// A resize the game window has not repainted yet: its pictures still show the game where it
// stood before the page laid it out anew. Auto-play presses nothing there, and presses the
// game where the repainted picture shows it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../app/ControllerFixture.h"
#include "ReaderFixture.h"
#include "platform/Platform.h"
#include "screen/GameScreen.h"
#include "vision/Capture.h"

namespace tresmic::testing {
namespace {

constexpr Point kWindowTopLeft{100, 50};
// The start button of the practice start screen at (0, 0) of its page.
constexpr Rect kStartButton{105, 371, 161, 397};

PixelBuffer StartPage(int width, int dx) {
    PixelBuffer page(width, 600);
    page.fill(0xFFFFFF);
    PastePixels(PracticeScreen("start"), page, dx, 0);
    return page;
}

class StaleRig : public ControllerRig<GameScreen> {
  public:
    StaleRig() {
        SetPlatform({&desktop, &desktop});
        PlayFastForever(true, {1000, 900});
        engine.think = [](const std::string& board) -> EngineActions {
            for (int i = 0; i < 4; ++i) {
                if (board[static_cast<size_t>(i)] == 'X') {
                    return {i};
                }
            }
            return {};
        };
        game = desktop.AddWindow(kWindowTopLeft.x, kWindowTopLeft.y, StartPage(800, 0),
                                 FakeWindowTraits{"Hangman - Chromium", "Chrome_WidgetWin_1"});
    }
    ~StaleRig() { SetPlatform({}); }

    // Runs until the reader has made that many more passes (or 20 s are up).
    void RunPasses(int passes) {
        const int until = desktop.state_queries() + passes;
        for (int ms = 0; ms < 20000 && desktop.state_queries() < until; ms += 10) {
            Run(10);
        }
    }

    WindowHandle game = kNoWindow;
};

struct StaleCase {
    const char* name;
    // Reader passes after the resize that still capture the old picture: the first one only
    // notices the resize; the heartbeat's search and the step's read share the others.
    int stalePasses;
    // The window says it has a repaint pending while its picture is the old one.
    bool repaintSignalled;
    // ... and keeps saying so after it has repainted (a page that invalidates itself for good).
    bool pendingForGood = false;
};

class StaleLayoutTest : public ::testing::TestWithParam<StaleCase> {};

TEST_P(StaleLayoutTest, NoPressAtTheOldPlaceAndThePressComesWhereTheRepaintShowsTheGame) {
    const StaleCase& c = GetParam();
    StaleRig rig;
    rig.desktop.SetForeground(rig.game);
    rig.controller.Start();
    rig.Run(3000);
    ASSERT_TRUE(rig.screen.IsGameLocated());
    const int old_x = rig.screen.origin().x;

    // Wider: the page centres the game 100 px further right, but the window's pictures still
    // show it at the old place until its program repaints.
    rig.controller.ToggleAutoPlay();
    ASSERT_TRUE(rig.flags.AutoPlayActive);
    ASSERT_TRUE(rig.input.PressPoints().empty());
    rig.desktop.SetWindowImage(rig.game, StartPage(1000, 0));
    rig.desktop.SetRepaintPending(c.repaintSignalled);
    rig.RunPasses(c.stalePasses + 1);  // the pass that sees the resize, then the stale ones
    EXPECT_TRUE(rig.input.PressPoints(kWindowTopLeft).empty())
        << "pressed on a picture taken before the repaint";

    rig.desktop.SetWindowImage(rig.game, StartPage(1000, 100));
    rig.desktop.SetRepaintPending(c.pendingForGood);
    rig.RunPasses(c.pendingForGood ? 14 : 6);
    EXPECT_EQ(rig.screen.origin().x, old_x + 100);
    const std::vector<Point> presses = rig.input.PressPoints(kWindowTopLeft);
    ASSERT_FALSE(presses.empty()) << "no press once the repainted picture showed";
    for (const Point& p : presses) {
        EXPECT_GE(p.x, kStartButton.left + 100);
        EXPECT_LE(p.x, kStartButton.right + 100);
        EXPECT_GE(p.y, kStartButton.top);
        EXPECT_LE(p.y, kStartButton.bottom);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Resized, StaleLayoutTest,
    ::testing::Values(StaleCase{"OneStalePicture", 1, false},
                      StaleCase{"StaleWhileRepaintPending", 4, true},
                      StaleCase{"RepaintPendingForGood", 4, true, true}),
    [](const ::testing::TestParamInfo<StaleCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace tresmic::testing
