#include "app/PlayController.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/BoardValues.h"

namespace tresmic {

namespace {

constexpr int kCursorLiftPx = 25;

constexpr std::array<int, 8> kOwnTimers = {
    kHeartbeatTimer,    kAutoPlayTimer,    kPlayTimeLimitTimer, kElapsedTimer,
    kElapsedDelayTimer, kKeepInFrontTimer, kShowHintPollTimer,  kStepPollTimer};

// One of the game's buttons (start, the dialogs' OKs, game over) shows: no letter to press.
bool ButtonShowing(const std::string& board_state) {
    const size_t n = std::min(board_state.size(), static_cast<size_t>(kGameOverButton) + 1);
    return std::find(board_state.begin(), board_state.begin() + static_cast<std::ptrdiff_t>(n),
                     'X') != board_state.begin() + static_cast<std::ptrdiff_t>(n);
}

// The BoardState index of the game button a one-action list presses; none for a letter.
std::optional<size_t> GameButtonOf(const EngineActions& actions) {
    if (actions.size() != 1 || actions[0] < 0 || actions[0] > kGameOverButton) {
        return std::nullopt;
    }
    return static_cast<size_t>(actions[0]);
}

bool GameOverShowing(const std::string& board_state) {
    return board_state.size() > static_cast<size_t>(kGameOverButton) &&
           board_state[kGameOverButton] == 'X';
}

}  // namespace

std::optional<std::uint32_t> PlayTimeLimitMs(int play_time) {
    constexpr std::array<std::uint32_t, 6> kHours = {1, 2, 4, 8, 16, 24};
    if (play_time < 0 || play_time >= static_cast<int>(kHours.size())) {
        return std::nullopt;
    }
    return kHours[static_cast<size_t>(play_time)] * 3600000u;
}

PlayController::PlayController(const PlayControllerParts& parts)
    : parts_(parts), statistics_(parts.screen, parts.panes) {
    parts_.timers.SetHandler([this](int timer_id) { OnTimer(timer_id); });
}

PlayController::~PlayController() {
    for (int id : kOwnTimers) {
        parts_.timers.Kill(id);
    }
    parts_.timers.SetHandler({});
}

void PlayController::Start() {
    parts_.timers.Arm(kHeartbeatTimer, kHeartbeatMs);
    parts_.timers.Arm(kElapsedDelayTimer, kElapsedDelayMs);
}

bool PlayController::OnTimer(int timer_id) {
    switch (timer_id) {
        case kHeartbeatTimer:
            OnHeartbeat();
            return true;
        case kAutoPlayTimer:
            OnAutoPlayTimer();
            return true;
        case kPlayTimeLimitTimer:
            OnPlayTimeLimit();
            return true;
        case kElapsedTimer:
            statistics_.WriteElapsed(parts_.clock.LocalTimeMs());
            return true;
        case kElapsedDelayTimer:
            parts_.timers.Kill(kElapsedDelayTimer);
            statistics_.ShowElapsedFromNow();
            return true;
        case kKeepInFrontTimer:
            OnKeepInFront();
            return true;
        case kShowHintPollTimer:
            OnShowHintPoll();
            return true;
        case kStepPollTimer:
            OnStepPoll();
            return true;
        default:
            return false;
    }
}

void PlayController::WriteStatusLine(const char* text) {
    parts_.panes.SetStatusText(kStatusLinePane, text, Redraw::Yes);
}

// Every later click would be refused as well: auto-play stops instead of pressing on, and the
// status line keeps saying why until auto-play is started again.
void PlayController::CheckClicksReached() {
    if (!parts_.input.TakeInjectionRefusal()) {
        return;
    }
    if (parts_.flags.AutoPlayActive) {
        ToggleAutoPlay();
    }
    clicksRefused_ = true;
    WriteStatusLine(kClicksRefusedStatus);
}

bool PlayController::LetterChosen() const {
    const Point target = parts_.engine.LetterTarget();
    return target.x >= 0 && target.y >= 0;
}

void PlayController::OnHeartbeat() {
    parts_.timers.Kill(kHeartbeatTimer);
    // While the user fills in a bug report the game is left alone, so the report describes
    // the screen as it was.
    if (!parts_.windows.TopLevelWindowExists(kBugReportClass, kBugReportTitle)) {
        GameScreenOps& screen = parts_.screen;
        const bool located = screen.IsGameLocated() || screen.LocateGameArea();
        StopIfGameWindowLost();
        if (located || !parts_.engine.DictionaryLoaded()) {
            MonitorTick();
        } else if (!screen.HasGameWindow()) {
            WriteStatusLine("Game Not Found");
        } else if (screen.GameOffScreen()) {
            WriteStatusLine(kOffScreenStatus);
        } else if (screen.ZoomResetBlocked()) {
            WriteStatusLine(kZoomResetStatus);
        } else if (screen.SmoothedScaleSeen()) {
            WriteStatusLine(kSmoothedScaleStatus);
        } else if (!screen.IsGameLocated()) {
            WriteStatusLine(screen.ZoomResetPending() ? "searching for game area"
                                                      : "Searching for game area");
        }
    }
    parts_.timers.Arm(kHeartbeatTimer, kHeartbeatMs);
}

void PlayController::MonitorTick() {
    if (!parts_.flags.AutoPlayActive) {
        const BoardValues board = parts_.screen.ReadBoard();
        statistics_.UpdateStatistics(board);
        parts_.display.SetBoardState(board.BoardState);
        if (parts_.settings.AlwaysHint) {
            parts_.display.ShowActions(parts_.engine.Think(board));
        }
    }
    const EngineOps& engine = parts_.engine;
    if (engine.DictionaryMissing()) {
        WriteStatusLine("Dictionary missing");
    } else if (clicksRefused_) {
        WriteStatusLine(kClicksRefusedStatus);
    } else if (parts_.screen.GameOffScreen()) {
        // Rows or buttons off the screen can be neither read nor clicked: play would stall.
        WriteStatusLine(kOffScreenStatus);
    } else if (parts_.screen.GameSpansDensities()) {
        // Each part drawn at its own monitor's scale: no click lands where the read says.
        WriteStatusLine(kSplitDensityStatus);
    } else if (parts_.screen.ZoomResetBlocked()) {
        // Before the dictionary is loaded every beat monitors, located or not.
        WriteStatusLine(kZoomResetStatus);
    } else if (parts_.screen.SmoothedScaleSeen()) {
        WriteStatusLine(kSmoothedScaleStatus);
    } else if (engine.EngineBusy()) {
        WriteStatusLine(engine.DictionaryLoaded() ? "Thinking..." : "Loading dictionary...");
    } else if (engine.DictionaryEmpty()) {
        // Hints from a file without words are only guesses; say why.
        WriteStatusLine("Dictionary empty");
    } else if (parts_.flags.AutoPlayActive) {
        WriteStatusLine("Playing...");
    } else {
        WriteStatusLine("Monitoring game...");
    }
}

void PlayController::ToggleAutoPlay() {
    PlayFlags& flags = parts_.flags;
    if (!flags.AutoPlayActive && !parts_.screen.LocateGameArea()) {
        return;
    }
    flags.AutoPlayActive = !flags.AutoPlayActive;
    const bool starting = flags.AutoPlayActive;
    Timers& timers = parts_.timers;
    if (starting) {
        clicksRefused_ = false;
        if (!flags.PlayHintOnce) {
            // Off the "AutoPlay" button, so that holding the mouse to stop does not land on it.
            const Point cursor = parts_.input.PointerPosition();
            parts_.input.SetPointerPosition({cursor.x, cursor.y - kCursorLiftPx});
        }
        timers.Arm(kAutoPlayTimer, kFirstStepMs);
        ApplyPlayTimeLimit();
        statistics_.SetPlayStart(parts_.clock.LocalTimeMs());
        timers.Arm(kElapsedTimer, kElapsedPeriodMs);
    } else {
        flags.PlayHintOnce = false;
        timers.Kill(kAutoPlayTimer);
        timers.Kill(kPlayTimeLimitTimer);
        timers.Kill(kElapsedTimer);
    }
    SettingsRecord& settings = parts_.settings;
    if (settings.PlayTime < kPlayTimeNeverStop && !settings.AlwaysPlayAgain) {
        settings.AlwaysPlayAgain = true;  // in memory only; the INI file keeps its value
    }
    if (starting) {
        if (!parts_.screen.IsGameWindowForeground()) {
            parts_.screen.BringGameWindowToFront();
        }
        timers.Arm(kKeepInFrontTimer, kFrontCheckMs);
    } else {
        timers.Kill(kKeepInFrontTimer);
    }
    parts_.buttons.ShowAutoPlayState(flags.AutoPlayActive);
}

void PlayController::ApplyPlayTimeLimit() {
    const int play_time = parts_.settings.PlayTime;
    if (const std::optional<std::uint32_t> limit = PlayTimeLimitMs(play_time)) {
        parts_.timers.Arm(kPlayTimeLimitTimer, *limit);
    } else if (play_time == kPlayTimeNeverStop) {
        parts_.timers.Kill(kPlayTimeLimitTimer);
    }
}

void PlayController::OnPlayTimeLimit() {
    parts_.timers.Kill(kPlayTimeLimitTimer);
    // The running game is finished; the step stops auto-play at its game-over screen.
    parts_.settings.AlwaysPlayAgain = false;
}

void PlayController::ArmNextStep() {
    if (parts_.flags.AutoPlayActive) {
        parts_.timers.Arm(kAutoPlayTimer, PlaySpeedDelayMs(parts_.settings.PlaySpeed));
    }
}

void PlayController::StopIfGameWindowLost() {
    // Whichever read finds the window gone (minimised, closed) ends auto-play: by the next
    // step the user may have brought the window back, and play must not go on by itself after
    // the status line said the game was not found. Only a running auto-play is stopped: with
    // auto-play already off, toggling would search for the game and could start it again.
    if (parts_.flags.AutoPlayActive && !parts_.screen.HasGameWindow()) {
        ToggleAutoPlay();
    }
}

void PlayController::OnAutoPlayTimer() {
    if (!lastMoveTick_) {
        lastMoveTick_ = parts_.clock.TickCount();
    }
    parts_.timers.Kill(kAutoPlayTimer);
    if (actionReady_) {
        AutoPlayStep();
    }
    StopIfGameWindowLost();
    HoldStillCheck();
    ArmNextStep();
}

void PlayController::AutoPlayStep() {
    const BoardValues board = parts_.screen.ReadBoard();
    statistics_.UpdateStatistics(board);
    parts_.display.SetBoardState(board.BoardState);
    if (!parts_.settings.AlwaysPlayAgain && GameOverShowing(board.BoardState)) {
        ToggleAutoPlay();
        return;
    }
    // A read that found no game keeps the letters and words of the last board it did find;
    // a move thought out from those would be pressed on whatever the game shows next.
    if (!parts_.screen.IsGameLocated()) {
        return;
    }
    // Just after a resize the picture may predate the window's repaint: the game is read
    // again at the next step instead of being pressed where it may have left.
    if (!parts_.screen.LayoutSettled()) {
        return;
    }
    actionReady_ = false;
    const EngineActions actions = parts_.engine.Think(board);
    if (parts_.engine.EngineBusy()) {
        parts_.timers.Arm(kStepPollTimer, kEnginePollMs);
        return;
    }
    if (RepeatsUnshownPress(board, actions)) {
        actionReady_ = true;
        return;
    }
    actionReady_ = PlayRemembered(board, actions);
    CheckClicksReached();
    if (parts_.flags.PlayHintOnce && !actions.empty()) {
        ToggleAutoPlay();
    }
}

bool PlayController::RepeatsUnshownPress(const BoardValues& board,
                                         const EngineActions& actions) const {
    if (!lastPress_ || actions.empty() ||
        parts_.clock.TickCount() - lastPress_->tick >= kUnshownPressWaitMs) {
        return false;
    }
    // A letter press shows as that letter leaving the offered ones. A read that offers the
    // same letters is older than the press, whatever move it leads to: the engine breaks ties
    // at random, and after a resize the same letter stands at another point, so a move from
    // it differs from the last one and yet reaches the game after it: a second guess made
    // before the first was counted, a used letter, or a press on the game-over screen the
    // first one led to.
    if (GameButtonOf(lastPress_->actions) == std::nullopt &&
        lastPress_->letters == board.AvailableLetters) {
        return true;
    }
    if (lastPress_->actions != actions) {
        return false;
    }
    // Whatever else a capture shows: while the game is moving on to its next screen (the next
    // dialog, the board, a letter used) one capture may hold part of the old screen and part of
    // the new, and the letters and tiles around a dialog read differently each time. A game
    // button that still shows, or the same letter chosen again, is the press already made; a
    // second one lands on the next screen or on a used letter.
    if (const std::optional<size_t> button = GameButtonOf(actions)) {
        return *button < board.BoardState.size() && board.BoardState[*button] == 'X';
    }
    return lastPress_->letter_target == parts_.engine.LetterTarget();
}

bool PlayController::PlayRemembered(const BoardValues& board, const EngineActions& actions) {
    if (!actions.empty()) {
        lastPress_ = Press{actions, parts_.engine.LetterTarget(), board.AvailableLetters,
                           parts_.clock.TickCount()};
    }
    return parts_.player.PlayActions(actions);
}

void PlayController::OnStepPoll() {
    if (parts_.engine.EngineBusy()) {
        return;
    }
    parts_.timers.Kill(kStepPollTimer);
    const EngineActions press_letter = {kPressLetterAction};
    // The letter was chosen for the board of an earlier read; it is pressed only while the
    // game still shows a board to press it on, not a button of the next screen.
    const BoardValues board = parts_.screen.ReadBoard();
    StopIfGameWindowLost();
    const bool board_showing = parts_.screen.IsGameLocated() && parts_.screen.LayoutSettled() &&
                               !ButtonShowing(board.BoardState);
    if (LetterChosen() && board_showing) {
        if (parts_.flags.AutoPlayActive && !RepeatsUnshownPress(board, press_letter)) {
            PlayRemembered(board, press_letter);
            CheckClicksReached();
        }
        if (parts_.flags.PlayHintOnce) {
            ToggleAutoPlay();
        }
    }
    actionReady_ = true;
    ArmNextStep();
}

void PlayController::HoldStillCheck() {
    const std::uint32_t now = parts_.clock.TickCount();
    if (!IsPrimaryButtonDown(parts_.input) || !parts_.flags.AutoPlayActive) {
        lastMoveTick_ = now;
        return;
    }
    const Point cursor = parts_.input.PointerPosition();
    const float dx = static_cast<float>(cursor.x - lastCursorPos_.x);
    const float dy = static_cast<float>(cursor.y - lastCursorPos_.y);
    if (std::sqrt(dx * dx + dy * dy) > kHoldStillRadiusPx) {
        lastCursorPos_ = cursor;
        lastMoveTick_ = now;
    }
    if (now - *lastMoveTick_ >= kHoldStillMs) {
        if (!parts_.buttons.IsAutoPlayButtonAt(parts_.input.PointerPosition())) {
            ToggleAutoPlay();
        }
    }
}

void PlayController::OnKeepInFront() {
    Timers& timers = parts_.timers;
    timers.Kill(kKeepInFrontTimer);
    if (parts_.screen.IsGameWindowForeground() || IsPrimaryButtonDown(parts_.input)) {
        timers.Arm(kKeepInFrontTimer, kFrontCheckMs);
    } else if (frontPending_) {
        parts_.screen.BringGameWindowToFront();
        frontPending_ = false;
        timers.Arm(kKeepInFrontTimer, kFrontCheckMs);
    } else {
        // The user gets a moment with the other window before the game is brought back.
        frontPending_ = true;
        timers.Arm(kKeepInFrontTimer, kFrontGraceMs);
    }
}

void PlayController::ShowHint() {
    if (!parts_.screen.IsGameLocated() || parts_.flags.AutoPlayActive || !actionReady_) {
        return;
    }
    const BoardValues board = parts_.screen.ReadBoard();
    parts_.display.SetBoardState(board.BoardState);
    statistics_.UpdateStatistics(board);
    const EngineActions actions = parts_.engine.Think(board);
    if (parts_.engine.EngineBusy()) {
        parts_.timers.Arm(kShowHintPollTimer, kEnginePollMs);
    } else {
        parts_.display.ShowActions(actions);
    }
}

void PlayController::OnShowHintPoll() {
    if (parts_.engine.EngineBusy()) {
        return;
    }
    parts_.timers.Kill(kShowHintPollTimer);
    const BoardValues board = parts_.screen.ReadBoard();
    if (LetterChosen()) {
        parts_.display.SetBoardState(board.BoardState);
        parts_.display.ShowActions({kPressLetterAction});
    }
}

void PlayController::PlayHint() {
    if (!parts_.screen.IsGameLocated() || parts_.flags.AutoPlayActive || !actionReady_) {
        return;
    }
    parts_.flags.PlayHintOnce = true;
    ToggleAutoPlay();
    // A start refused for want of the game must not leave the one-move flag behind for the
    // next "AutoPlay".
    if (!parts_.flags.AutoPlayActive) {
        parts_.flags.PlayHintOnce = false;
    }
}

}  // namespace tresmic
