#pragma once
// The play controller wired to fakes on manual time: a 640 x 480 game window at (50, 60) on a
// 1920 x 1080 screen, the game located and in front, the engine idle with its dictionary.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <type_traits>
#include <string>
#include <utility>
#include <vector>

#include "app/MainPresenter.h"
#include "app/PlayController.h"
#include "platform/fake/FakeClock.h"
#include "platform/fake/FakeDesktop.h"
#include "platform/fake/FakeEventLoop.h"
#include "../support/FakeGameScreen.h"
#include "platform/fake/FakeInput.h"

namespace tresmic::testing {

class FakeEngine : public EngineOps {
  public:
    EngineActions Think(const BoardValues& board) override {
        boards.push_back(board.BoardState);
        reads.push_back(board);
        return think ? think(board.BoardState) : EngineActions{};
    }
    bool EngineBusy() const override { return busy; }
    Point LetterTarget() const override { return letter_target; }
    bool DictionaryLoaded() const override { return loaded; }
    bool DictionaryMissing() const override { return missing; }
    bool DictionaryEmpty() const override { return empty; }

    std::function<EngineActions(const std::string&)> think;
    std::vector<std::string> boards;
    // The whole values handed over, one per Think.
    std::vector<BoardValues> reads;
    bool busy = false;
    Point letter_target{-1, -1};
    bool loaded = true;
    bool missing = false;
    bool empty = false;
};

class RecordingPanes : public StatusPanes {
  public:
    void SetStatusText(int pane, const std::string& text, Redraw redraw) override {
        writes.push_back({pane, text});
        redraws.push_back(redraw);
        if (pane >= 0 && pane <= 4) {
            text_of[pane] = text;
        }
    }
    std::vector<std::pair<int, std::string>> writes;
    std::vector<Redraw> redraws;
    std::map<int, std::string> text_of;
};

class RecordingDisplay : public BoardDisplay {
  public:
    void SetBoardState(const std::string& board_state) override { boards.push_back(board_state); }
    void ShowActions(const EngineActions& actions) override { shown.push_back(actions); }
    std::vector<std::string> boards;
    std::vector<EngineActions> shown;
};

class FakeButtons : public ButtonStates {
  public:
    void ShowAutoPlayState(bool running) override { states.push_back(running); }
    bool IsAutoPlayButtonAt(Point screen_point) const override {
        return screen_point.x >= autoplay_button.left && screen_point.x < autoplay_button.right &&
               screen_point.y >= autoplay_button.top && screen_point.y < autoplay_button.bottom;
    }
    std::vector<bool> states;
    Rect autoplay_button{1700, 200, 1793, 232};  // on the screen, right of the game
};

class FakeWindowProbe : public WindowProbe {
  public:
    bool TopLevelWindowExists(std::string_view class_name, std::string_view title) const override {
        return bug_report_open && class_name == "libBRDlg" && title == "Send Bug Report";
    }
    bool bug_report_open = false;
};

// Every call of the presenter as one line, the order captions by button.
class RecordingMainView final : public MainView {
  public:
    void SetOrderCaption(int id, const std::string& caption) override { captions[id] = caption; }
    void SetAlwaysOnTop(bool on_top, bool front) override {
        calls.push_back(std::string("on top ") + (on_top ? "1" : "0") + (front ? " front" : ""));
    }
    void ShowCollapse(const CollapseChange& c) override { collapses.push_back(c); }
    void HideToTray() override { calls.push_back("hide to tray"); }
    void RestoreFromTray() override { calls.push_back("restore"); }
    bool RunDialog(int id) override {
        calls.push_back("dialog " + std::to_string(id));
        return dialogAnswer;
    }
    void ShowInstructions() override { calls.push_back("instructions"); }
    void ShowBugReport(const std::string& origin) override { calls.push_back("bug " + origin); }
    void OpenAddress(const std::string& address) override { calls.push_back("open " + address); }
    void PlaySound(const std::string& path) override { calls.push_back("sound " + path); }
    void Close() override { calls.push_back("close"); }

    std::map<int, std::string> captions;
    std::vector<CollapseChange> collapses;
    std::vector<std::string> calls;
    bool dialogAnswer = false;
};

// Everything the play controller needs, on fakes and manual time, around a screen reader of
// the test's choice: the scripted FakeGameScreen, or the real GameScreen over the fake desktop.
template <class Screen>
struct ControllerRig {
    static Screen MakeScreen(FakeDesktop& desktop, FakeInput& input, FakeClock& clock) {
        if constexpr (std::is_default_constructible_v<Screen>) {
            return Screen{};
        } else {
            return Screen{desktop, input, clock};
        }
    }

    // Advances manual time, delivering every timer and posted message on the way.
    void Run(std::uint64_t ms) { loop.AdvanceBy(ms); }

    // Auto-play at its fastest, never stopping by itself and starting every next game, with the
    // user's pointer parked at pointer, away from the game.
    void PlayFastForever(bool always_hint, Point pointer) {
        settings.PlaySpeed = 6;
        settings.PlayTime = kPlayTimeNeverStop;
        settings.AlwaysPlayAgain = true;
        settings.AlwaysHint = always_hint;
        input.UserMovesPointer(pointer);
    }

    int random_number = 5;  // every "random" number the clicks draw: repeatable click points
    FakeClock clock;
    FakeEventLoop loop{clock};
    FakeInput input{{1920, 1080}, &clock};
    FakeDesktop desktop{1920, 1080};
    Screen screen = MakeScreen(desktop, input, clock);
    FakeEngine engine;
    RecordingPanes panes;
    RecordingDisplay display;
    FakeButtons buttons;
    FakeWindowProbe probe;
    SettingsRecord settings;
    PlayFlags flags;
    MouseClicks clicks{input, clock, loop, desktop, [this] { return random_number; }};
    ActionPlayer player{clicks, screen, settings, flags, [this] { return engine.LetterTarget(); }};
    PlayController controller{{screen, engine, player, panes, display, buttons, probe, loop, clock,
                               input, settings, flags}};
};

class ControllerTest : public ::testing::Test, public ControllerRig<FakeGameScreen> {
  protected:
    static constexpr Point kWindowTopLeft{50, 60};
    using ControllerRig::Run;  // not the test's own Run

    ControllerTest() {
        screen.window = desktop.AddWindow(50, 60, PixelBuffer(640, 480));
        screen.button_rects = {Rect{245, 272, 301, 298}, Rect{243, 251, 300, 279},
                               Rect{253, 266, 292, 291}, Rect{245, 292, 299, 325},
                               Rect{0, 10, 0, 10},       Rect{0, 10, 0, 10}};
        screen.board = "......";
        PlayFastForever(false, {1000, 800});
    }

    std::uint64_t Now() const { return clock.elapsed_ms(); }
    std::string StatusLine() { return panes.text_of[kStatusLinePane]; }
    // Where the synthesised presses landed, in game-window coordinates.
    std::vector<Point> PressesInWindow() const { return input.PressPoints(kWindowTopLeft); }
};

}  // namespace tresmic::testing
