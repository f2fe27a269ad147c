#pragma once
// The main window's clockwork: the monitoring heartbeat, the auto-play timer chain, the hint
// commands and the polling of the engine's worker, all on the user-interface thread.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/BoardDisplay.h"
#include "app/ButtonStates.h"
#include "app/EngineOps.h"
#include "app/Statistics.h"
#include "app/StatusPanes.h"
#include "app/WindowProbe.h"
#include "input/ActionPlayer.h"
#include "input/PlayFlags.h"
#include "platform/Clock.h"
#include "platform/Input.h"
#include "platform/Timers.h"
#include "screen/GameScreenOps.h"
#include "settings/Settings.h"

namespace tresmic {

constexpr int kTrayTimer = 103;
constexpr int kHeartbeatTimer = 104;
constexpr int kAutoPlayTimer = 105;
constexpr int kPlayTimeLimitTimer = 106;
constexpr int kElapsedTimer = 107;
constexpr int kElapsedDelayTimer = 108;
constexpr int kKeepInFrontTimer = 109;
constexpr int kShowHintPollTimer = 110;
constexpr int kStepPollTimer = 112;

constexpr std::uint32_t kHeartbeatMs = 500;
constexpr std::uint32_t kFirstStepMs = 500;
constexpr std::uint32_t kEnginePollMs = 20;
constexpr std::uint32_t kElapsedPeriodMs = 1000;
constexpr std::uint32_t kElapsedDelayMs = 60000;
constexpr std::uint32_t kFrontCheckMs = 500;
constexpr std::uint32_t kFrontGraceMs = 3000;
constexpr std::uint32_t kHoldStillMs = 3000;
constexpr float kHoldStillRadiusPx = 15.0f;
// How long a press whose effect the screen does not show yet is not made again: a browser
// under load may show the board from before a click for a second or more.
constexpr std::uint32_t kUnshownPressWaitMs = 2000;

// The PlayTime index that never stops auto-play ("Never Stop").
constexpr int kPlayTimeNeverStop = 6;
// The limit of PlayTime index 0 ... 5 in ms (1, 2, 4, 8, 16, 24 hours); none for other values.
std::optional<std::uint32_t> PlayTimeLimitMs(int play_time);

// The status line while part of the game lies outside the screen.
inline constexpr char kOffScreenStatus[] = "Move the game window fully onto the screen";
// The status line while the game lies across two monitors of different densities.
inline constexpr char kSplitDensityStatus[] = "Move the game onto one screen";
// Windows refused the clicks: they were meant for a window run as administrator.
inline constexpr char kClicksRefusedStatus[] = "Clicks refused: the browser runs as administrator";
// The status line while the game looks zoomed and another window has the focus, so the
// program's Ctrl+0 would not reach the browser; short enough for the status pane.
inline constexpr char kZoomResetStatus[] = "Reset zoom: Ctrl+0";
// The status line while the game shows scaled with smoothing, too blurred to read exactly:
// nothing is read or clicked until the display scale (or zoom) is 100 %. Short enough for
// the status pane, which cuts "Set display scale to 100 %".
inline constexpr char kSmoothedScaleStatus[] = "Set scale to 100 %";

// Top-level window of the maker's bug-report dialog; the heartbeat pauses while it is open.
inline constexpr char kBugReportClass[] = "libBRDlg";
inline constexpr char kBugReportTitle[] = "Send Bug Report";

// The collaborators, owned by the main window and outliving the controller.
struct PlayControllerParts {
    GameScreenOps& screen;
    EngineOps& engine;
    ActionPlayer& player;
    StatusPanes& panes;
    BoardDisplay& display;
    ButtonStates& buttons;
    const WindowProbe& windows;
    Timers& timers;
    Clock& clock;
    Input& input;
    SettingsRecord& settings;
    PlayFlags& flags;
};

class PlayController {
  public:
    // Registers OnTimer as the timers' handler.
    explicit PlayController(const PlayControllerParts& parts);
    // Kills the controller's timers and unregisters its handler.
    ~PlayController();
    PlayController(const PlayController&) = delete;
    PlayController& operator=(const PlayController&) = delete;

    // Start-up: arms the heartbeat and the one-minute delay of the elapsed-time pane.
    void Start();
    // Runs the handler of timer_id; false for a timer that is not the controller's.
    bool OnTimer(int timer_id);

    // Command "AutoPlay": starts auto-play when the game is found, or stops it.
    void ToggleAutoPlay();
    // Command "Show Hint": shows the hint for the current board.
    void ShowHint();
    // Command "Play Hint" (and a double-click in the candidate list): plays one hinted move.
    void PlayHint();

    // One monitoring pass of the heartbeat.
    void MonitorTick();
    // One auto-play move.
    void AutoPlayStep();

    bool actionReady() const { return actionReady_; }
    bool frontPending() const { return frontPending_; }
    const Statistics& statistics() const { return statistics_; }
    // Whether auto-play stopped because the system refused its clicks; until it is started
    // again.
    bool clicksRefused() const { return clicksRefused_; }

  private:
    void OnHeartbeat();
    void OnAutoPlayTimer();
    void OnPlayTimeLimit();
    void OnKeepInFront();
    void OnShowHintPoll();
    void OnStepPoll();
    void ApplyPlayTimeLimit();
    void HoldStillCheck();
    void ArmNextStep();
    // Stops a running auto-play when the last read found no game window.
    void StopIfGameWindowLost();
    void WriteStatusLine(const char* text);
    bool LetterChosen() const;
    void CheckClicksReached();
    // A press was made less than kUnshownPressWaitMs ago and the screen has not shown its
    // effect yet: a letter pressed that the read still offers along with every other letter
    // offered then (whatever is pressed next), or the same press again (the same letter button,
    // or the same game button, which still shows). Pressing would hit a used letter or the
    // button of a screen already gone.
    bool RepeatsUnshownPress(const BoardValues& board, const EngineActions& actions) const;
    // PlayActions, remembering what was pressed, on which board and when.
    bool PlayRemembered(const BoardValues& board, const EngineActions& actions);

    PlayControllerParts parts_;
    Statistics statistics_;
    bool actionReady_ = true;
    bool frontPending_ = false;
    bool clicksRefused_ = false;
    Point lastCursorPos_{0, 0};
    std::optional<std::uint32_t> lastMoveTick_;
    struct Press {
        EngineActions actions;
        Point letter_target;
        std::string letters;  // offered by the read the press was decided on
        std::uint32_t tick;
    };
    std::optional<Press> lastPress_;
};

}  // namespace tresmic
