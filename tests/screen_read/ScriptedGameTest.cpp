// Auto-play through the real reader on the practice game's screens: the scripted window moves
// to the next screen when a click lands on what that screen waits for.
#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "../app/ControllerFixture.h"
#include "ReaderFixture.h"
#include "engine/BoardValues.h"
#include "engine/Engine.h"
#include "platform/Platform.h"
#include "platform/fake/FakeGameWindow.h"
#include "screen/GameScreen.h"

namespace tresmic::testing {
namespace {

constexpr Point kWindowAt{100, 50};
constexpr Point kBoard{470, 429};  // the board's reference point in the screenshots
constexpr Point kStart{60, 399};   // the start button's edge marker

bool Inside(Point p, const Rect& r) {
    return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom;
}

// Every click of the game's landed on what the frame shown then waits for.
void ExpectClicksOnTargets(const FakeGameWindow& game,
                           const std::vector<FakeGameWindow::Frame>& frames) {
    for (const FakeGameWindow::Click& c : game.clicks()) {
        EXPECT_TRUE(c.inside_window);
        EXPECT_TRUE(Inside(c.window_point, frames[static_cast<size_t>(c.frame)].target))
            << "a click at (" << c.window_point.x << ", " << c.window_point.y << ") on "
            << frames[static_cast<size_t>(c.frame)].name;
    }
}

class ScriptedGameTest : public ::testing::Test, public ControllerRig<GameScreen> {
  protected:
    using ControllerRig::Run;  // not the test's own Run

    ScriptedGameTest() {
        SetPlatform({&desktop, &desktop});
        random_number = 7;
        PlayFastForever(false, {1000, 900});
        // A stand-in for the word engine: the game's button when one shows, else the first
        // letter still offered.
        engine.think = [this](const std::string& board) -> EngineActions {
            for (int i = 0; i < 4; ++i) {
                if (board[static_cast<size_t>(i)] == 'X') {
                    return {i};
                }
            }
            if (engine.reads.back().AvailableLetters.empty()) {
                return {};
            }
            const BoardValues& read = engine.reads.back();
            engine.letter_target =
                LetterPoint(static_cast<char>(
                                std::toupper(static_cast<unsigned char>(read.AvailableLetters[0]))),
                            read.LetterGridOrigin);
            return {kPressLetterAction};
        };
    }
    ~ScriptedGameTest() override { SetPlatform({}); }

    std::vector<FakeGameWindow::Frame> Frames() {
        return {
            {PracticeScreen("start"),
             {kStart.x + 45, kStart.y - 28, kStart.x + 101, kStart.y - 2},
             "start"},
            {PracticeScreen("dialog1"),
             {kBoard.x + 43, kBoard.y - 49, kBoard.x + 100, kBoard.y - 21},
             "dialog1"},
            {PracticeScreen("dialog2"),
             {kBoard.x + 53, kBoard.y - 34, kBoard.x + 92, kBoard.y - 9},
             "dialog2"},
            // Any of the letter buttons ends this game.
            {PracticeScreen("board-rows"),
             {kBoard.x - 86, kBoard.y + 43, kBoard.x + 260, kBoard.y + 100},
             "board"},
            {PracticeScreen("over-0"),
             {kBoard.x + 45, kBoard.y - 8, kBoard.x + 99, kBoard.y + 25},
             "over"},
        };
    }

    FakeGameWindow game{desktop,     input,
                        kWindowAt.x, kWindowAt.y,
                        Frames(),    FakeWindowTraits{"Hangman - Chromium", "Chrome_WidgetWin_1"},
                        true};
};

TEST_F(ScriptedGameTest, AutoPlayGoesThroughEveryScreenClickingOnlyWhatEachWaitsFor) {
    desktop.SetForeground(kNoWindow);
    controller.Start();
    Run(3000);  // the heartbeat searches the window and finds the game
    ASSERT_TRUE(screen.IsGameLocated());
    controller.ToggleAutoPlay();
    ASSERT_TRUE(flags.AutoPlayActive);
    EXPECT_EQ(desktop.ForegroundWindow(), game.handle());

    std::vector<std::string> seen{game.frame_name()};
    for (int i = 0; i < 200 && seen.size() < 7; ++i) {
        Run(100);
        if (game.frame_name() != seen.back()) {
            seen.push_back(game.frame_name());
        }
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"start", "dialog1", "dialog2", "board", "over",
                                              "start", "dialog1"}));
    ASSERT_FALSE(game.clicks().empty());
    ExpectClicksOnTargets(game, Frames());
    EXPECT_EQ(game.stray_clicks(), 0);
    // One finished game; the start screen's look-alike of the game-over button is not one.
    EXPECT_EQ(controller.statistics().gamesPlayed(), 1);
    EXPECT_EQ(controller.statistics().bestResult(), 51);
    controller.ToggleAutoPlay();
    EXPECT_FALSE(flags.AutoPlayActive);
}

TEST_F(ScriptedGameTest, TheHeartbeatAloneNeverClicks) {
    controller.Start();
    Run(10000);
    EXPECT_TRUE(screen.IsGameLocated());
    EXPECT_TRUE(game.clicks().empty());
    EXPECT_EQ(game.frame_name(), "start");
}

// The game window minimised while auto-play waits on a still screen (every read the same
// pixels, so each one is the last read reused) and restored before the next step: the read
// after the engine's answer found the window gone, which ends auto-play; nothing is pressed
// once the window is back.
class MinimisedGameTest : public ScriptedGameTest {
  protected:
    MinimisedGameTest() {
        settings.PlaySpeed = 1;
        engine.think = [this](const std::string& board) -> EngineActions {
            ++thoughts;
            if (thoughts < 3) {
                return {};  // nothing to press yet: the start screen stays as it is
            }
            if (thoughts == 3) {
                // A move that takes a worker run; the window is minimised meanwhile and
                // restored just after the read that follows the answer.
                engine.busy = true;
                loop.PostAfter(10, [this] { SetMinimised(true); });
                loop.PostAfter(30, [this] { engine.busy = false; });
                loop.PostAfter(50, [this] { SetMinimised(false); });
                return {};
            }
            return board[0] == 'X' ? EngineActions{0} : EngineActions{};
        };
    }
    void SetMinimised(bool minimised) {
        FakeWindowTraits traits = *desktop.TraitsOf(game.handle());
        traits.minimised = minimised;
        desktop.SetTraits(game.handle(), traits);
    }
    int thoughts = 0;
};

TEST_F(MinimisedGameTest, TheReadThatFindsTheWindowGoneStopsAutoPlay) {
    controller.Start();
    Run(3000);
    ASSERT_TRUE(screen.IsGameLocated());
    controller.ToggleAutoPlay();
    ASSERT_TRUE(flags.AutoPlayActive);
    for (int i = 0; i < 40 && thoughts < 3; ++i) {
        Run(50);
    }
    ASSERT_EQ(thoughts, 3);
    EXPECT_GT(screen.unchangedReads(), 0) << "the still screen's reads are reused";
    Run(100);
    EXPECT_FALSE(desktop.TraitsOf(game.handle())->minimised);
    EXPECT_FALSE(flags.AutoPlayActive);
    Run(5000);
    EXPECT_FALSE(flags.AutoPlayActive);
    EXPECT_TRUE(game.clicks().empty()) << "auto-play went on after the window came back";
    EXPECT_EQ(game.frame_name(), "start");
}

// The practice screen at the top left of a larger browser window, the rest the page's white:
// a window tall enough that the first search quarter holds the start button.
PixelBuffer InWindow(const PixelBuffer& screen, int width, int height) {
    PixelBuffer out(width, height);
    out.fill(0xFFFFFF);
    for (int y = 0; y < screen.height() && y < height; ++y) {
        for (int x = 0; x < screen.width() && x < width; ++x) {
            out.setPixel(x, y, screen.pixel(x, y));
        }
    }
    return out;
}

// After the game-over OK the next screen is not found where the board was, and the search
// that finds it again runs while a move is being thought out. The move, chosen from the board
// last found, must not be pressed on the start screen.
class LostGameTest : public ScriptedGameTest {
  protected:
    LostGameTest() {
        settings.PlaySpeed = 1;
        // Like the word engine: a move takes a worker run, which thinks on the letters the
        // reader last found and ends a little later.
        engine.think = [this](const std::string& board) -> EngineActions {
            for (int i = 0; i < 4; ++i) {
                if (board[static_cast<size_t>(i)] == 'X') {
                    return {i};
                }
            }
            const std::string letters = engine.reads.back().AvailableLetters;
            const Point grid = engine.reads.back().LetterGridOrigin;
            engine.letter_target = {-1, -1};
            engine.busy = true;
            loop.PostAfter(30, [this, letters, grid] {
                if (!letters.empty()) {
                    engine.letter_target = LetterPoint(
                        static_cast<char>(std::toupper(static_cast<unsigned char>(letters[0]))),
                        grid);
                }
                engine.busy = false;
            });
            return {};
        };
    }

    static std::vector<FakeGameWindow::Frame> BigFrames() {
        auto frame = [](const char* name, Rect target, const char* label) {
            return FakeGameWindow::Frame{InWindow(PracticeScreen(name), 1100, 900), target,
                                         label};
        };
        const Rect letters{kBoard.x - 86, kBoard.y + 43, kBoard.x + 260, kBoard.y + 100};
        return {
            frame("board-rows", letters, "board"),
            frame("over-0", {kBoard.x + 45, kBoard.y - 8, kBoard.x + 99, kBoard.y + 25}, "over"),
            frame("start", {kStart.x + 45, kStart.y - 28, kStart.x + 101, kStart.y - 2}, "start"),
            frame("dialog1", {kBoard.x + 43, kBoard.y - 49, kBoard.x + 100, kBoard.y - 21},
                  "dialog1"),
            frame("dialog2", {kBoard.x + 53, kBoard.y - 34, kBoard.x + 92, kBoard.y - 9},
                  "dialog2"),
            frame("board-rows", letters, "board again"),
        };
    }

    FakeGameWindow big{desktop,
                       input,
                       0,
                       0,
                       BigFrames(),
                       FakeWindowTraits{"Hangman 2 - Chromium", "Chrome_WidgetWin_1"}};
};

TEST_F(LostGameTest, NoLetterIsPressedOnTheScreensAfterTheGameOver) {
    desktop.CloseWindow(game.handle());
    controller.Start();
    Run(4000);
    ASSERT_TRUE(screen.IsGameLocated());
    ASSERT_EQ(screen.GameWindow(), big.handle());
    controller.ToggleAutoPlay();
    ASSERT_TRUE(flags.AutoPlayActive);
    for (int i = 0; i < 300 && big.frame_name() != "board again"; ++i) {
        Run(100);
    }
    EXPECT_EQ(big.frame_name(), "board again");
    ExpectClicksOnTargets(big, BigFrames());
    EXPECT_EQ(big.stray_clicks(), 0);
}


// The second dialog's OK, pressed on a loaded machine: the game takes a while to replace the
// dialog by the board, and meanwhile a capture holds the new board with the dialog's OK still
// drawn on it. The tiles and letters read anew, the button is the same: it is not pressed again,
// and the board gets its letter once it shows.
class GoingDialogTest : public ScriptedGameTest {
  protected:
    static constexpr Rect kOk{kBoard.x + 53, kBoard.y - 34, kBoard.x + 92, kBoard.y - 9};
    static constexpr int kGoingFrame = 1;
    static constexpr int kBoardFrame = 2;
    static constexpr std::uint64_t kLagMs = 700;  // more than two steps at the fastest speed

    GoingDialogTest() { settings.PlaySpeed = 1; }

    // The board as the game draws it next, with the dialog's OK not yet painted over.
    static PixelBuffer BoardUnderTheOk() {
        PixelBuffer out = PracticeScreen("board-rows");
        const PixelBuffer dialog = PracticeScreen("dialog2");
        for (int y = kOk.top - 2; y <= kOk.bottom + 2; ++y) {
            for (int x = kOk.left - 2; x <= kOk.right + 2; ++x) {
                out.setPixel(x, y, dialog.pixel(x, y));
            }
        }
        return out;
    }

    static std::vector<FakeGameWindow::Frame> LagFrames() {
        const Rect letters{kBoard.x - 86, kBoard.y + 43, kBoard.x + 260, kBoard.y + 100};
        return {
            {PracticeScreen("dialog2"), kOk, "dialog2"},
            {BoardUnderTheOk(), Rect{}, "dialog going"},
            {PracticeScreen("board-rows"), letters, "board"},
            {PracticeScreen("over-0"), Rect{}, "over"},
        };
    }

    FakeGameWindow lagging{
        desktop,     input,       kWindowAt.x,
        kWindowAt.y, LagFrames(), FakeWindowTraits{"Hangman 2 - Chromium", "Chrome_WidgetWin_1"}};
};

TEST_F(GoingDialogTest, TheOkIsPressedOnceAndTheBoardGetsItsLetter) {
    desktop.CloseWindow(game.handle());
    controller.Start();
    Run(3000);
    ASSERT_TRUE(screen.IsGameLocated());
    controller.ToggleAutoPlay();
    ASSERT_TRUE(flags.AutoPlayActive);
    std::optional<std::uint64_t> going_since;
    for (int i = 0; i < 500 && lagging.frame_name() != "over"; ++i) {
        Run(10);
        if (lagging.frame() == kGoingFrame) {
            going_since = going_since.value_or(clock.elapsed_ms());
            if (clock.elapsed_ms() - *going_since >= kLagMs) {
                lagging.ShowFrame(kBoardFrame);
            }
        }
    }
    ASSERT_TRUE(going_since.has_value()) << "the OK was never pressed";
    EXPECT_EQ(lagging.frame_name(), "over");
    ExpectClicksOnTargets(lagging, LagFrames());
    EXPECT_EQ(lagging.clicks().size(), 2u);
}

}  // namespace
}  // namespace tresmic::testing
