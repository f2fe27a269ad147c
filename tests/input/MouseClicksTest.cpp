#include "input/MouseClicks.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/fake/FakeClock.h"
#include "platform/fake/FakeDesktop.h"
#include "platform/fake/FakeEventLoop.h"
#include "platform/fake/FakeInput.h"

namespace tresmic {
namespace {

using Kind = FakeInput::EventKind;

class MouseClicksTest : public ::testing::Test {
  protected:
    // The scripted pseudo-random numbers, used in turn and then repeated.
    int NextRandom() {
        const int r = randoms[next_random % randoms.size()];
        ++next_random;
        return r;
    }

    FakeClock clock;
    FakeEventLoop loop{clock};
    FakeInput input{{1920, 1080}, &clock};
    FakeDesktop desktop{1920, 1080};
    // An 800 x 600 window whose outer top-left stands at (200, 100).
    WindowHandle game = desktop.AddWindow(200, 100, PixelBuffer(800, 600));
    std::vector<int> randoms{0};
    size_t next_random = 0;
    MouseClicks clicks{input, clock, loop, desktop, [this] { return NextRandom(); }};
};

struct NormalisedCase {
    int pixel;
    int extent;
    int expected;
};

class NormalisedCoordinate : public ::testing::TestWithParam<NormalisedCase> {};

TEST_P(NormalisedCoordinate, TruncatesTheScaledPixel) {
    const NormalisedCase& c = GetParam();
    EXPECT_EQ(NormalisedPointerCoordinate(c.pixel, c.extent), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, NormalisedCoordinate,
                         ::testing::Values(NormalisedCase{959, 1920, 32750},
                                           NormalisedCase{539, 1080, 32737},
                                           NormalisedCase{1919, 1920, 65535},
                                           NormalisedCase{1079, 1080, 65535},
                                           NormalisedCase{0, 1920, 0},
                                           // A one-pixel screen has no scale to divide by.
                                           NormalisedCase{3, 1, 0}, NormalisedCase{3, 0, 0},
                                           // Far off every screen: saturates, no overflow.
                                           NormalisedCase{2'000'000'000, 2, 2147483647}));

TEST_F(MouseClicksTest, MoveMouseAbsoluteSendsTheNormalisedPoint) {
    clicks.MoveMouseAbsolute({959, 539});
    ASSERT_EQ(input.log().size(), 1u);
    EXPECT_EQ(input.log()[0].kind, Kind::Move);
    EXPECT_EQ(input.log()[0].normalised, (Point{32750, 32737}));
    EXPECT_EQ(input.PointerPosition(), (Point{959, 539}));
}

TEST_F(MouseClicksTest, WindowPointToScreenAddsTheOuterTopLeft) {
    EXPECT_EQ(clicks.WindowPointToScreen(game, {400, 429}), (Point{600, 529}));
}

struct InsideCase {
    Point point;
    bool inside;
};

class PointInWindow : public MouseClicksTest, public ::testing::WithParamInterface<InsideCase> {};

TEST_P(PointInWindow, CountsTheLastColumnAndRowAsInside) {
    // The window is 800 x 600: W = 800, H = 600.
    EXPECT_EQ(clicks.IsPointInWindow(game, GetParam().point), GetParam().inside);
}

INSTANTIATE_TEST_SUITE_P(Cases, PointInWindow,
                         ::testing::Values(InsideCase{{0, 0}, true}, InsideCase{{800, 600}, true},
                                           InsideCase{{801, 0}, false}, InsideCase{{-1, 0}, false},
                                           InsideCase{{0, 601}, false},
                                           InsideCase{{0, -1}, false}));

TEST_F(MouseClicksTest, NoPointIsInAWindowThatClosed) {
    desktop.CloseWindow(game);
    EXPECT_FALSE(clicks.IsPointInWindow(game, {0, 0}));
}

TEST_F(MouseClicksTest, ClickInRectHitsARandomPointLeavingOutTheLastColumnAndRow) {
    randoms = {1000, 7, 0};
    ASSERT_TRUE(clicks.ClickInRect(game, {45, 30, 101, 56}, MouseButton::Left, RestorePointer::No,
                                   ClickCount::Single, 0, 0));
    // 1000 mod 56 = 48, 7 mod 26 = 7.
    EXPECT_EQ(input.PressPoints(), (std::vector<Point>{{200 + 45 + 48, 100 + 30 + 7}}));
}

TEST_F(MouseClicksTest, ATwoPixelRectangleAlwaysYieldsItsTopLeft) {
    for (int r : {0, 1, 12345, 2147483647}) {
        randoms = {r};
        input.ClearLog();
        clicks.ClickInRect(game, {10, 20, 11, 21}, MouseButton::Left, RestorePointer::No,
                           ClickCount::Single, 0, 0);
        EXPECT_EQ(input.PressPoints(), (std::vector<Point>{{210, 120}})) << r;
    }
}

TEST_F(MouseClicksTest, AnEmptyRectangleIsHitOnItsCornerInsteadOfDividingByZero) {
    randoms = {77};
    ASSERT_TRUE(clicks.ClickInRect(game, {0, 10, 0, 10}, MouseButton::Left, RestorePointer::No,
                                   ClickCount::Single, 0, 0));
    EXPECT_EQ(input.PressPoints(), (std::vector<Point>{{200, 110}}));
}

TEST_F(MouseClicksTest, AClickIsMoveDownUpAndTheDownLastsEightToFifteenMs) {
    for (int r = 0; r < 16; ++r) {
        randoms = {r};
        input.ClearLog();
        clicks.ClickPoint(game, {5, 5}, MouseButton::Left, RestorePointer::No, ClickCount::Single,
                          0, 0);
        const auto& log = input.log();
        ASSERT_EQ(log.size(), 3u);
        EXPECT_EQ(log[0].kind, Kind::Move);
        EXPECT_EQ(log[1].kind, Kind::ButtonDown);
        EXPECT_EQ(log[2].kind, Kind::ButtonUp);
        EXPECT_EQ(log[2].tick - log[1].tick, 8u + static_cast<unsigned>(r % 8)) << r;
    }
}

TEST_F(MouseClicksTest, TheSettleDelayPassesBetweenTheMoveAndThePress) {
    clicks.ClickPoint(game, {5, 5}, MouseButton::Left, RestorePointer::No, ClickCount::Single, 0,
                      40);
    EXPECT_EQ(input.log()[1].tick - input.log()[0].tick, 40u);
}

// The fake clock, with something that happens while a click sleeps: the user moving the window.
class EventfulClock : public Clock {
  public:
    explicit EventfulClock(FakeClock& clock) : clock_(clock) {}
    std::uint32_t TickCount() const override { return clock_.TickCount(); }
    std::int64_t LocalTimeMs() const override { return clock_.LocalTimeMs(); }
    void Sleep(std::uint32_t duration_ms) override {
        clock_.Sleep(duration_ms);
        if (during_sleep) {
            during_sleep();
        }
    }
    std::function<void()> during_sleep;

  private:
    FakeClock& clock_;
};

class MovedWhileSettling : public MouseClicksTest {
  protected:
    EventfulClock eventful{clock};
    MouseClicks moving_clicks{input, eventful, loop, desktop, [] { return 0; }};
};

TEST_F(MovedWhileSettling, ThePressFollowsTheWindowToItsNewPlace) {
    int sleeps = 0;
    eventful.during_sleep = [&] {
        if (++sleeps == 1) {
            desktop.MoveWindow(game, 320, 190);
        }
    };
    ASSERT_TRUE(moving_clicks.ClickPoint(game, {50, 60}, MouseButton::Left, RestorePointer::No,
                                         ClickCount::Single, 0, 40));
    EXPECT_EQ(input.PressPoints(), (std::vector<Point>{{370, 250}}));
}

TEST_F(MovedWhileSettling, AWindowThatKeepsMovingOrClosesIsNotPressedAndThePointerGoesBack) {
    for (const bool closes : {false, true}) {
        input.ClearLog();
        WindowHandle w = desktop.AddWindow(200, 100, PixelBuffer(800, 600));
        int left = 200;
        eventful.during_sleep = [&] {
            if (closes) {
                desktop.CloseWindow(w);
            } else {
                desktop.MoveWindow(w, left += 7, 100);
            }
        };
        input.SetPointerPosition({5, 6});
        EXPECT_FALSE(moving_clicks.ClickPoint(w, {50, 60}, MouseButton::Left, RestorePointer::Yes,
                                              ClickCount::Single, 0, 40))
            << closes;
        EXPECT_TRUE(input.PressPoints().empty()) << closes;
        EXPECT_EQ(input.PointerPosition(), (Point{5, 6})) << closes;
        eventful.during_sleep = nullptr;
        desktop.CloseWindow(w);
    }
}

// A game lays itself out anew when resized, often with its corner where it was (the practice
// game centres its canvas): a point worked out before the resize is on something else after
// it. Under Windows a resize another program asked for takes effect once the game's thread
// handles it, and it handles it before input queued meanwhile; so the press first waits for
// the window to catch up, then checks its size, and presses only on the layout it was
// decided on.
TEST_F(MovedWhileSettling, APressIsSentOnlyOnTheLayoutItWasDecidedOn) {
    enum class Change { None, ResizedWhileSettling, ResizedOnCatchUp, MovedOnCatchUp, Busy };
    struct Case {
        Change change;
        bool pressed;
    };
    for (const Case c : {Case{Change::None, true}, Case{Change::ResizedWhileSettling, false},
                         Case{Change::ResizedOnCatchUp, false}, Case{Change::MovedOnCatchUp, false},
                         Case{Change::Busy, false}}) {
        SCOPED_TRACE(static_cast<int>(c.change));
        input.ClearLog();
        const WindowHandle w = desktop.AddWindow(200, 100, PixelBuffer(800, 600));
        input.SetPointerPosition({5, 6});
        eventful.during_sleep = [&] {
            if (c.change == Change::ResizedWhileSettling) {
                desktop.SetWindowImage(w, PixelBuffer(700, 600));
            }
        };
        size_t events_before_catch_up = 0;
        int catch_ups = 0;
        desktop.SetCatchUp([&](WindowHandle asked, std::uint32_t) {
            EXPECT_EQ(asked, w);
            ++catch_ups;
            events_before_catch_up = input.log().size();
            if (c.change == Change::ResizedOnCatchUp) {
                desktop.SetWindowImage(w, PixelBuffer(800, 540));
            } else if (c.change == Change::MovedOnCatchUp) {
                desktop.MoveWindow(w, 260, 100);
            }
            return c.change != Change::Busy;
        });
        EXPECT_EQ(moving_clicks.ClickPoint(w, {50, 60}, MouseButton::Left, RestorePointer::Yes,
                                           ClickCount::Single, 0, 40),
                  c.pressed);
        desktop.SetCatchUp({});
        eventful.during_sleep = nullptr;
        const std::vector<Point> presses =
            c.pressed ? std::vector<Point>{{250, 160}} : std::vector<Point>{};
        EXPECT_EQ(input.PressPoints(), presses);
        EXPECT_EQ(input.PointerPosition(), (Point{5, 6}));
        if (c.change != Change::ResizedWhileSettling) {
            // Asked once, as late as it can be: after the pointer stands on the target, before
            // any button event.
            EXPECT_EQ(catch_ups, 1);
            ASSERT_GE(events_before_catch_up, 1u);
            EXPECT_TRUE(input.EventsOf(Kind::ButtonDown).empty() ||
                        input.log()[events_before_catch_up].kind == Kind::ButtonDown);
            EXPECT_EQ(input.log()[events_before_catch_up - 1].kind, Kind::Move);
        }
        desktop.CloseWindow(w);
    }
}

TEST_F(MouseClicksTest, ADoubleClickPressesTwiceTenMsApart) {
    randoms = {0};
    clicks.ClickPoint(game, {5, 5}, MouseButton::Left, RestorePointer::No, ClickCount::Double, 0,
                      0);
    const auto downs = input.EventsOf(Kind::ButtonDown);
    const auto ups = input.EventsOf(Kind::ButtonUp);
    ASSERT_EQ(downs.size(), 2u);
    ASSERT_EQ(ups.size(), 2u);
    EXPECT_EQ(downs[1].tick - ups[0].tick, 10u);
}

struct SwapCase {
    bool swapped;
    MouseButton logical;
    MouseButton sent;
};

class SwappedButtons : public MouseClicksTest, public ::testing::WithParamInterface<SwapCase> {};

TEST_P(SwappedButtons, ExchangeLeftAndRightButNeverMiddle) {
    input.SetButtonsSwapped(GetParam().swapped);
    clicks.ClickPoint(game, {5, 5}, GetParam().logical, RestorePointer::No, ClickCount::Single, 0,
                      0);
    const auto downs = input.EventsOf(Kind::ButtonDown);
    const auto ups = input.EventsOf(Kind::ButtonUp);
    ASSERT_EQ(downs.size(), 1u);
    ASSERT_EQ(ups.size(), 1u);
    EXPECT_EQ(downs[0].button, GetParam().sent);
    EXPECT_EQ(ups[0].button, GetParam().sent);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SwappedButtons,
    ::testing::Values(SwapCase{false, MouseButton::Left, MouseButton::Left},
                      SwapCase{false, MouseButton::Right, MouseButton::Right},
                      SwapCase{false, MouseButton::Middle, MouseButton::Middle},
                      SwapCase{true, MouseButton::Left, MouseButton::Right},
                      SwapCase{true, MouseButton::Right, MouseButton::Left},
                      SwapCase{true, MouseButton::Middle, MouseButton::Middle}));

TEST_F(MouseClicksTest, RestoringPutsThePointerBackAfterTheRestoreDelay) {
    input.UserMovesPointer({1500, 900});
    clicks.ClickPoint(game, {400, 429}, MouseButton::Left, RestorePointer::Yes, ClickCount::Single,
                      20, 0);
    EXPECT_EQ(input.PressPoints(), (std::vector<Point>{{600, 529}}));
    EXPECT_EQ(input.PointerPosition(), (Point{1500, 900}));
    const auto& log = input.log();
    ASSERT_EQ(log.back().kind, Kind::Move);
    EXPECT_EQ(log.back().tick - log[log.size() - 2].tick, 20u);
}

// The button events press wherever the pointer stands. Under load the pointer may not stand on
// the target yet when the press would go (the move not taken yet, or put back by a late report
// of the last click's restore): the move is sent again until it does, for a while; a pointer
// that never arrives is not pressed and goes back to where the user left it.
TEST_F(MouseClicksTest, ThePressWaitsForThePointerToStandOnTheTarget) {
    struct Case {
        int moves_undone;  // moves to the target that leave the pointer where it was
        bool pressed;
    };
    for (const Case c : {Case{0, true}, Case{1, true}, Case{3, true}, Case{1000, false}}) {
        SCOPED_TRACE(c.moves_undone);
        input.ClearLog();
        input.UserMovesPointer({1500, 900});
        int undone = 0;
        input.SetListener([&](const FakeInput::Event& e) {
            if (e.kind == Kind::Move && e.screen == Point{600, 529} && undone < c.moves_undone) {
                ++undone;
                input.UserMovesPointer({1500, 900});
            }
        });
        EXPECT_EQ(clicks.ClickPoint(game, {400, 429}, MouseButton::Left, RestorePointer::Yes,
                                    ClickCount::Single, 20, 0),
                  c.pressed);
        input.SetListener({});
        const std::vector<Point> presses =
            c.pressed ? std::vector<Point>{{600, 529}} : std::vector<Point>{};
        EXPECT_EQ(input.PressPoints(), presses);
        EXPECT_EQ(input.PointerPosition(), (Point{1500, 900}));
    }
}

TEST_F(MouseClicksTest, WithoutRestoreThePointerStaysOnTheTarget) {
    input.UserMovesPointer({1500, 900});
    clicks.ClickPoint(game, {400, 429}, MouseButton::Left, RestorePointer::No, ClickCount::Single,
                      20, 0);
    EXPECT_EQ(input.PointerPosition(), (Point{600, 529}));
}

TEST_F(MouseClicksTest, NothingIsSentToAWindowThatClosed) {
    desktop.CloseWindow(game);
    EXPECT_FALSE(clicks.ClickPoint(game, {5, 5}, MouseButton::Left, RestorePointer::Yes,
                                   ClickCount::Single, 0, 0));
    EXPECT_FALSE(clicks.ClickInRect(game, {10, 20, 30, 40}, MouseButton::Left, RestorePointer::Yes,
                                    ClickCount::Single, 0, 0));
    EXPECT_TRUE(input.log().empty());
}

struct ScreenEdgeCase {
    Point window_point;  // in the window at (200, 100) on the 1920 x 1080 screen
    bool sent;
};

class ScreenEdge : public MouseClicksTest, public ::testing::WithParamInterface<ScreenEdgeCase> {};

// The absolute move cannot reach past the screen: such a press would land on the edge.
TEST_P(ScreenEdge, NoClickGoesOutsideTheScreen) {
    const ScreenEdgeCase& c = GetParam();
    desktop.MoveWindow(game, 1500, 700);
    EXPECT_EQ(clicks.ClickPoint(game, c.window_point, MouseButton::Left, RestorePointer::Yes,
                                ClickCount::Single, 0, 0),
              c.sent);
    EXPECT_EQ(input.PressPoints().size(), c.sent ? 1u : 0u);
    EXPECT_EQ(clicks.ClickInRect(game, {c.window_point.x, c.window_point.y, c.window_point.x,
                                        c.window_point.y},
                                 MouseButton::Left, RestorePointer::Yes, ClickCount::Single, 0, 0),
              c.sent);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScreenEdge,
                         ::testing::Values(ScreenEdgeCase{{419, 379}, true},   // (1919, 1079)
                                           ScreenEdgeCase{{420, 100}, false},  // x = 1920
                                           ScreenEdgeCase{{100, 380}, false},  // y = 1080
                                           ScreenEdgeCase{{-1501, 10}, false},
                                           ScreenEdgeCase{{10, -701}, false},
                                           ScreenEdgeCase{{-1500, -700}, true}));  // (0, 0)

struct MonitorClickCase {
    Point window_point;  // in the window at (1500, 700)
    bool sent;
};

class MonitorEdge : public MouseClicksTest,
                    public ::testing::WithParamInterface<MonitorClickCase> {};

// A primary screen of 1920 x 1080 and a second one of 1280 x 1024 to its right, tops aligned:
// the second is pressed on, the gap below it is not.
TEST_P(MonitorEdge, ClicksReachEveryMonitorButNotTheGapBetweenThem) {
    const MonitorClickCase& c = GetParam();
    desktop.SetMonitors({{Rect{0, 0, 1920, 1080}, 96}, {Rect{1920, 0, 3200, 1024}, 96}});
    desktop.MoveWindow(game, 1500, 700);
    EXPECT_EQ(clicks.ClickPoint(game, c.window_point, MouseButton::Left, RestorePointer::No,
                                ClickCount::Single, 0, 0),
              c.sent);
    const std::vector<Point> pressed = input.PressPoints();
    ASSERT_EQ(pressed.size(), c.sent ? 1u : 0u);
    if (c.sent) {
        EXPECT_EQ(pressed[0], (Point{1500 + c.window_point.x, 700 + c.window_point.y}));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MonitorEdge,
    ::testing::Values(MonitorClickCase{{419, 379}, true},    // (1919, 1079) on the primary
                      MonitorClickCase{{420, 100}, true},    // (1920, 800) on the second
                      MonitorClickCase{{1699, 323}, true},   // (3199, 1023), its last pixel
                      MonitorClickCase{{1700, 100}, false},  // x = 3200, past both
                      MonitorClickCase{{420, 324}, false},   // (1920, 1024): the gap
                      MonitorClickCase{{600, 370}, false})); // (2100, 1070): the gap

TEST_F(MouseClicksTest, WaitPumpingHandlesMessagesUntilTheTimeHasPassed) {
    std::vector<std::uint64_t> handled_at;
    loop.SetHandler([&](int) { handled_at.push_back(clock.elapsed_ms()); });
    loop.Arm(7, 1000);
    loop.PostAfter(300, [&] { handled_at.push_back(clock.elapsed_ms()); });
    clicks.WaitPumping(1806);
    EXPECT_EQ(clock.elapsed_ms(), 1806u);
    EXPECT_EQ(handled_at, (std::vector<std::uint64_t>{300, 1000}));
    EXPECT_GE(loop.pump_count(), 1806u);
}

TEST_F(MouseClicksTest, WaitPumpingMeasuresAcrossTheTickWrap) {
    FakeClock wrapping(0xFFFFFF00u);
    FakeEventLoop wrapping_loop(wrapping);
    MouseClicks wrapping_clicks(input, wrapping, wrapping_loop, desktop, [] { return 0; });
    wrapping_clicks.WaitPumping(1000);
    EXPECT_EQ(wrapping.elapsed_ms(), 1000u);
}

struct PrimaryCase {
    bool left_held;
    bool right_held;
    bool swapped;
    bool primary_down;
};

class PrimaryButton : public ::testing::TestWithParam<PrimaryCase> {};

TEST_P(PrimaryButton, IsTheRightButtonWhenSwapped) {
    FakeInput user;
    user.UserHoldsButton(MouseButton::Left, GetParam().left_held);
    user.UserHoldsButton(MouseButton::Right, GetParam().right_held);
    user.SetButtonsSwapped(GetParam().swapped);
    EXPECT_EQ(IsPrimaryButtonDown(user), GetParam().primary_down);
}

INSTANTIATE_TEST_SUITE_P(Cases, PrimaryButton,
                         ::testing::Values(PrimaryCase{false, false, false, false},
                                           PrimaryCase{true, false, false, true},
                                           PrimaryCase{false, true, false, false},
                                           PrimaryCase{true, false, true, false},
                                           PrimaryCase{false, true, true, true}));

}  // namespace
}  // namespace tresmic
