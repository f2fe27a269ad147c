// The X11 backend against a real Chromium showing the practice game: the desktop finds the
// browser's client window, the reader locates the game in its capture, and a synthesised click
// on PLAY NOW moves the game to its next screen without a stray click.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "X11Fixture.h"
#include "input/MouseClicks.h"
#include "platform/Platform.h"
#include "platform/RealTimeLoop.h"
#include "platform/SystemClock.h"
#include "platform/x11/X11Capture.h"
#include "platform/x11/X11Connection.h"
#include "platform/x11/X11Desktop.h"
#include "platform/x11/X11Input.h"
#include "screen/GameScreen.h"

namespace tresmic::testing {
namespace {

// Starts Chromium on the fixture's display under Openbox, with the fixture's desktop and capture
// registered as the platform the reader uses.
class BrowserTest : public X11Fixture {
  protected:
    void SetUp() override {
        Connect(WindowManager::Openbox);
        // A fatal assertion inside Connect returns only from Connect, so SetUp has to stop here
        // itself.
        if (HasFatalFailure()) {
            return;
        }
        // Undone in TearDown with an empty platform, so no later test sees this fixture's objects.
        SetPlatform({desktop.get(), capture.get()});

        // mkdtemp rewrites the XXXXXX in place, so the template must be a writable array; each run
        // gets a fresh, empty browser profile.
        char profile_template[] = "/tmp/tresmic-browser-XXXXXX";
        ASSERT_NE(mkdtemp(profile_template), nullptr);
        profile = profile_template;
        const std::string user_dir = "--user-data-dir=" + profile;
        const std::string url =
            std::string("file://") + TRESMIC_SOURCE_DIR + "/practice/index.html?seed=3";
        // The window is placed at the origin at 1024 by 768 with a device scale of 1, so page
        // pixels fall on screen pixels one to one; the list ends in nullptr for Spawn.
        const char* argv[] = {"chromium",
                              "--no-sandbox",
                              "--test-type",
                              "--no-first-run",
                              "--no-default-browser-check",
                              "--disable-background-networking",
                              "--disable-component-update",
                              "--disable-sync",
                              "--disable-gpu",
                              "--disable-extensions",
                              "--password-store=basic",
                              "--force-device-scale-factor=1",
                              "--force-color-profile=srgb",
                              "--window-position=0,0",
                              "--window-size=1024,768",
                              user_dir.c_str(),
                              url.c_str(),
                              nullptr};
        browser = Spawn(display_name, argv);
        ASSERT_GT(browser, 0) << "cannot start chromium (is the chromium package installed?)";
    }
    // The fixture tears down first, then the platform is cleared, the browser stopped and its
    // profile removed; the error_code overload keeps a failed removal from throwing.
    void TearDown() override {
        X11Fixture::TearDown();
        SetPlatform({});
        Stop(browser);
        if (!profile.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(profile, ec);
        }
    }

    // The browser's window once it shows the game's title.
    std::optional<WindowRecord> GameWindow() const {
        // Returns nothing until the page has loaded and its title has reached the window.
        for (const WindowRecord& r : desktop->TopLevelWindows()) {
            if (r.title.find("Hangman Practice - games") != std::string::npos && r.visible) {
                return r;
            }
        }
        return std::nullopt;
    }

    // Stays -1 if SetUp failed before Spawn.
    pid_t browser = -1;
    std::string profile;
};

TEST_F(BrowserTest, ThePlayNowClickOfTheReaderMovesTheGameOn) {
    std::optional<WindowRecord> window;
    ASSERT_TRUE(
        WaitUntil([&] { return (window = GameWindow()).has_value(); }, std::chrono::seconds(60)))
        << "no Chromium window with the practice game";
    EXPECT_NE(window->class_name.find("Chromium"), std::string::npos) << window->class_name;
    // The title carries the game's counters, all zero on a fresh start.
    EXPECT_NE(window->title.find("games 0 won 0 tokens 0 stray 0"), std::string::npos);
    EXPECT_GT(window->rect.right - window->rect.left, 450);
    EXPECT_GT(window->rect.bottom - window->rect.top, 400);
    // A point well inside the window must belong to it, so no other window covers the game.
    EXPECT_EQ(desktop->WindowFromPoint({window->rect.left + 500, window->rect.top + 400}),
              window->handle);
    ASSERT_TRUE(desktop->ActivateWindow(window->handle));

    // The reader finds the start screen; the page may still be painting at first.
    SystemClock clock;
    GameScreen screen(*desktop, *input, clock);
    // Retried because the page may still be painting.
    ASSERT_TRUE(WaitUntil(
        [&] {
            screen.LocateGameArea();
            return screen.IsGameLocated();
        },
        std::chrono::seconds(20)));
    EXPECT_EQ(screen.GameWindow(), window->handle);
    EXPECT_EQ(screen.ReadBoard().BoardState[0], 'X') << "the start button shows";

    const Rect outer = *desktop->WindowRect(window->handle);
    const Rect page{outer.left, outer.top, outer.right - 1, outer.bottom - 1};
    const PixelBuffer before = capture->CaptureScreen(page);
    RealTimeLoop loop(clock);
    MouseClicks clicks(*input, clock, loop, *desktop);
    // A point beyond the 1024-by-768 window, so PointerReaches can show that the click put the
    // pointer back.
    input->SetPointerPosition({1200, 1000});
    ASSERT_TRUE(clicks.ClickInRect(window->handle, screen.ButtonRect(0), MouseButton::Left,
                                   RestorePointer::Yes, ClickCount::Single, 20, 0));
    EXPECT_TRUE(PointerReaches(Point{1200, 1000}));
    // Any change in the whole captured rectangle counts as the page reacting.
    EXPECT_TRUE(WaitUntil([&] { return !(capture->CaptureScreen(page) == before); }))
        << "the screen did not change";
    EXPECT_TRUE(WaitUntil(
        [&] {
            screen.LocateGameArea();
            const std::string state = screen.ReadBoard().BoardState;
            // The start button is gone and one of the next two slots shows, which the failure
            // message calls the game's first dialog.
            return state[0] == '.' && (state[1] == 'X' || state[2] == 'X');
        },
        std::chrono::seconds(10)))
        << "the game did not show its first dialog";
    // The title's stray counter still reads 0, so the click caused no stray click.
    EXPECT_NE(desktop->Title(window->handle).find("stray 0"), std::string::npos)
        << desktop->Title(window->handle);
}

}  // namespace
}  // namespace tresmic::testing
