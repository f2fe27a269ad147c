/*
 * Tests the desktop assembly over an AssemblyRig whose screen reader comes from a ScriptedReader
 * maker, so each test can reach the reader's FakeGameScreen and see every own window handed to it.
 * Start gives the assembly its window. Commands, minimising and closing are then driven through
 * the assembly, and their effects are read from the rig's loop, view, display and buttons fakes.
 * Two free tests cover HeldStatusLine, which keeps a notice on the status pane for kNoticeHoldMs
 * measured on a FakeClock, and TemplatesNotice, which shortens a templates report to a single
 * line.
 */
#include "app/DesktopAssembly.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "AssemblyRig.h"
#include "app/ResourceIds.h"

namespace tresmic {
namespace {

using testing::AssemblyRig;
using testing::DesktopAssemblyTest;
using testing::RecordingPanes;

// A scripted reader, with the own window it is told kept for the test.
struct ScriptedReader {
    // Set each time the maker's function runs, pointing into the FakeGameScreen whose ownership
    // moves into the returned parts.
    FakeGameScreen* screen = nullptr;
    std::vector<WindowHandle> own_windows;
    // The returned function captures this, so the ScriptedReader must outlive every call of it;
    // each call makes a new screen and repoints screen at it.
    std::function<ScreenParts(Desktop&, Input&, Clock&)> Maker() {
        return [this](Desktop&, Input&, Clock&) {
            auto fake = std::make_unique<FakeGameScreen>();
            screen = fake.get();
            ScreenParts parts;
            // The layout check always answers true, which the picture-sources test reads back
            // through board_marker_layout.
            parts.board_marker_layout = [] { return true; };
            // No button image is offered for any index.
            parts.button_image = [](int) -> const PixelBuffer* { return nullptr; };
            // Records each window the assembly passes to the reader, so a test can check both the
            // handle given to Start and the kNoWindow sent on closing.
            parts.set_own_window = [this](WindowHandle w) { own_windows.push_back(w); };
            parts.screen = std::move(fake);
            return parts;
        };
    }
};

TEST_F(DesktopAssemblyTest, TheOwnWindowReachesTheReaderAndIsForgottenOnClosing) {
    ScriptedReader reader;
    {
        // The rig lives in its own scope so that it is destroyed while reader, which its maker
        // function points into, is still alive.
        AssemblyRig rig(reader.Maker());
        rig.assembly.Start(WindowHandle{0x42});
        EXPECT_EQ(reader.own_windows, std::vector<WindowHandle>{WindowHandle{0x42}});
        rig.assembly.WindowClosing();
        // Closing sends kNoWindow as the last own window, so the reader no longer holds the closed
        // one.
        EXPECT_EQ(reader.own_windows.back(), kNoWindow);
    }
}

TEST_F(DesktopAssemblyTest, TimersGoToThePresenterFirstAndClosingKillsEveryOneArmed) {
    ScriptedReader reader;
    AssemblyRig rig(reader.Maker());
    rig.assembly.Start(WindowHandle{1});
    rig.assembly.StartPlay();
    EXPECT_TRUE(rig.loop.IsArmed(kHeartbeatTimer));
    EXPECT_TRUE(rig.loop.IsArmed(kElapsedDelayTimer));
    // The tray timer is the presenter's: minimised with MinimizeToTray, the window hides.
    rig.settings.MinimizeToTray = true;
    rig.assembly.OnMinimised();
    // After 150 ms exactly one hide is recorded and the tray timer is no longer armed, so it fired
    // once and then disarmed itself.
    rig.loop.AdvanceBy(150);
    EXPECT_EQ(std::count(rig.view.calls.begin(), rig.view.calls.end(), "hide to tray"), 1);
    EXPECT_FALSE(rig.loop.IsArmed(kTrayTimer));
    // The heartbeat is the controller's: it reads the scripted board.
    const size_t boards = rig.display.boards.size();
    rig.loop.AdvanceBy(600);
    EXPECT_GT(rig.display.boards.size(), boards);

    rig.assembly.OnCommand(IDC_AUTOPLAY);  // arms the auto-play chain and the front check
    // ASSERT, so that closing is checked while auto-play's timers are armed as well.
    ASSERT_TRUE(rig.assembly.flags().AutoPlayActive);
    rig.assembly.WindowClosing();
    // WaitForClosing must disarm each of these timers, whether Start, StartPlay, the tray or
    // auto-play armed it.
    for (int id : {kTrayTimer, kHeartbeatTimer, kAutoPlayTimer, kPlayTimeLimitTimer, kElapsedTimer,
                   kElapsedDelayTimer, kKeepInFrontTimer, kShowHintPollTimer, kStepPollTimer}) {
        EXPECT_FALSE(rig.loop.IsArmed(id)) << id;
    }
}

TEST_F(DesktopAssemblyTest, ThePlayButtonsGoThroughThePresenterToTheController) {
    ScriptedReader reader;
    AssemblyRig rig(reader.Maker());
    rig.assembly.Start(WindowHandle{1});
    EXPECT_TRUE(rig.assembly.OnCommand(IDC_AUTOPLAY));
    EXPECT_TRUE(rig.assembly.flags().AutoPlayActive);
    // The buttons fake records every state shown; the last one is the state after this command.
    EXPECT_EQ(rig.buttons.states.back(), true);
    EXPECT_TRUE(rig.assembly.OnCommand(IDC_AUTOPLAY));
    EXPECT_FALSE(rig.assembly.flags().AutoPlayActive);
    // Play Hint (the button, or a double click in the list) starts auto-play for one move.
    rig.assembly.OnCandidateDoubleClick();
    EXPECT_TRUE(rig.assembly.flags().AutoPlayActive);
    EXPECT_TRUE(rig.assembly.flags().PlayHintOnce);
}

TEST_F(DesktopAssemblyTest, TheBoardDisplayReadsTheSettingInUseAndTheReadersLayout) {
    ScriptedReader reader;
    AssemblyRig rig(reader.Maker());
    // The sources are read at each call rather than copied, so changing the settings after taking
    // them changes their answers.
    const BoardPictureSources sources = rig.assembly.PictureSources();
    rig.settings.AlwaysHint = true;
    EXPECT_TRUE(sources.always_hint());
    rig.settings.AlwaysHint = false;
    EXPECT_FALSE(sources.always_hint());
    // This comes from the ScriptedReader's parts, which always answer true.
    EXPECT_TRUE(sources.board_marker_layout());
}

TEST(HeldStatusLine, ANoticeHoldsTheStatusLineThenTheControllersLinesShowAgain) {
    FakeClock clock;
    RecordingPanes window;
    HeldStatusLine panes(window, clock);
    // A line written before any notice is shown as it is.
    panes.SetStatusText(kStatusLinePane, "Monitoring game...", Redraw::Yes);
    panes.Notice("Bad template: 157.bmp");
    // Half a second into the hold, the controller's status line is kept back, while other panes
    // still pass.
    clock.Advance(500);
    panes.SetStatusText(kStatusLinePane, "Searching for game area", Redraw::Yes);
    panes.SetStatusText(kGamesPane, "Games: 1", Redraw::Yes);  // the other panes are not held
    EXPECT_EQ(window.text_of[kStatusLinePane], "Bad template: 157.bmp");
    EXPECT_EQ(window.text_of[kGamesPane], "Games: 1");
    // Once another kNoticeHoldMs has passed, putting the clock 500 ms beyond the hold, the next
    // write to the status line shows.
    clock.Advance(kNoticeHoldMs);
    panes.SetStatusText(kStatusLinePane, "Searching for game area", Redraw::Yes);
    EXPECT_EQ(window.text_of[kStatusLinePane], "Searching for game area");
}

TEST(TemplatesNotice, SaysWhatWasPassedOverInAFewWords) {
    TemplatesDirReport report;
    // An empty report gives no notice, and so does one with only replaced templates.
    EXPECT_EQ(TemplatesNotice(report), "");
    report.replaced = {157};
    EXPECT_EQ(TemplatesNotice(report), "");
    report.problems = {{157, "157.bmp", "not a BMP file"}};
    // One problem names its file, two or more give a count, and a missing folder outranks any
    // problems.
    EXPECT_EQ(TemplatesNotice(report), "Bad template: 157.bmp");
    report.problems.push_back({996, "996.bmp", "7 x 7 pixels, not 7 x 25"});
    EXPECT_EQ(TemplatesNotice(report), "2 bad templates");
    report.folder_missing = true;
    EXPECT_EQ(TemplatesNotice(report), "No templates folder");
}

}  // namespace
}  // namespace tresmic
