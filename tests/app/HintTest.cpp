/*
 * Tests the controller's two hint commands through the fixture's fakes. PlayHint sets
 * AutoPlayActive and PlayHintOnce, takes its first step 500 ms later, keeps stepping while the
 * engine is busy or has nothing to press, and clears both flags once a press has been made. It is
 * refused without a located game and while auto-play already runs. ShowHint reads the board and
 * asks the engine at once; when the engine is busy, it polls on a 20 ms timer and shows the letter
 * once the engine is idle. Both commands are refused while controller.actionReady() is false,
 * which an engine run still out keeps it.
 */
#include <gtest/gtest.h>

#include "ControllerFixture.h"

namespace tresmic::testing {
namespace {

using Kind = FakeInput::EventKind;

TEST_F(ControllerTest, PlayHintPlaysOneMoveWithoutMovingThePointerThenStops) {
    // The fake engine turns kPressLetterAction into a press at letter_target, which lets the test
    // check where the press lands.
    engine.letter_target = {400, 429};
    engine.think = [](const std::string&) { return EngineActions{kPressLetterAction}; };
    controller.PlayHint();
    EXPECT_TRUE(flags.AutoPlayActive);
    EXPECT_TRUE(flags.PlayHintOnce);
    EXPECT_TRUE(input.EventsOf(Kind::SetPointer).empty());
    // One millisecond short of the first step, nothing has been pressed yet; the press comes at
    // exactly 500 ms.
    Run(499);
    EXPECT_TRUE(input.PressPoints().empty());
    Run(1);
    EXPECT_EQ(PressesInWindow(), (std::vector<Point>{{400, 429}}));
    EXPECT_FALSE(flags.AutoPlayActive);
    EXPECT_FALSE(flags.PlayHintOnce);
    // The auto-play button is shown on and then off again, with nothing in between.
    EXPECT_EQ(buttons.states, (std::vector<bool>{true, false}));
    // No heartbeat was started, so once the single move is made no timer is left armed.
    EXPECT_TRUE(loop.ArmedTimers().empty());
}

TEST_F(ControllerTest, PlayHintPressesTheGameButtonEvenOutOfFrontAndWithoutPlayAgain) {
    settings.AlwaysPlayAgain = false;
    settings.PlayTime = kPlayTimeNeverStop;
    screen.board = "......";
    screen.foreground = false;
    // The game window never comes to the front, and play-again is off with an unlimited play time;
    // action 0 must still give exactly one press and then end auto-play.
    screen.on_locate = [this] { screen.foreground = false; };  // another window stays on top
    engine.think = [](const std::string&) { return EngineActions{0}; };
    controller.PlayHint();
    Run(500);
    EXPECT_EQ(input.PressPoints().size(), 1u);
    EXPECT_FALSE(flags.AutoPlayActive);
}

TEST_F(ControllerTest, PlayHintWhileTheDictionaryLoadsStepsUntilAMoveIsPlayed) {
    int run = 0;
    engine.loaded = false;
    // Simulates an asynchronous engine. The first idle call starts a loading run that sets loaded
    // 100 ms later, and the next idle call starts a matching run that sets letter_target. While
    // busy, the lambda starts nothing and returns no actions.
    engine.think = [this, &run](const std::string&) {
        if (!engine.busy) {
            ++run;
            engine.busy = true;
            // Posted on the fake loop, so busy stays true across at least one step.
            loop.PostAfter(100, [this, &run] {
                // The loading run leaves no letter; the matching run after it chooses one.
                if (run == 1) {
                    engine.loaded = true;
                } else {
                    engine.letter_target = {400, 429};
                }
                engine.busy = false;
            });
        }
        return EngineActions{};
    };
    controller.PlayHint();
    Run(10000);
    // Exactly two engine runs, and no third one after the press.
    EXPECT_EQ(run, 2);
    EXPECT_EQ(PressesInWindow(), (std::vector<Point>{{400, 429}}));
    EXPECT_FALSE(flags.AutoPlayActive);
    EXPECT_FALSE(flags.PlayHintOnce);
}

TEST_F(ControllerTest, PlayHintGoesOnWhileTheIdleEngineHasNothingToPress) {
    int steps = 0;
    engine.letter_target = {400, 429};
    // The first two steps return nothing and the third presses a letter.
    engine.think = [&steps](const std::string&) {
        return ++steps < 3 ? EngineActions{} : EngineActions{kPressLetterAction};
    };
    controller.PlayHint();
    // The first step comes at 500 ms and the second 1806 ms later; after both, auto-play is still
    // on with nothing pressed.
    Run(500 + 1806);
    EXPECT_TRUE(flags.AutoPlayActive);
    EXPECT_TRUE(input.PressPoints().empty());
    // The third step, another 1806 ms on, makes the press and ends auto-play.
    Run(1806);
    EXPECT_EQ(input.PressPoints().size(), 1u);
    EXPECT_FALSE(flags.AutoPlayActive);
}

TEST_F(ControllerTest, PlayHintWithoutAGameDoesNothingAndLeavesNoFlagBehind) {
    screen.located = false;
    controller.PlayHint();
    EXPECT_FALSE(flags.AutoPlayActive);
    EXPECT_FALSE(flags.PlayHintOnce);
    // No button state was shown, so the refusal happens before the button is switched on.
    EXPECT_TRUE(buttons.states.empty());
}

TEST_F(ControllerTest, APlayHintRefusedBySearchDoesNotTurnTheNextAutoPlayIntoOneMove) {
    // Located at the last beat, but the search made by the toggle fails.
    screen.on_locate = [this] { screen.located = false; };
    controller.PlayHint();
    EXPECT_FALSE(flags.AutoPlayActive);
    // With on_locate cleared, the toggle's own search succeeds.
    screen.on_locate = nullptr;
    screen.located = true;
    controller.ToggleAutoPlay();
    EXPECT_FALSE(flags.PlayHintOnce);
    // PlayHintOnce was not left set, so this is a full auto-play; its single pointer move
    // contrasts with PlayHint, which moves none.
    EXPECT_EQ(input.EventsOf(Kind::SetPointer).size(), 1u);
}

TEST_F(ControllerTest, PlayHintWhileAutoPlayRunsDoesNothing) {
    controller.ToggleAutoPlay();
    controller.PlayHint();
    // A running auto-play is not cut down to one move.
    EXPECT_FALSE(flags.PlayHintOnce);
    EXPECT_TRUE(flags.AutoPlayActive);
}

TEST_F(ControllerTest, ShowHintShowsTheEnginesAnswerAtOnceWhenItIsIdle) {
    screen.board = "......";
    engine.think = [](const std::string&) { return EngineActions{kPressLetterAction}; };
    controller.ShowHint();
    // With an idle engine, everything happens inside the call: no timer and no input event follow.
    EXPECT_EQ(display.boards, (std::vector<std::string>{"......"}));
    EXPECT_EQ(display.shown, (std::vector<EngineActions>{{kPressLetterAction}}));
    EXPECT_TRUE(loop.ArmedTimers().empty());
    EXPECT_TRUE(input.log().empty());
}

TEST_F(ControllerTest, ShowHintWaitsForABusyEngineAndShowsItsLetter) {
    engine.think = [this](const std::string&) {
        engine.busy = true;
        return EngineActions{};
    };
    controller.ShowHint();
    // The busy engine makes ShowHint poll every 20 ms.
    EXPECT_EQ(loop.PeriodOf(kShowHintPollTimer), 20u);
    EXPECT_TRUE(display.shown.empty());
    // The engine goes idle at 250 ms, between two polls, so the poll at 260 ms is the first to see
    // it; that poll shows the letter and stops the timer.
    loop.PostAfter(250, [this] {
        engine.letter_target = {10, 20};
        engine.busy = false;
    });
    Run(300);
    EXPECT_EQ(loop.FiringsOf(kShowHintPollTimer).size(), 13u);  // 20, 40, ... 260
    EXPECT_FALSE(loop.IsArmed(kShowHintPollTimer));
    EXPECT_EQ(display.shown, (std::vector<EngineActions>{{kPressLetterAction}}));
    // The board is displayed once on the call and once more when the letter is shown.
    EXPECT_EQ(display.boards.size(), 2u);
}

TEST_F(ControllerTest, ShowHintShowsNothingWhenTheEngineChoseNoLetter) {
    engine.think = [this](const std::string&) {
        engine.busy = true;
        return EngineActions{};
    };
    controller.ShowHint();
    // The engine goes idle without a letter_target, so polling stops, nothing is shown and the
    // board stays displayed only once.
    loop.PostAfter(100, [this] { engine.busy = false; });
    Run(200);
    EXPECT_FALSE(loop.IsArmed(kShowHintPollTimer));
    EXPECT_TRUE(display.shown.empty());
    EXPECT_EQ(display.boards.size(), 1u);
}

TEST_F(ControllerTest, ShowHintIsRefusedWhileAutoPlayRunsOrAnActionIsInFlight) {
    controller.ToggleAutoPlay();
    // During auto-play ShowHint does not reach the engine at all.
    controller.ShowHint();
    EXPECT_TRUE(engine.boards.empty());

    // Stopped while the step's engine run is still out: actionReady stays cleared.
    engine.think = [this](const std::string&) {
        engine.busy = true;
        return EngineActions{};
    };
    Run(500);
    controller.ToggleAutoPlay();
    // Recorded after the step's run, so any engine call made by the hints below would raise this
    // count.
    const size_t thinks = engine.boards.size();
    controller.ShowHint();
    controller.PlayHint();
    EXPECT_EQ(engine.boards.size(), thinks);
    EXPECT_FALSE(flags.AutoPlayActive);

    engine.busy = false;
    // Within one 20 ms period of the engine going idle, actionReady is set again.
    Run(20);
    EXPECT_TRUE(controller.actionReady());
    controller.ShowHint();
    EXPECT_EQ(engine.boards.size(), thinks + 1);
}

TEST_F(ControllerTest, ShowHintWithoutAGameDoesNothing) {
    screen.located = false;
    controller.ShowHint();
    // Without a located game not even the board is read.
    EXPECT_EQ(screen.read_board_calls, 0);
    EXPECT_TRUE(engine.boards.empty());
}

}  // namespace
}  // namespace tresmic::testing
