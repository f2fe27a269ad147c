#include "input/ActionPlayer.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/fake/FakeClock.h"
#include "platform/fake/FakeDesktop.h"
#include "platform/fake/FakeEventLoop.h"
#include "../support/FakeGameScreen.h"
#include "platform/fake/FakeInput.h"

namespace tresmic {
namespace {

using Kind = FakeInput::EventKind;

class ActionPlayerTest : public ::testing::Test {
  protected:
    ActionPlayerTest() {
        // A 640 x 480 window whose outer top-left stands at (50, 60) on the screen.
        screen.window = desktop.AddWindow(50, 60, PixelBuffer(640, 480));
        // The game's buttons for a reference point of (200, 300).
        screen.button_rects = {Rect{245, 272, 301, 298}, Rect{243, 251, 300, 279},
                               Rect{253, 266, 292, 291}, Rect{245, 292, 299, 325},
                               Rect{0, 10, 0, 10},       Rect{0, 10, 0, 10}};
        flags.AutoPlayActive = true;
        settings.PlaySpeed = 6;
        settings.AlwaysPlayAgain = true;
    }

    // Screen points of the presses, translated back into window coordinates.
    std::vector<Point> PressesInWindow() const { return input.PressPoints(Point{50, 60}); }

    FakeClock clock;
    FakeEventLoop loop{clock};
    FakeInput input{{1920, 1080}, &clock};
    FakeDesktop desktop{1920, 1080};
    FakeGameScreen screen;
    MouseClicks clicks{input, clock, loop, desktop, [] { return 3; }};
    SettingsRecord settings;
    PlayFlags flags;
    Point letter_target{-1, -1};
    ActionPlayer player{clicks, screen, settings, flags, [this] { return letter_target; }};
};

TEST_F(ActionPlayerTest, ALetterIsPressedAtItsTargetAndThePointerComesBack) {
    // Letter grid origin (100, 400): the engine's Z lies 300 right and 29 down.
    letter_target = {400, 429};
    input.UserMovesPointer({1200, 700});
    EXPECT_TRUE(player.PlayActions({kPressLetterAction}));
    EXPECT_EQ(input.PressPoints(), (std::vector<Point>{{450, 489}}));
    EXPECT_EQ(input.PointerPosition(), (Point{1200, 700}));
}

TEST_F(ActionPlayerTest, ANegativeLetterTargetIsSkipped) {
    EXPECT_TRUE(player.PlayActions({kPressLetterAction}));
    EXPECT_TRUE(input.log().empty());
}

TEST_F(ActionPlayerTest, AButtonIsPressedInsideItsRectangle) {
    for (int action = 0; action <= 3; ++action) {
        input.ClearLog();
        player.PlayActions({action});
        const Rect r = screen.button_rects[static_cast<size_t>(action)];
        const std::vector<Point> presses = PressesInWindow();
        ASSERT_EQ(presses.size(), 1u) << action;
        EXPECT_GE(presses[0].x, r.left);
        EXPECT_LT(presses[0].x, r.right);
        EXPECT_GE(presses[0].y, r.top);
        EXPECT_LT(presses[0].y, r.bottom);
    }
}

TEST_F(ActionPlayerTest, AtADisplayScaleLettersAndButtonsArePressedWhereTheWindowShowsThem) {
    screen.scale = DisplayScale{1.5, 0.5, 0.25};
    letter_target = {200, 250};
    player.PlayActions({kPressLetterAction});
    EXPECT_EQ(PressesInWindow(), (std::vector<Point>{{301, 376}}));

    input.ClearLog();
    player.PlayActions({kFirstDialogOk});
    const Rect r = screen.scale.ToWindow(screen.button_rects[kFirstDialogOk]);
    const std::vector<Point> presses = PressesInWindow();
    ASSERT_EQ(presses.size(), 1u);
    EXPECT_GE(presses[0].x, r.left);
    EXPECT_LT(presses[0].x, r.right);
    EXPECT_GE(presses[0].y, r.top);
    EXPECT_LT(presses[0].y, r.bottom);
    EXPECT_GT(r.left, screen.button_rects[kFirstDialogOk].right);  // not the unscaled place
}

TEST_F(ActionPlayerTest, AtADisplayScaleNoLetterTargetStillMeansNoPress) {
    // (-1, -1) maps to window pixel (0, 0) at this phase; it must not become a click there.
    screen.scale = DisplayScale{1.5, 0.5, 0.5};
    ASSERT_EQ(screen.scale.ToWindow(Point{-1, -1}), (Point{0, 0}));
    player.PlayActions({kPressLetterAction});
    EXPECT_TRUE(input.log().empty());
}

TEST_F(ActionPlayerTest, ARectangleReachingPastTheWindowEdgeIsSkipped) {
    screen.button_rects[0] = {600, 10, 641, 30};  // the window is 640 wide
    player.PlayActions({0});
    EXPECT_TRUE(input.log().empty());
    screen.button_rects[0] = {600, 10, 640, 30};
    player.PlayActions({0});
    EXPECT_EQ(input.PressPoints().size(), 1u);
}

TEST_F(ActionPlayerTest, CodesThatNameNoButtonAreDropped) {
    // Rectangle 4 is (0, 10, 0, 10), inside the window but no button of the game.
    for (int action : {4, 6, -1, 99}) {
        player.PlayActions({action});
    }
    EXPECT_TRUE(input.log().empty());
}

struct GateCase {
    int action;
    bool always_play_again;
    bool play_hint_once;
    bool foreground;
    bool pressed;
};

class ActionGate : public ActionPlayerTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(ActionGate, DecidesWhetherTheActionIsCarriedOut) {
    const GateCase& c = GetParam();
    settings.AlwaysPlayAgain = c.always_play_again;
    flags.PlayHintOnce = c.play_hint_once;
    screen.foreground = c.foreground;
    letter_target = {100, 100};
    EXPECT_TRUE(player.PlayActions({c.action}));
    EXPECT_EQ(input.PressPoints().size(), c.pressed ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ActionGate,
    ::testing::Values(
        // The game-over button with AlwaysPlayAgain off: only a Play Hint move presses it.
        GateCase{3, false, false, true, false}, GateCase{3, false, true, false, true},
        GateCase{3, true, false, true, true}, GateCase{3, true, false, false, false},
        // Everything else: the game in front, or a Play Hint move.
        GateCase{0, true, true, false, true}, GateCase{0, true, false, false, false},
        GateCase{0, false, false, true, true},
        GateCase{kPressLetterAction, true, false, true, true},
        GateCase{kPressLetterAction, true, false, false, false},
        GateCase{kPressLetterAction, false, true, false, true}));

TEST_F(ActionPlayerTest, NothingIsPressedWhileAutoPlayIsOff) {
    flags.AutoPlayActive = false;
    player.PlayActions({0});
    EXPECT_TRUE(input.log().empty());
}

TEST_F(ActionPlayerTest, NothingIsPressedWhenTheGameIsNotLocated) {
    screen.located = false;
    player.PlayActions({0});
    EXPECT_TRUE(input.log().empty());
}

// With part of the board unreadable and unreachable, a move would be a guess that can lose the
// game: nothing is played until the user moves the window.
TEST_F(ActionPlayerTest, NothingIsPressedWhilePartOfTheGameIsOffTheScreen) {
    screen.off_screen = true;
    letter_target = {400, 429};
    player.PlayActions({0});
    player.PlayActions({kPressLetterAction});
    EXPECT_TRUE(input.log().empty());
    screen.off_screen = false;
    player.PlayActions({0});
    EXPECT_EQ(input.PressPoints().size(), 1u);
}

TEST_F(ActionPlayerTest, NothingIsPressedWhileTheUserHoldsThePrimaryButton) {
    input.UserHoldsButton(MouseButton::Left, true);
    player.PlayActions({0, kPressLetterAction});
    EXPECT_TRUE(input.log().empty());
    // With swapped buttons the primary one is the right.
    input.UserHoldsButton(MouseButton::Left, false);
    input.UserHoldsButton(MouseButton::Right, true);
    input.SetButtonsSwapped(true);
    player.PlayActions({0});
    EXPECT_TRUE(input.log().empty());
}

TEST_F(ActionPlayerTest, AWindowThatClosedGetsNoClick) {
    desktop.CloseWindow(screen.window);
    letter_target = {10, 10};
    EXPECT_TRUE(player.PlayActions({0, kPressLetterAction}));
    EXPECT_TRUE(input.log().empty());
}

TEST_F(ActionPlayerTest, TwoActionsAreSpeedTimes301MsApartWhileMessagesAreHandled) {
    letter_target = {100, 100};
    bool handled = false;
    loop.PostAfter(1000, [&] { handled = true; });
    player.PlayActions({0, kPressLetterAction});
    const auto moves = input.EventsOf(Kind::Move);
    ASSERT_EQ(moves.size(), 4u);  // onto the button, back, onto the letter, back
    EXPECT_EQ(moves[2].tick - moves[1].tick, 1806u);
    EXPECT_TRUE(handled);
}

// The window resized between the read and the click: the page has moved the game, and the
// places read belong to the old layout.
TEST_F(ActionPlayerTest, AWindowResizedSinceTheReadGetsNoClick) {
    letter_target = {100, 100};
    screen.window_resized = true;
    player.PlayActions({kPressLetterAction});
    player.PlayActions({0});
    player.PlayActions({kGameOverButton});
    EXPECT_TRUE(input.PressPoints().empty());
    // Resized during the pause between two actions: the second is dropped.
    screen.window_resized = false;
    loop.PostAfter(500, [&] { screen.window_resized = true; });
    player.PlayActions({0, kPressLetterAction});
    EXPECT_EQ(input.PressPoints().size(), 1u);
}

TEST_F(ActionPlayerTest, StoppingAutoPlayDuringThePauseDropsTheRestOfTheList) {
    letter_target = {100, 100};
    loop.PostAfter(500, [&] { flags.AutoPlayActive = false; });
    player.PlayActions({0, kPressLetterAction});
    EXPECT_EQ(input.PressPoints().size(), 1u);
}

TEST_F(ActionPlayerTest, LosingTheForegroundDuringThePauseDropsTheRestOfTheList) {
    letter_target = {100, 100};
    loop.PostAfter(500, [&] { screen.foreground = false; });
    player.PlayActions({0, kPressLetterAction});
    EXPECT_EQ(input.PressPoints().size(), 1u);
}

}  // namespace
}  // namespace tresmic
