/*
 * Builds the main window on a fake desktop, fake input, a fake clock and a scripted game screen,
 * and gives each test its own settings file in a temporary folder. The constructor writes the
 * given ini text and points the settings code at it. Make then wires WindowServices callbacks that
 * hand the window a fresh fake screen, read the Ctrl state from ctrl_held and count ticker setups
 * and starts in ticker. Tests steer the run through these public members. The destructor removes
 * the window before it clears the settings path.
 */
#pragma once
// The main window on fakes: a scripted game screen, a fake desktop and input, a settings file of
// the test's own in a scratch folder.
#include <QTemporaryDir>
#include <QTest>
#include <fstream>
#include <memory>
#include <string>

#include "platform/fake/FakeClock.h"
#include "platform/fake/FakeDesktop.h"
#include "../support/FakeGameScreen.h"
#include "platform/fake/FakeInput.h"
#include "settings/Config.h"
#include "ui/CBaseTemplateDlg.h"

namespace tresmic::ui::testing {

// Runs every test class of the suite; --hidpi runs only the checks made at twice the density.
int RunControlsTests(int argc, char** argv);
int RunDisplayTests(int argc, char** argv);
int RunListTests(int argc, char** argv);
int RunMainWindowTests(int argc, char** argv);
int RunDispatchTests(int argc, char** argv);
int RunCommandsTests(int argc, char** argv);
int RunHighDpiTests(int argc, char** argv);

// Counts the ticker setup and start callbacks and keeps the last setup passed in, so tests can
// compare its host, keywords and colours.
struct TickerCalls {
    int setups = 0;
    int starts = 0;
    NewsTickerSetup last;
};

class WindowFixture {
  public:
    // ini: the settings file's text.
    explicit WindowFixture(const std::string& ini = "") {
        // The ini text is written as binary, so "\r\n" endings stay as given, and the settings
        // code is pointed at the file before any window reads it; an empty ini gives an empty
        // file.
        settingsPath_ = dir_.filePath("Korvane.ini").toStdString();
        std::ofstream(settingsPath_, std::ios::binary) << ini;
        SetSettingsFilePath(settingsPath_);
    }
    ~WindowFixture() {
        // The window goes before the path is cleared, so anything it does while being destroyed
        // still finds this test's file; clearing the path then leaves nothing pointing at the
        // folder, which dir_ deletes.
        window.reset();
        SetSettingsFilePath("");
    }

    // Makes the window; init runs the start-up steps.
    CBaseTemplateDlg& Make(bool init = true) {
        // The screen factory keeps a raw pointer in screen before it moves ownership into the
        // window's parts, so tests can flip has_window and located while the window owns the
        // object; both flags start false.
        WindowServices services{desktop,
                                input,
                                clock,
                                [this](Desktop&, Input&, Clock&) {
                                    ScreenParts parts;
                                    auto fake = std::make_unique<FakeGameScreen>();
                                    screen = fake.get();
                                    screen->has_window = false;
                                    screen->located = false;
                                    parts.screen = std::move(fake);
                                    parts.board_marker_layout = [] { return true; };
                                    parts.button_image = [](int) { return nullptr; };
                                    return parts;
                                },
                                [this] { return ctrl_held; },
                                [this](const NewsTickerSetup& s) {
                                    ++ticker.setups;
                                    ticker.last = s;
                                },
                                [this] { ++ticker.starts; },
                                {}};
        // Each call replaces any window made before, so screen always points at the newest
        // window's fake.
        window = std::make_unique<CBaseTemplateDlg>(services);
        if (init) {
            window->InitDialog();
        }
        return *window;
    }

    QString Path(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }
    const std::string& settingsPath() const { return settingsPath_; }

    // dir_ is declared first, so the folder exists before the constructor body writes the file,
    // and it is destroyed last among the members.
    QTemporaryDir dir_;
    std::string settingsPath_;
    FakeClock clock;
    // clock is declared above, so it is built before input takes its address; 1920 by 1080 matches
    // the fake desktop.
    FakeInput input{{1920, 1080}, &clock};
    FakeDesktop desktop{1920, 1080};
    // Does not own the object; Make resets it, and the window owns the fake it points to.
    FakeGameScreen* screen = nullptr;
    bool ctrl_held = false;
    TickerCalls ticker;
    std::unique_ptr<CBaseTemplateDlg> window;
};

}  // namespace tresmic::ui::testing
