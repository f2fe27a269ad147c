#pragma once
// The desktop assembly as a window builds it, on fakes and manual time, with the reader of the
// test's choice, over a settings file of the test's own.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "../common/ScratchDir.h"
#include "ControllerFixture.h"
#include "app/DesktopAssembly.h"
#include "engine/CandidateList.h"
#include "engine/EventLoopDispatcher.h"
#include "platform/Platform.h"
#include "settings/Config.h"
#include "vision/Resources.h"

namespace tresmic::testing {

class NoMessages final : public MessageDisplay {
  public:
    void ShowMessage(const std::string& text, const std::string&) override { shown.push_back(text); }
    std::vector<std::string> shown;
};

// The assembly as a window builds it, on fakes and manual time; the reader is the test's.
struct AssemblyRig {
    // An empty make_screen makes the real reader over the fake desktop.
    explicit AssemblyRig(std::function<ScreenParts(Desktop&, Input&, Clock&)> make_screen)
        : assembly(DesktopServices{desktop, input, clock, settings, std::move(make_screen)}) {
        assembly.Connect(WindowParts{
            view, {list, dispatcher, messages, loop, display, buttons, probe}, loop, panes});
    }
    std::string StatusLine() { return panes.text_of[kStatusLinePane]; }
    int StatusWritesOf(const std::string& text) const {
        return static_cast<int>(std::count(panes.writes.begin(), panes.writes.end(),
                                           std::pair<int, std::string>{kStatusLinePane, text}));
    }

    FakeClock clock;
    FakeEventLoop loop{clock};
    FakeInput input{{1920, 1080}, &clock};
    FakeDesktop desktop{1920, 1080};
    // The process's record, which LoadSettings fills, as in the program.
    SettingsRecord& settings = Settings;
    RecordingMainView view;
    VectorCandidateList list;
    EventLoopDispatcher dispatcher;
    NoMessages messages;
    RecordingPanes panes;
    RecordingDisplay display;
    FakeButtons buttons;
    FakeWindowProbe probe;
    DesktopAssembly assembly;
};

class DesktopAssemblyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        saved = Settings;
        SetSettingsFilePath(ini);
        WriteBytes(ini, "[GENERAL]\r\nAlwaysOnTop:=0\r\nAlwaysHint:=0\r\n");
    }
    void TearDown() override {
        SetTemplatesDir("");
        SetPlatform({});
        SetSettingsFilePath("");
        Settings = saved;
    }

    ScratchDir scratch;
    std::string ini = scratch.file("Korvane.ini");
    SettingsRecord saved;
};

}  // namespace tresmic::testing
