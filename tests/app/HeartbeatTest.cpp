/*
 * Tests the controller's heartbeat through the ControllerTest fixture's fake event loop, screen,
 * engine, flags and panes. Most tests set the fake state, call controller.Start(), advance
 * simulated time with Run, and then check the armed timers, the event log, the status line, or
 * what reached the display and the engine. The heartbeat period is 500 ms, so Run(500) gives
 * exactly one beat and Run(2000) gives four. The parameterised suite maps combinations of window,
 * location, zoom, dictionary and play state to the single status line each combination must
 * produce, which fixes the order of precedence among those states.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "ControllerFixture.h"

namespace tresmic::testing {
namespace {

using EventKind = FakeEventLoop::EventKind;
using Event = FakeEventLoop::Event;

// Keeps only the logged events of one timer, in their original order, so a check on the heartbeat
// is not disturbed by the elapsed-delay timer's events interleaved with it.
std::vector<Event> EventsOf(const FakeEventLoop& loop, int timer_id) {
    std::vector<Event> out;
    for (const Event& e : loop.log()) {
        if (e.timer_id == timer_id) {
            out.push_back(e);
        }
    }
    return out;
}

TEST_F(ControllerTest, StartArmsTheHeartbeatAndTheElapsedDelay) {
    controller.Start();
    // Start arms exactly these two timers and in this order; a third timer or a swapped order
    // fails the comparison.
    EXPECT_EQ(loop.ArmedTimers(), (std::vector<int>{kHeartbeatTimer, kElapsedDelayTimer}));
    EXPECT_EQ(loop.PeriodOf(kHeartbeatTimer), 500u);
    EXPECT_EQ(loop.PeriodOf(kElapsedDelayTimer), 60000u);
}

TEST_F(ControllerTest, TheHeartbeatKillsAndReArmsItselfOnEveryPath) {
    controller.Start();
    // Located, then no game window, then the bug-report dialog open.
    Run(500);
    // The second beat loses the window and the third finds the dialog open, so each of the three
    // beats takes a different branch.
    screen.has_window = false;
    Run(500);
    probe.bug_report_open = true;
    Run(500);
    // Going by the values, an event holds its kind, the timer, the period given on Arm, and the
    // simulated time. Each Fire at 500, 1000 and 1500 is followed at the same instant by a Kill
    // and a fresh 500 ms Arm, so every branch restarts the period from the firing time.
    const std::vector<Event> expected = {
        {EventKind::Arm, kHeartbeatTimer, 500, 0},    {EventKind::Fire, kHeartbeatTimer, 0, 500},
        {EventKind::Kill, kHeartbeatTimer, 0, 500},   {EventKind::Arm, kHeartbeatTimer, 500, 500},
        {EventKind::Fire, kHeartbeatTimer, 0, 1000},  {EventKind::Kill, kHeartbeatTimer, 0, 1000},
        {EventKind::Arm, kHeartbeatTimer, 500, 1000}, {EventKind::Fire, kHeartbeatTimer, 0, 1500},
        {EventKind::Kill, kHeartbeatTimer, 0, 1500},  {EventKind::Arm, kHeartbeatTimer, 500, 1500}};
    EXPECT_EQ(EventsOf(loop, kHeartbeatTimer), expected);
    // Even after the dialog-open beat, both timers are still armed, so that path does not drop the
    // elapsed-delay timer.
    EXPECT_EQ(loop.ArmedTimers(), (std::vector<int>{kHeartbeatTimer, kElapsedDelayTimer}));
}

// One row of the status table: the fake screen, engine and flag state before the first beat, and
// the status line expected after it. The four trailing fields default to false so most rows can
// leave them out; aggregate initialisation is positional, so a row that sets smoothed must also
// spell out empty, zoom_blocked and off_screen.
struct StatusCase {
    const char* what;
    bool has_window;
    bool located;
    bool zoom_reset_pending;
    bool loaded;
    bool missing;
    bool busy;
    bool auto_play;
    const char* status;
    bool empty = false;
    bool zoom_blocked = false;
    bool off_screen = false;
    bool smoothed = false;
};

// gtest parameter names may hold only letters, digits and '_', so every other character becomes
// '_'. For example, "searching, zoom reset pending" becomes "searching__zoom_reset_pending". The
// cast to unsigned char keeps isalnum defined for bytes above 127. Two descriptions that map to
// the same name would clash, so every description must stay unique.
std::string CaseName(const ::testing::TestParamInfo<StatusCase>& param_info) {
    std::string name = param_info.param.what;
    for (char& ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) {
            ch = '_';
        }
    }
    return name;
}

class HeartbeatStatus : public ControllerTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(HeartbeatStatus, NamesWhatIsGoingOn) {
    // Every field is copied into the fakes before Start, so the first beat at 500 ms already sees
    // the whole state.
    const StatusCase& c = GetParam();
    screen.has_window = c.has_window;
    screen.located = c.located;
    screen.zoom_reset_pending = c.zoom_reset_pending;
    screen.zoom_reset_blocked = c.zoom_blocked;
    screen.off_screen = c.off_screen;
    screen.smoothed_scale_seen = c.smoothed;
    engine.loaded = c.loaded;
    engine.missing = c.missing;
    engine.empty = c.empty;
    engine.busy = c.busy;
    flags.AutoPlayActive = c.auto_play;
    controller.Start();
    Run(500);
    EXPECT_EQ(StatusLine(), c.status) << c.what;
    // Besides the text, the last pane redraw of the beat must ask for Redraw::Yes.
    ASSERT_FALSE(panes.redraws.empty());
    EXPECT_EQ(panes.redraws.back(), Redraw::Yes);
}

// The rows fix the precedence. A missing dictionary is named before a busy engine and before a
// missing window. With no dictionary loaded and none missing, a beat without a window still reads
// "Monitoring game...". A pending zoom reset changes only the first letter of the searching status
// to lower case. A busy engine shows "Thinking..." over both "Playing..." and an empty dictionary.
INSTANTIATE_TEST_SUITE_P(
    Cases, HeartbeatStatus,
    ::testing::Values(
        StatusCase{"monitoring", true, true, false, true, false, false, false,
                   "Monitoring game..."},
        StatusCase{"playing", true, true, false, true, false, false, true, "Playing..."},
        StatusCase{"thinking", true, true, false, true, false, true, false, "Thinking..."},
        StatusCase{"thinking while playing", true, true, false, true, false, true, true,
                   "Thinking..."},
        StatusCase{"loading", true, true, false, false, false, true, false,
                   "Loading dictionary..."},
        StatusCase{"missing wins over busy", true, true, false, false, true, true, false,
                   "Dictionary missing"},
        StatusCase{"no game window", false, false, false, true, false, false, false,
                   "Game Not Found"},
        StatusCase{"searching", true, false, false, true, false, false, false,
                   "Searching for game area"},
        StatusCase{"searching, zoom reset pending", true, false, true, true, false, false, false,
                   "searching for game area"},
        // The reset cannot reach the browser while another window has the focus: the user
        // is told what to do, unless there is no game window or the game is off the screen.
        StatusCase{"zoom reset blocked", true, false, true, true, false, false, false,
                   kZoomResetStatus, false, true},
        StatusCase{"zoom reset blocked while playing", true, false, true, true, false, false,
                   true, kZoomResetStatus, false, true},
        StatusCase{"zoom reset blocked, off screen", true, false, true, true, false, false, false,
                   kOffScreenStatus, false, true, true},
        StatusCase{"zoom reset blocked, no window", false, false, true, true, false, false, false,
                   "Game Not Found", false, true},
        StatusCase{"zoom reset blocked, no dictionary yet", true, false, true, false, false,
                   false, false, kZoomResetStatus, false, true},
        StatusCase{"zoom reset blocked, loading", true, false, true, false, false, true, false,
                   kZoomResetStatus, false, true},
        StatusCase{"zoom reset blocked, dictionary missing", true, false, true, false, true,
                   false, false, "Dictionary missing", false, true},
        // A game scaled with smoothing is seen but never located: the user is told to set the
        // scale to 100 %, unless something that must be done first stands in the way.
        StatusCase{"smoothed game", true, false, false, true, false, false, false,
                   kSmoothedScaleStatus, false, false, false, true},
        StatusCase{"smoothed game while playing", true, false, false, true, false, false, true,
                   kSmoothedScaleStatus, false, false, false, true},
        StatusCase{"smoothed game, no dictionary yet", true, false, false, false, false, false,
                   false, kSmoothedScaleStatus, false, false, false, true},
        StatusCase{"smoothed game, zoom reset blocked", true, false, true, true, false, false,
                   false, kZoomResetStatus, false, true, false, true},
        StatusCase{"smoothed game, off screen", true, false, false, true, false, false, false,
                   kOffScreenStatus, false, false, true, true},
        // Until the dictionary is loaded every beat monitors, game or not.
        StatusCase{"no game, no dictionary", false, false, false, false, false, false, false,
                   "Monitoring game..."},
        StatusCase{"no game, dictionary missing", false, false, false, false, true, false, false,
                   "Dictionary missing"},
        StatusCase{"empty dictionary", true, true, false, true, false, false, false,
                   "Dictionary empty", true},
        StatusCase{"empty dictionary while playing", true, true, false, true, false, false, true,
                   "Dictionary empty", true},
        StatusCase{"empty dictionary, thinking", true, true, false, true, false, true, false,
                   "Thinking...", true}),
    CaseName);

// A game reaching past the screen's edge tells the user, located or not, playing or not; a
// missing dictionary still comes first, a missing window too.
TEST_F(ControllerTest, AGamePartlyOffTheScreenIsToldInTheStatusLine) {
    struct Case {
        bool located;
        bool auto_play;
        bool missing;
        const char* status;
    };
    // The rows run one after another on a single started controller, one beat each, so every row
    // sets all three fields it varies while off_screen stays true throughout.
    const Case cases[] = {
        {true, false, false, kOffScreenStatus},
        {true, true, false, kOffScreenStatus},
        {false, false, false, kOffScreenStatus},
        {true, false, true, "Dictionary missing"},
    };
    screen.off_screen = true;
    controller.Start();
    for (const Case& c : cases) {
        screen.located = c.located;
        flags.AutoPlayActive = c.auto_play;
        engine.missing = c.missing;
        Run(500);
        EXPECT_EQ(StatusLine(), c.status) << c.located << c.auto_play << c.missing;
    }
    // A lost window overrides the off-screen status.
    screen.has_window = false;
    Run(500);
    EXPECT_EQ(StatusLine(), "Game Not Found");
    // With every field restored, the next beat's status returns to monitoring, so the off-screen
    // text is not left behind.
    screen.has_window = true;
    screen.off_screen = false;
    screen.located = true;
    engine.missing = false;
    flags.AutoPlayActive = false;
    Run(500);
    EXPECT_EQ(StatusLine(), "Monitoring game...");
}

TEST_F(ControllerTest, MonitoringWithAlwaysHintReadsCountsShowsAndThinks) {
    settings.AlwaysHint = true;
    screen.board = "X.....";
    // The engine's answer is the single action 0, which must then reach display.shown unchanged.
    engine.think = [](const std::string&) { return EngineActions{0}; };
    controller.Start();
    Run(500);
    EXPECT_EQ(display.boards, (std::vector<std::string>{"X....."}));
    EXPECT_EQ(engine.boards, (std::vector<std::string>{"X....."}));
    EXPECT_EQ(display.shown, (std::vector<EngineActions>{{0}}));
}

// The engine is given the read itself: the letters, words and letter grid of the board the
// heartbeat read, not whatever another reader last left behind.
TEST_F(ControllerTest, TheEngineIsHandedTheHeartbeatsReadWhole) {
    settings.AlwaysHint = true;
    screen.board = "......";
    screen.letters = "aeu";
    screen.words = {"c.t", "...."};
    screen.letter_grid = {140, 330};
    controller.Start();
    Run(500);
    // The fake's letters and words change between the beats, so the second read must carry "ae"
    // and "cut"; any reuse of the first beat's values would show up here.
    screen.letters = "ae";
    screen.words = {"cut", "...."};
    Run(500);
    // Exactly one read per beat, two beats in all.
    ASSERT_EQ(engine.reads.size(), 2u);
    EXPECT_EQ(engine.reads[0].AvailableLetters, "aeu");
    EXPECT_EQ(engine.reads[0].WordPatterns, (std::vector<std::string>{"c.t", "...."}));
    EXPECT_EQ(engine.reads[0].LetterGridOrigin, (Point{140, 330}));
    EXPECT_EQ(engine.reads[1].AvailableLetters, "ae");
    EXPECT_EQ(engine.reads[1].WordPatterns, (std::vector<std::string>{"cut", "...."}));
}

TEST_F(ControllerTest, MonitoringWithoutAlwaysHintNeverAsksTheEngine) {
    settings.AlwaysHint = false;
    screen.board = "X.....";
    controller.Start();
    // Four beats, at 500, 1000, 1500 and 2000, each read and display the board, while the engine
    // is asked nothing.
    Run(2000);
    EXPECT_EQ(display.boards.size(), 4u);
    EXPECT_TRUE(engine.boards.empty());
    EXPECT_TRUE(display.shown.empty());
}

TEST_F(ControllerTest, AlwaysHintLoadsTheDictionaryWithoutAGame) {
    settings.AlwaysHint = true;
    screen.has_window = false;
    screen.located = false;
    engine.loaded = false;
    controller.Start();
    Run(500);
    // Although no game was read, the engine is still run once, on an all-dot board, which is how
    // this path gets the dictionary loading.
    EXPECT_EQ(engine.boards, (std::vector<std::string>{"......"}));
}

TEST_F(ControllerTest, WhileAutoPlayRunsMonitoringDoesNotReadTheBoard) {
    settings.AlwaysHint = true;
    flags.AutoPlayActive = true;
    controller.Start();
    Run(500);
    // While auto-play is active, the beat reads no board and asks the engine nothing; it only
    // reports "Playing...".
    EXPECT_EQ(screen.read_board_calls, 0);
    EXPECT_TRUE(engine.boards.empty());
    EXPECT_EQ(StatusLine(), "Playing...");
}

TEST_F(ControllerTest, AnOpenBugReportDialogFreezesTheHeartbeatUntilItCloses) {
    probe.bug_report_open = true;
    controller.Start();
    // Four beats pass with the dialog open, and none of them locates, reads or writes a pane.
    Run(2000);
    EXPECT_EQ(screen.read_board_calls, 0);
    EXPECT_EQ(screen.locate_calls, 0);
    EXPECT_TRUE(panes.writes.empty());
    probe.bug_report_open = false;
    // The first beat after the dialog closes works normally again and reads the board exactly
    // once.
    Run(500);
    EXPECT_EQ(screen.read_board_calls, 1);
    EXPECT_EQ(StatusLine(), "Monitoring game...");
}

}  // namespace
}  // namespace tresmic::testing
