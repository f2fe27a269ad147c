#include <gtest/gtest.h>

#include "ControllerFixture.h"
#include "engine/BoardValues.h"

namespace tresmic::testing {
namespace {

using Kind = FakeInput::EventKind;

TEST_F(ControllerTest, AutoPlayWithoutAGameChangesNothing) {
    screen.located = false;
    controller.ToggleAutoPlay();
    EXPECT_FALSE(flags.AutoPlayActive);
    EXPECT_TRUE(loop.ArmedTimers().empty());
    EXPECT_TRUE(buttons.states.empty());
    EXPECT_TRUE(input.log().empty());
    EXPECT_EQ(input.PointerPosition(), (Point{1000, 800}));
}

TEST_F(ControllerTest, StartingArmsTheChainLiftsThePointerAndBringsTheGameToFront) {
    settings.PlayTime = 1;
    screen.foreground = false;
    controller.ToggleAutoPlay();
    EXPECT_TRUE(flags.AutoPlayActive);
    EXPECT_EQ(input.PointerPosition(), (Point{1000, 775}));
    EXPECT_EQ(screen.bring_to_front_calls, 1);
    EXPECT_EQ(loop.ArmedTimers(), (std::vector<int>{kAutoPlayTimer, kPlayTimeLimitTimer,
                                                    kElapsedTimer, kKeepInFrontTimer}));
    EXPECT_EQ(loop.PeriodOf(kAutoPlayTimer), 500u);
    EXPECT_EQ(loop.PeriodOf(kPlayTimeLimitTimer), 7200000u);
    EXPECT_EQ(loop.PeriodOf(kElapsedTimer), 1000u);
    EXPECT_EQ(loop.PeriodOf(kKeepInFrontTimer), 500u);
    EXPECT_EQ(buttons.states, (std::vector<bool>{true}));
}

TEST_F(ControllerTest, AGameInFrontIsNotActivatedAgain) {
    controller.ToggleAutoPlay();
    EXPECT_EQ(screen.bring_to_front_calls, 0);
}

TEST_F(ControllerTest, StoppingKillsTheChainAndClearsTheOneMoveFlag) {
    settings.PlayTime = 0;
    controller.Start();
    controller.ToggleAutoPlay();
    flags.PlayHintOnce = true;
    controller.ToggleAutoPlay();
    EXPECT_FALSE(flags.AutoPlayActive);
    EXPECT_FALSE(flags.PlayHintOnce);
    EXPECT_EQ(loop.ArmedTimers(), (std::vector<int>{kHeartbeatTimer, kElapsedDelayTimer}));
    EXPECT_EQ(buttons.states, (std::vector<bool>{true, false}));
    // Stopping needs no game: it works after the game window is gone.
    screen.located = false;
    controller.ToggleAutoPlay();
    EXPECT_FALSE(flags.AutoPlayActive);
}

struct LimitCase {
    int play_time;
    std::optional<std::uint32_t> limit_ms;
};

class PlayTimeLimit : public ControllerTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(PlayTimeLimit, ArmsTimer106ForTheChosenHours) {
    settings.PlayTime = GetParam().play_time;
    controller.ToggleAutoPlay();
    EXPECT_EQ(loop.PeriodOf(kPlayTimeLimitTimer), GetParam().limit_ms);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlayTimeLimit,
                         ::testing::Values(LimitCase{0, 3600000u}, LimitCase{1, 7200000u},
                                           LimitCase{2, 14400000u}, LimitCase{3, 28800000u},
                                           LimitCase{4, 57600000u}, LimitCase{5, 86400000u},
                                           LimitCase{6, std::nullopt}, LimitCase{7, std::nullopt},
                                           LimitCase{-1, std::nullopt}));

struct PlayAgainCase {
    int play_time;
    bool before;
    bool after;
};

class PlayAgainOnToggle : public ControllerTest,
                          public ::testing::WithParamInterface<PlayAgainCase> {};

TEST_P(PlayAgainOnToggle, IsTurnedOnInBothDirectionsWhenAPlayTimeIsSet) {
    settings.PlayTime = GetParam().play_time;
    settings.AlwaysPlayAgain = GetParam().before;
    controller.ToggleAutoPlay();
    EXPECT_EQ(settings.AlwaysPlayAgain, GetParam().after);
    settings.AlwaysPlayAgain = GetParam().before;
    controller.ToggleAutoPlay();
    EXPECT_EQ(settings.AlwaysPlayAgain, GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlayAgainOnToggle,
                         ::testing::Values(PlayAgainCase{6, false, false},
                                           PlayAgainCase{6, true, true},
                                           PlayAgainCase{0, false, true},
                                           PlayAgainCase{5, false, true}));

struct SpeedCase {
    int play_speed;
    std::vector<std::uint64_t> steps_ms;
};

class StepTiming : public ControllerTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(StepTiming, FirstStepAfter500MsThenSpeedTimes301) {
    settings.PlaySpeed = GetParam().play_speed;
    controller.ToggleAutoPlay();
    Run(GetParam().steps_ms.back());
    EXPECT_EQ(loop.FiringsOf(kAutoPlayTimer), GetParam().steps_ms);
    EXPECT_EQ(engine.boards.size(), GetParam().steps_ms.size());
}

INSTANTIATE_TEST_SUITE_P(Cases, StepTiming,
                         ::testing::Values(SpeedCase{6, {500, 2306, 4112, 5918}},
                                           SpeedCase{1, {500, 801, 1102}},
                                           SpeedCase{10, {500, 3510, 6520}}));

TEST_F(ControllerTest, AStepPressesTheChosenLetterInTheGameWindow) {
    engine.letter_target = {400, 429};
    engine.think = [](const std::string&) { return EngineActions{kPressLetterAction}; };
    controller.ToggleAutoPlay();
    Run(500);
    EXPECT_EQ(PressesInWindow(), (std::vector<Point>{{400, 429}}));
    EXPECT_EQ(input.PointerPosition(), (Point{1000, 775}));
    EXPECT_TRUE(controller.actionReady());
    EXPECT_EQ(display.boards.size(), 1u);
}

TEST_F(ControllerTest, AStepPressesTheGameButtonTheEngineNames) {
    screen.board = "..X...";
    engine.think = [](const std::string& board) {
        return board == "..X..." ? EngineActions{2} : EngineActions{};
    };
    controller.ToggleAutoPlay();
    Run(500);
    const std::vector<Point> presses = PressesInWindow();
    ASSERT_EQ(presses.size(), 1u);
    const Rect r = screen.button_rects[2];
    EXPECT_TRUE(presses[0].x >= r.left && presses[0].x < r.right && presses[0].y >= r.top &&
                presses[0].y < r.bottom);
}

TEST_F(ControllerTest, WithoutPlayAgainAutoPlayStopsAtTheFirstGameOver) {
    settings.AlwaysPlayAgain = false;
    settings.PlayTime = kPlayTimeNeverStop;
    screen.board = "...X..";
    engine.think = [](const std::string&) { return EngineActions{3}; };
    controller.ToggleAutoPlay();
    Run(500);
    EXPECT_FALSE(flags.AutoPlayActive);
    EXPECT_TRUE(input.PressPoints().empty());
    EXPECT_TRUE(engine.boards.empty());
    EXPECT_TRUE(loop.ArmedTimers().empty());
}

TEST_F(ControllerTest, AfterThePlayTimeTheGameIsFinishedAndAutoPlayStopsAtGameOver) {
    settings.PlayTime = 0;  // "1 hour"
    settings.AlwaysPlayAgain = false;
    engine.think = [](const std::string& board) {
        return board == "...X.." ? EngineActions{3} : EngineActions{};
    };
    controller.Start();
    controller.ToggleAutoPlay();
    EXPECT_TRUE(settings.AlwaysPlayAgain);
    // A game over within the hour starts the next game.
    screen.board = "...X..";
    Run(500);
    EXPECT_EQ(input.PressPoints().size(), 1u);
    screen.board = "......";
    Run(3600000 - 500);
    EXPECT_FALSE(loop.IsArmed(kPlayTimeLimitTimer));
    EXPECT_FALSE(settings.AlwaysPlayAgain);
    EXPECT_TRUE(flags.AutoPlayActive);  // the running game is played to its end
    screen.board = "...X..";
    Run(1806);
    EXPECT_FALSE(flags.AutoPlayActive);
    EXPECT_EQ(input.PressPoints().size(), 1u);
    Run(500);
    EXPECT_EQ(StatusLine(), "Monitoring game...");
}

TEST_F(ControllerTest, LosingTheGameWindowStopsAutoPlayAtTheNextStep) {
    controller.ToggleAutoPlay();
    Run(500);
    screen.has_window = false;
    Run(1806);
    EXPECT_FALSE(flags.AutoPlayActive);
    EXPECT_EQ(buttons.states, (std::vector<bool>{true, false}));
    EXPECT_TRUE(loop.ArmedTimers().empty());
}

TEST_F(ControllerTest, AStepThatStoppedAutoPlayDoesNotRestartItWhenTheWindowIsGone) {
    // The user stops auto-play while a list is played and the game window closes meanwhile;
    // a search would find another game window at once.
    engine.think = [](const std::string&) { return EngineActions{0, 1}; };
    controller.ToggleAutoPlay();
    loop.PostAfter(1000, [&] {
        controller.ToggleAutoPlay();
        screen.has_window = false;
        screen.on_locate = [&] { screen.has_window = true; };
    });
    Run(5000);
    EXPECT_FALSE(flags.AutoPlayActive);
    EXPECT_EQ(buttons.states, (std::vector<bool>{true, false}));
}

TEST_F(ControllerTest, StoppingDuringTheActionPauseDropsTheRestOfTheList) {
    engine.think = [](const std::string&) { return EngineActions{0, 1}; };
    controller.ToggleAutoPlay();
    loop.PostAfter(1000, [&] { controller.ToggleAutoPlay(); });
    Run(5000);
    EXPECT_EQ(input.PressPoints().size(), 1u);
    EXPECT_FALSE(flags.AutoPlayActive);
    EXPECT_EQ(loop.FiringsOf(kAutoPlayTimer), (std::vector<std::uint64_t>{500}));
    EXPECT_TRUE(controller.actionReady());
}

TEST_F(ControllerTest, ABusyEngineIsPolledEvery20MsAndItsLetterPressedWhenItIsDone) {
    engine.think = [this](const std::string&) {
        engine.busy = true;
        return EngineActions{kPressLetterAction};  // not to be acted on while busy
    };
    controller.ToggleAutoPlay();
    Run(500);
    EXPECT_FALSE(controller.actionReady());
    EXPECT_EQ(loop.PeriodOf(kStepPollTimer), 20u);
    EXPECT_TRUE(input.PressPoints().empty());
    loop.PostAfter(1900, [this] {
        engine.letter_target = {400, 429};
        engine.busy = false;
    });
    Run(1900);
    // The step at 2306 was skipped: no second Think while the action is in flight.
    EXPECT_EQ(engine.boards.size(), 1u);
    EXPECT_EQ(loop.FiringsOf(kAutoPlayTimer), (std::vector<std::uint64_t>{500, 2306}));
    const std::vector<std::uint64_t> polls = loop.FiringsOf(kStepPollTimer);
    EXPECT_EQ(polls.front(), 520u);
    EXPECT_EQ(polls.back(), 2400u);
    EXPECT_EQ(polls.size(), 95u);
    EXPECT_EQ(PressesInWindow(), (std::vector<Point>{{400, 429}}));
    EXPECT_FALSE(loop.IsArmed(kStepPollTimer));
    EXPECT_TRUE(controller.actionReady());
    // The next step comes PlaySpeed x 301 ms after the poll that finished.
    EXPECT_EQ(loop.PeriodOf(kAutoPlayTimer), 1806u);
    EXPECT_GE(*loop.DueAt(kAutoPlayTimer), 2400u + 1806u);
}

TEST_F(ControllerTest, AnEngineThatChoseNoLetterPressesNothingAndPlayGoesOn) {
    engine.think = [this](const std::string&) {
        engine.busy = true;
        return EngineActions{};
    };
    controller.ToggleAutoPlay();
    loop.PostAfter(600, [this] { engine.busy = false; });
    Run(700);
    EXPECT_TRUE(input.PressPoints().empty());
    EXPECT_TRUE(controller.actionReady());
    EXPECT_TRUE(flags.AutoPlayActive);
    EXPECT_TRUE(loop.IsArmed(kAutoPlayTimer));
}

TEST_F(ControllerTest, APendingPollFinishesAfterAStopWithoutClicking) {
    engine.think = [this](const std::string&) {
        engine.busy = true;
        return EngineActions{};
    };
    controller.ToggleAutoPlay();
    Run(500);
    controller.ToggleAutoPlay();
    EXPECT_FALSE(controller.actionReady());
    EXPECT_TRUE(loop.IsArmed(kStepPollTimer));
    loop.PostAfter(300, [this] {
        engine.letter_target = {400, 429};
        engine.busy = false;
    });
    Run(400);
    EXPECT_TRUE(input.PressPoints().empty());
    EXPECT_TRUE(controller.actionReady());
    EXPECT_TRUE(loop.ArmedTimers().empty());
}

// The letter comes from a board read before the worker ran; the read made when it is done
// decides whether that board still shows.
struct PollCase {
    const char* board_then;
    bool located_then;
    bool pressed;
};

class FinishedLetter : public ControllerTest, public ::testing::WithParamInterface<PollCase> {};

TEST_P(FinishedLetter, IsPressedOnlyWhileTheBoardStillShows) {
    const PollCase& c = GetParam();
    engine.think = [this](const std::string&) {
        engine.busy = true;
        return EngineActions{};
    };
    controller.ToggleAutoPlay();
    Run(500);
    ASSERT_TRUE(loop.IsArmed(kStepPollTimer));
    screen.board = c.board_then;
    screen.located = c.located_then;
    engine.letter_target = {400, 429};
    engine.busy = false;
    Run(20);
    EXPECT_EQ(PressesInWindow().size(), c.pressed ? 1u : 0u);
    EXPECT_TRUE(controller.actionReady());
}

INSTANTIATE_TEST_SUITE_P(ReadWhenDone, FinishedLetter,
                         ::testing::Values(PollCase{"......", true, true},    // still the board
                                           PollCase{"X..X..", true, false},   // the start screen
                                           PollCase{".X....", true, false},   // a dialog
                                           PollCase{"...X..", true, false},   // game over
                                           PollCase{"......", false, false}  // game not found
                                           ));

TEST_F(ControllerTest, AStepThatFindsNoGameThinksOfNoMove) {
    screen.located = false;
    screen.board = "......";
    flags.AutoPlayActive = true;
    controller.AutoPlayStep();
    EXPECT_TRUE(engine.boards.empty());
    EXPECT_TRUE(controller.actionReady());
    EXPECT_TRUE(input.PressPoints().empty());
}

// Hold-still: the user holds the primary button at a still pointer over the game.
class HoldStill : public ControllerTest {
  protected:
    void StartAndHoldAt(Point screen_point, std::uint64_t from_ms) {
        controller.ToggleAutoPlay();
        loop.PostAfter(from_ms, [this, screen_point] {
            input.UserMovesPointer(screen_point);
            input.UserHoldsButton(MouseButton::Left, true);
        });
    }
};

TEST_F(HoldStill, StopsAutoPlayAtTheFirstStepThreeSecondsAfterTheHoldWasSeen) {
    StartAndHoldAt({300, 300}, 600);
    // Steps at 500, 2306 (hold first seen), 4112, 5918 (3612 ms later).
    Run(5917);
    EXPECT_TRUE(flags.AutoPlayActive);
    Run(1);
    EXPECT_FALSE(flags.AutoPlayActive);
}

TEST_F(HoldStill, MovingMoreThan15PixelsRestartsTheThreeSeconds) {
    StartAndHoldAt({300, 300}, 600);
    loop.PostAfter(4500, [this] { input.UserMovesPointer({316, 300}); });
    Run(9529);
    EXPECT_TRUE(flags.AutoPlayActive);
    Run(1);
    EXPECT_FALSE(flags.AutoPlayActive);
}

TEST_F(HoldStill, MovingFifteenPixelsOrLessDoesNotRestartIt) {
    StartAndHoldAt({300, 300}, 600);
    loop.PostAfter(4500, [this] { input.UserMovesPointer({309, 312}); });  // 15.0 px
    Run(5918);
    EXPECT_FALSE(flags.AutoPlayActive);
}

TEST_F(HoldStill, AtTheFastestSpeedTheStopComesWithinOneStepOfThreeSeconds) {
    settings.PlaySpeed = 1;
    StartAndHoldAt({300, 300}, 600);
    // Steps every 301 ms from 500: the hold is first seen at 801, 3010 ms later is 3811.
    Run(3810);
    EXPECT_TRUE(flags.AutoPlayActive);
    Run(1);
    EXPECT_FALSE(flags.AutoPlayActive);
}

TEST_F(HoldStill, NeverStopsOverTheAutoPlayButton) {
    StartAndHoldAt({1750, 210}, 600);
    Run(30000);
    EXPECT_TRUE(flags.AutoPlayActive);
}

TEST_F(HoldStill, ReleasingTheButtonRestartsTheCount) {
    StartAndHoldAt({300, 300}, 600);
    // Released over the step of 4112, held again at the same spot afterwards.
    loop.PostAfter(4000, [this] { input.UserHoldsButton(MouseButton::Left, false); });
    loop.PostAfter(4200, [this] { input.UserHoldsButton(MouseButton::Left, true); });
    Run(7723);
    EXPECT_TRUE(flags.AutoPlayActive);
    Run(1);
    EXPECT_FALSE(flags.AutoPlayActive);
}

TEST_F(HoldStill, NoClickIsSentWhileTheButtonIsHeld) {
    engine.letter_target = {400, 429};
    engine.think = [](const std::string&) { return EngineActions{kPressLetterAction}; };
    StartAndHoldAt({1750, 210}, 0);
    Run(10000);
    EXPECT_TRUE(input.PressPoints().empty());
}

struct FrontCase {
    std::uint64_t lost_at_ms;
};

class KeepInFront : public ControllerTest, public ::testing::WithParamInterface<FrontCase> {};

TEST_P(KeepInFront, BringsTheGameBackAfterThreeToThreeAndAHalfSeconds) {
    const std::uint64_t lost = GetParam().lost_at_ms;
    controller.ToggleAutoPlay();
    loop.PostAfter(lost, [this] { screen.foreground = false; });
    Run(lost + 2999);
    EXPECT_EQ(screen.bring_to_front_calls, 0);
    Run(501);
    EXPECT_EQ(screen.bring_to_front_calls, 1);
    EXPECT_FALSE(controller.frontPending());
}

INSTANTIATE_TEST_SUITE_P(Cases, KeepInFront,
                         ::testing::Values(FrontCase{1001}, FrontCase{1100}, FrontCase{1499},
                                           FrontCase{1500}, FrontCase{7777}));

TEST_F(ControllerTest, TheGameIsNotBroughtToFrontWhileTheUserHoldsTheButton) {
    controller.ToggleAutoPlay();
    input.UserMovesPointer({1750, 210});  // over "AutoPlay": the hold-still stop stays off
    loop.PostAfter(1100, [this] {
        screen.foreground = false;
        input.UserHoldsButton(MouseButton::Left, true);
    });
    Run(20000);
    EXPECT_EQ(screen.bring_to_front_calls, 0);
    input.UserHoldsButton(MouseButton::Left, false);
    Run(3500);
    EXPECT_EQ(screen.bring_to_front_calls, 1);
}

TEST_F(ControllerTest, StoppingEndsTheKeepInFrontChecks) {
    controller.ToggleAutoPlay();
    Run(600);
    controller.ToggleAutoPlay();
    screen.foreground = false;
    Run(10000);
    EXPECT_EQ(screen.bring_to_front_calls, 0);
}

TEST_F(ControllerTest, RefusedClicksStopAutoPlayOnceAndTheStatusLineKeepsSayingWhy) {
    engine.letter_target = {400, 429};
    engine.think = [](const std::string&) { return EngineActions{kPressLetterAction}; };
    controller.Start();
    controller.ToggleAutoPlay();
    input.SetRefusingInjection(true);  // the browser now runs as administrator
    Run(500);
    EXPECT_FALSE(flags.AutoPlayActive);
    EXPECT_TRUE(controller.clicksRefused());
    EXPECT_EQ(buttons.states, (std::vector<bool>{true, false}));
    EXPECT_EQ(StatusLine(), kClicksRefusedStatus);
    EXPECT_TRUE(PressesInWindow().empty());
    const int refused = input.refused_events();
    EXPECT_GT(refused, 0);
    // No retry: the heartbeats only keep the reason on the status line.
    Run(10000);
    EXPECT_EQ(input.refused_events(), refused);
    EXPECT_EQ(StatusLine(), kClicksRefusedStatus);

    // Started again once the clicks can get through, it plays as before.
    input.SetRefusingInjection(false);
    controller.ToggleAutoPlay();
    EXPECT_FALSE(controller.clicksRefused());
    Run(500);
    EXPECT_EQ(PressesInWindow(), (std::vector<Point>{{400, 429}}));
    Run(1000);
    EXPECT_EQ(StatusLine(), "Playing...");
}

TEST_F(ControllerTest, ClicksThatGetThroughLeaveAutoPlayRunning) {
    engine.letter_target = {400, 429};
    engine.think = [](const std::string&) { return EngineActions{kPressLetterAction}; };
    screen.letters = "abc";
    input.SetListener([&](const FakeInput::Event& e) {
        if (e.kind == Kind::ButtonDown) {
            // The screen shows each press, and the engine chooses another letter.
            screen.letters += 'd';
            engine.letter_target.x -= 25;
        }
    });
    controller.ToggleAutoPlay();
    Run(2500);  // two steps
    EXPECT_TRUE(flags.AutoPlayActive);
    EXPECT_FALSE(controller.clicksRefused());
    EXPECT_EQ(PressesInWindow().size(), 2u);
}

// A browser under load shows the board from before a click for a while, or half of it, and a
// game under load takes the click up to half a second after it was sent. The same press (the
// same letter, or a game button that still shows) is not made again until kUnshownPressWaitMs
// have passed (a click that was lost is then made again), however the rest of the board reads
// meanwhile; nor is any press made while the letters read are those offered when a letter was
// pressed: another letter chosen from that board (ties are broken at random; after a resize
// the same letter stands elsewhere) would reach the game after the first, on the game-over
// screen the first led to. Once the letters read show the press, the next letter is pressed
// at the next step.
TEST_F(ControllerTest, APressIsNotRepeatedOnABoardThatDoesNotShowItYet) {
    struct Case {
        const char* what;
        const char* board;
        EngineActions actions;
        bool reads_anew;   // after a press the letters read differently
        bool next_letter;  // after a press the engine chooses another letter
        size_t presses;    // in the first 2.7 s, steps 301 ms apart
    };
    const Case cases[] = {
        {"letter, screen late", "......", {kPressLetterAction}, false, false, 2},
        {"another letter (or the same elsewhere), screen late", "......", {kPressLetterAction},
         false, true, 2},
        {"button, screen late", "X..X..", {kStartButton}, false, false, 2},
        {"letter, screen shows it", "......", {kPressLetterAction}, true, true, 8},
        {"same letter, the rest read anew", "......", {kPressLetterAction}, true, false, 2},
        // The dialog's OK still shows while the board around it reads anew.
        {"button still showing, the rest read anew", "..X...", {2}, true, false, 2},
    };
    settings.PlaySpeed = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        input.ClearLog();
        screen.board = c.board;
        screen.letters = "abc";
        screen.words = {"..."};
        engine.letter_target = {400, 429};
        engine.think = [&](const std::string&) { return c.actions; };
        input.SetListener([&](const FakeInput::Event& e) {
            if (e.kind != Kind::ButtonDown) {
                return;
            }
            if (c.reads_anew) {
                screen.letters += 'd';
            }
            if (c.next_letter) {
                engine.letter_target.x -= 25;
            }
        });
        controller.ToggleAutoPlay();
        Run(2700);
        const std::vector<FakeInput::Event> downs = input.EventsOf(Kind::ButtonDown);
        ASSERT_EQ(downs.size(), c.presses);
        if (c.presses == 2) {
            // The held-back press is made again once the wait is over.
            EXPECT_GE(downs[1].tick - downs[0].tick, kUnshownPressWaitMs);
        }
        controller.ToggleAutoPlay();
        input.SetListener({});
        Run(3000);
    }
}
}  // namespace
}  // namespace tresmic::testing
