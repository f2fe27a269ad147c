// The located pass that captures the game area alone, and skips the read of pixels already
// read, against the pass that captures and reads the whole window: the same screens through
// both give the same readings at every pass, and the play controller on top of them sees the
// same boards at the same times and clicks the same places.
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "../app/ControllerFixture.h"
#include "../screen/ScreenFixture.h"
#include "../support/ScaledPicture.h"
#include "ReaderFixture.h"
#include "engine/BoardValues.h"
#include "engine/Engine.h"
#include "platform/Platform.h"
#include "platform/fake/FakeGameWindow.h"
#include "screen/GameScreen.h"
#include "vision/Capture.h"
#include "vision/ZoomOut.h"

namespace tresmic::testing {
namespace {

// Everything a pass leaves for the rest of the program.
struct Pass {
    bool located = false;
    std::string state;
    std::string letters;
    std::vector<std::string> words;
    Point origin;
    int layout = -1;
    int phase = -1;
    std::vector<Rect> buttons;
    std::vector<Rect> windowButtons;
    Point letterGrid;
    int result = -1;
    bool offScreen = false;
    std::array<PixelBuffer, kButtonRectCount> images;
};

void ExpectSamePass(const Pass& got, const Pass& expected, const std::string& step) {
    EXPECT_EQ(got.located, expected.located) << step;
    EXPECT_EQ(got.state, expected.state) << step;
    EXPECT_EQ(got.letters, expected.letters) << step;
    EXPECT_EQ(got.words, expected.words) << step;
    EXPECT_EQ(got.origin, expected.origin) << step;
    EXPECT_EQ(got.layout, expected.layout) << step;
    EXPECT_EQ(got.phase, expected.phase) << step;
    EXPECT_EQ(got.buttons, expected.buttons) << step;
    EXPECT_EQ(got.windowButtons, expected.windowButtons) << step;
    EXPECT_EQ(got.letterGrid, expected.letterGrid) << step;
    EXPECT_EQ(got.result, expected.result) << step;
    EXPECT_EQ(got.offScreen, expected.offScreen) << step;
    for (size_t i = 0; i < got.images.size(); ++i) {
        EXPECT_TRUE(got.images[i] == expected.images[i]) << step << ", button picture " << i;
    }
}

// What the window shows at one pass.
struct Step {
    std::string name;
    PixelBuffer picture;
    Point at{40, 30};
    bool held = false;
};

// A reader on a fake desktop of its own; the process-wide values it reads into are swapped in
// for its passes only, so that two readers run side by side.
class ReaderRig {
  public:
    explicit ReaderRig(bool whole_window) {
        screen_.SetWholeWindowReads(whole_window);
    }

    Pass Run(const Step& step) {
        if (window_ == kNoWindow) {
            window_ = desktop_.AddWindow(step.at.x, step.at.y, step.picture,
                                         FakeWindowTraits{"Hangman - Chromium",
                                                          "Chrome_WidgetWin_1"});
            desktop_.SetForeground(window_);
        } else {
            desktop_.SetWindowImage(window_, step.picture);
            desktop_.MoveWindow(window_, step.at.x, step.at.y);
        }
        input_.UserHoldsButton(MouseButton::Left, step.held);
        SetPlatform({&desktop_, &desktop_});
        std::swap(ButtonImage, images_);

        Pass p;
        p.state = screen_.ReadBoard().BoardState;
        p.located = screen_.IsGameLocated();
        p.letters = screen_.LastRead().AvailableLetters;
        p.words = screen_.LastRead().WordPatterns;
        p.origin = screen_.origin();
        p.layout = screen_.boardLayout();
        p.phase = screen_.searchPhase();
        for (int i = 0; i < kButtonRectCount; ++i) {
            p.buttons.push_back(screen_.ButtonRect(i));
            p.windowButtons.push_back(screen_.ToWindowRect(screen_.ButtonRect(i)));
        }
        p.letterGrid = screen_.LastRead().LetterGridOrigin;
        p.result = screen_.LastRead().ResultNumber;
        p.offScreen = screen_.GameOffScreen();
        p.images = ButtonImage;
        areaPasses_ += screen_.Frame() != nullptr && screen_.Frame()->origin != Point{0, 0} ? 1 : 0;

        std::swap(ButtonImage, images_);
        SetPlatform({});
        return p;
    }

    int areaPasses() const { return areaPasses_; }
    int unchangedReads() const { return screen_.unchangedReads(); }

  private:
    FakeDesktop desktop_{2000, 1500};
    FakeInput input_{{2000, 1500}};
    FakeClock clock_;
    GameScreen screen_{desktop_, input_, clock_};
    WindowHandle window_ = kNoWindow;
    std::array<PixelBuffer, kButtonRectCount> images_;
    int areaPasses_ = 0;
};

// A practice screen on a larger page, at (dx, dy) in it.
PixelBuffer OnPage(const std::string& name, int dx = 90, int dy = 60, int w = 1000, int h = 760) {
    PixelBuffer page(w, h);
    page.fill(0xFFFFFF);
    PastePixels(PracticeScreen(name), page, dx, dy);
    return page;
}

std::vector<Step> Repeat(Step step, int times) {
    std::vector<Step> out;
    for (int i = 0; i < times; ++i) {
        out.push_back(step);
        out.back().name += " #" + std::to_string(i + 1);
    }
    return out;
}

// Screens through a game, each shown for a few passes: found, read, read again unchanged, the
// board moved a little and far, covered by the held button, the window moved and resized, the
// game gone and found again.
std::vector<Step> GameSteps() {
    std::vector<Step> steps;
    auto add = [&steps](std::vector<Step> more) {
        steps.insert(steps.end(), more.begin(), more.end());
    };
    add(Repeat({"start", OnPage("start")}, 8));
    add(Repeat({"start-hover", OnPage("start-hover")}, 2));
    add(Repeat({"dialog1", OnPage("dialog1")}, 2));
    add(Repeat({"dialog2", OnPage("dialog2")}, 2));
    add(Repeat({"board-rows", OnPage("board-rows")}, 3));
    add(Repeat({"board-rows held", OnPage("board-rows"), {40, 30}, true}, 2));
    add(Repeat({"board-rows, window moved", OnPage("board-rows"), {140, 90}}, 2));
    add(Repeat({"board-rows 12 px right", OnPage("board-rows", 102, 57)}, 3));
    add(Repeat({"board-column", OnPage("board-column", 102, 57)}, 2));
    add(Repeat({"board-rows 80 px down", OnPage("board-rows", 102, 137)}, 8));
    add(Repeat({"over-0", OnPage("over-0", 102, 137)}, 2));
    add(Repeat({"over-1", OnPage("over-1", 102, 137)}, 2));
    add(Repeat({"over-2", OnPage("over-2", 102, 137)}, 2));
    add(Repeat({"over-yellow", OnPage("over-yellow", 102, 137)}, 2));
    add(Repeat({"blank page", OnPage("start", 2000, 2000)}, 3));
    add(Repeat({"start again", OnPage("start")}, 8));
    add(Repeat({"board at the window's edge", OnPage("board-rows", -120, -150)}, 8));
    add(Repeat({"board-rows, window resized", OnPage("board-rows", 90, 60, 1100, 800)}, 9));
    return steps;
}

void RunBoth(const std::vector<Step>& steps, int min_area_passes, int min_unchanged) {
    ReaderRig area(false);
    ReaderRig whole(true);
    for (size_t i = 0; i < steps.size(); ++i) {
        const std::string what = "pass " + std::to_string(i + 1) + ", " + steps[i].name;
        const Pass got = area.Run(steps[i]);
        const Pass expected = whole.Run(steps[i]);
        ExpectSamePass(got, expected, what);
    }
    // The comparison means something only if the area passes and the skipped reads happened.
    EXPECT_GE(area.areaPasses(), min_area_passes);
    EXPECT_GE(area.unchangedReads(), min_unchanged);
    EXPECT_EQ(whole.areaPasses(), 0);
    EXPECT_EQ(whole.unchangedReads(), 0);
}

TEST(AreaPassTest, ReadsEveryPassAsTheWholeWindowPass) {
    RunBoth(GameSteps(), 30, 10);
}

// Each question to the window system is a request, and a round trip on some: a located pass
// asks for the game window's state once, none of its parts apart, and looks at the mouse
// button once, both when it reads again and when it reuses the last read.
TEST(AreaPassTest, ALocatedPassAsksForTheWindowAndTheButtonOnce) {
    FakeDesktop desktop{2000, 1500};
    FakeInput input{{2000, 1500}};
    FakeClock clock;
    SetPlatform({&desktop, &desktop});
    PixelBuffer picture = PracticeScreen("board-rows");
    const WindowHandle w =
        desktop.AddWindow(100, 50, picture, FakeWindowTraits{"Hangman - Chromium",
                                                            "Chrome_WidgetWin_1"});
    desktop.SetForeground(w);
    GameScreen screen(desktop, input, clock);
    for (int i = 0; i < 7 && !screen.IsGameLocated(); ++i) {
        screen.ReadBoard();
    }
    ASSERT_TRUE(screen.IsGameLocated());
    clock.Advance(5000);  // past the new window's zoom reset
    screen.ReadBoard();
    for (const bool changed : {false, true}) {
        if (changed) {
            // A pixel inside the captured area that no read looks at, 135 pixels left of the
            // board's reference point (470, 429): the pass reads again.
            picture.setPixel(335, 429, picture.pixel(335, 429) ^ 0xFFFFFF);
            desktop.SetWindowImage(w, picture);
        }
        const int states = desktop.state_queries();
        const int singles = desktop.single_queries();
        const int buttons = input.button_queries();
        const int reused = screen.unchangedReads();
        EXPECT_EQ(screen.ReadBoard().BoardState.size(), 6u);
        EXPECT_TRUE(screen.IsGameLocated());
        EXPECT_EQ(screen.unchangedReads() - reused, changed ? 0 : 1);
        EXPECT_EQ(desktop.state_queries() - states, 1) << "changed " << changed;
        EXPECT_EQ(desktop.single_queries() - singles, 0) << "changed " << changed;
        EXPECT_EQ(input.button_queries() - buttons, 1) << "changed " << changed;
    }
    SetPlatform({});
}

// The same screens drawn at display scales: the area is cut in window pixels and read in game
// pixels.
TEST(AreaPassTest, ReadsScaledGamesAsTheWholeWindowPass) {
    struct Scaling {
        double factor, phaseX, phaseY;
    };
    for (const Scaling s : {Scaling{1.5, 0.75, 1.25}, Scaling{1.25, 0.6, 1.1}}) {
        std::vector<Step> steps;
        for (const char* name : {"start", "dialog1", "board-rows", "board-column", "over-0"}) {
            const PixelBuffer scaled =
                ScaleUpPixelated(OnPage(name, 60, 40, 900, 680), s.factor, s.phaseX, s.phaseY)
                    .image;
            const std::vector<Step> more =
                Repeat({name + std::string(" at ") + std::to_string(s.factor), scaled}, 9);
            steps.insert(steps.end(), more.begin(), more.end());
        }
        SCOPED_TRACE(s.factor);
        RunBoth(steps, 15, 10);
    }
}

// Screens zoomed out to 90 %: the area is gathered from the window pixels that show its game
// pixels, and read passing over the ones none shows, as the whole window is.
TEST(AreaPassTest, ReadsZoomedOutGamesAsTheWholeWindowPass) {
    std::vector<Step> steps;
    for (const char* name : {"start", "board-rows", "over-0"}) {
        const PixelBuffer zoomed = ZoomOutPicture(OnPage(name, 60, 40, 900, 680), 0.9, 0.25, -0.15);
        const std::vector<Step> more = Repeat({name + std::string(" at 90 %"), zoomed}, 9);
        steps.insert(steps.end(), more.begin(), more.end());
    }
    RunBoth(steps, 8, 5);
}

// The play controller over either reader: a scripted game window that moves on when its
// screen's target is clicked.
class ScriptedRig : public ControllerRig<GameScreen> {
  public:
    struct Seen {
        std::uint64_t at;
        std::string board;
        std::string letters;
        std::vector<std::string> words;
        friend bool operator==(const Seen&, const Seen&) = default;
    };

    explicit ScriptedRig(bool whole_window) {
        screen.SetWholeWindowReads(whole_window);
        SetPlatform({&desktop, &desktop});
        PlayFastForever(true, {1000, 900});
        engine.think = [this](const std::string& board) -> EngineActions {
            seen.push_back({clock.elapsed_ms(), board, screen.LastRead().AvailableLetters,
                            screen.LastRead().WordPatterns});
            for (int i = 0; i < 4; ++i) {
                if (board[static_cast<size_t>(i)] == 'X') {
                    return {i};
                }
            }
            if (engine.reads.back().AvailableLetters.empty()) {
                return {};
            }
            const BoardValues& read = engine.reads.back();
            engine.letter_target = LetterPoint(
                static_cast<char>(
                    std::toupper(static_cast<unsigned char>(read.AvailableLetters.back()))),
                read.LetterGridOrigin);
            return {kPressLetterAction};
        };
    }
    ~ScriptedRig() { SetPlatform({}); }

    static std::vector<FakeGameWindow::Frame> Frames() {
        constexpr Point board{470, 429};
        constexpr Point start{60, 399};
        return {
            {PracticeScreen("start"), {start.x + 45, start.y - 28, start.x + 101, start.y - 2},
             "start"},
            {PracticeScreen("dialog1"), {board.x + 43, board.y - 49, board.x + 100, board.y - 21},
             "dialog1"},
            {PracticeScreen("dialog2"), {board.x + 53, board.y - 34, board.x + 92, board.y - 9},
             "dialog2"},
            {PracticeScreen("board-rows"),
             {board.x - 86, board.y + 43, board.x + 260, board.y + 100}, "board"},
            {PracticeScreen("over-1"), {board.x + 45, board.y - 8, board.x + 99, board.y + 25},
             "over"},
        };
    }

    std::vector<Seen> seen;
    FakeGameWindow game{desktop, input, 100, 50, Frames(),
                        FakeWindowTraits{"Hangman - Chromium", "Chrome_WidgetWin_1"}, true};
};

struct Played {
    std::vector<ScriptedRig::Seen> seen;
    std::vector<std::string> frames;
    std::vector<Point> clicks;
    std::vector<int> clickFrames;
    std::vector<std::pair<int, std::string>> status;
    std::vector<std::string> shownBoards;
    int games = 0;
    int best = 0;
    int unchangedReads = 0;
};

Played Play(bool whole_window) {
    ScriptedRig rig(whole_window);
    rig.desktop.SetForeground(kNoWindow);
    rig.controller.Start();
    rig.Run(3000);
    rig.controller.ToggleAutoPlay();
    Played out;
    out.frames.push_back(rig.game.frame_name());
    for (int i = 0; i < 250; ++i) {
        rig.Run(100);
        if (rig.game.frame_name() != out.frames.back()) {
            out.frames.push_back(rig.game.frame_name());
        }
        if (i == 150) {
            // The play stops; the heartbeat alone goes on reading the same screen.
            rig.controller.ToggleAutoPlay();
        }
    }
    for (const FakeGameWindow::Click& c : rig.game.clicks()) {
        out.clicks.push_back(c.window_point);
        out.clickFrames.push_back(c.frame);
    }
    out.seen = rig.seen;
    out.status = rig.panes.writes;
    out.shownBoards = rig.display.boards;
    out.games = rig.controller.statistics().gamesPlayed();
    out.best = rig.controller.statistics().bestResult();
    out.unchangedReads = rig.screen.unchangedReads();
    return out;
}

TEST(AreaPassTest, ThePlayControllerSeesAndDoesTheSameAsOverWholeWindowReads) {
    const Played whole = Play(true);
    const Played area = Play(false);
    ASSERT_GE(whole.frames.size(), 6u) << "the scripted game did not get through its screens";
    EXPECT_GE(whole.games, 1);
    EXPECT_GT(area.unchangedReads, 20);
    EXPECT_EQ(whole.unchangedReads, 0);

    EXPECT_EQ(area.frames, whole.frames);
    EXPECT_EQ(area.clicks, whole.clicks);
    EXPECT_EQ(area.clickFrames, whole.clickFrames);
    EXPECT_EQ(area.status, whole.status);
    EXPECT_EQ(area.shownBoards, whole.shownBoards);
    EXPECT_EQ(area.games, whole.games);
    EXPECT_EQ(area.best, whole.best);
    ASSERT_EQ(area.seen.size(), whole.seen.size());
    for (size_t i = 0; i < area.seen.size(); ++i) {
        EXPECT_TRUE(area.seen[i] == whole.seen[i])
            << "think " << i << " at " << area.seen[i].at << " ms on " << area.seen[i].board
            << " / at " << whole.seen[i].at << " ms on " << whole.seen[i].board;
    }
}

}  // namespace
}  // namespace tresmic::testing
