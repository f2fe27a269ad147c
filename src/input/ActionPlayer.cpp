#include "input/ActionPlayer.h"

namespace tresmic {

namespace {

constexpr std::uint32_t kButtonRestoreDelayMs = 20;

}  // namespace

std::uint32_t PlaySpeedDelayMs(int play_speed) {
    return static_cast<std::uint32_t>(play_speed) * kSpeedUnitMs;
}

ActionPlayer::ActionPlayer(MouseClicks& clicks, const GameScreenOps& screen,
                           const SettingsRecord& settings, const PlayFlags& flags,
                           LetterTargetSource letter_target)
    : clicks_(clicks),
      screen_(screen),
      settings_(settings),
      flags_(flags),
      letter_target_(std::move(letter_target)) {}

bool ActionPlayer::PlayActions(const EngineActions& actions) {
    // With part of the game off the screen the board is read only in part: a move made from it
    // could lose the game.
    if (!screen_.IsGameLocated() || screen_.GameOffScreen() || screen_.GameSpansDensities() ||
        clicks_.PrimaryButtonDown()) {
        return true;
    }
    for (size_t i = 0; i < actions.size(); ++i) {
        // Checked before every action: a message handled during the pause may have stopped
        // auto-play or brought another window to the front.
        if (!flags_.AutoPlayActive || !MayPlay(actions[i])) {
            break;
        }
        Play(actions[i]);
        if (i + 1 < actions.size()) {
            clicks_.WaitPumping(PlaySpeedDelayMs(settings_.PlaySpeed));
        }
    }
    return true;
}

bool ActionPlayer::MayPlay(std::int32_t action) const {
    if (action == kGameOverButton && !settings_.AlwaysPlayAgain) {
        // The next game is started only when the user asked for this one move.
        return flags_.PlayHintOnce;
    }
    return flags_.PlayHintOnce || screen_.IsGameWindowForeground();
}

void ActionPlayer::Play(std::int32_t action) {
    // Resized after the read (the user, or a window manager snapping it): the place read is no
    // longer where the game is; the next read finds it again.
    if (screen_.WindowResizedSinceLocated()) {
        return;
    }
    const WindowHandle window = screen_.GameWindow();
    if (action == kPressLetterAction) {
        const Point letter = letter_target_ ? letter_target_() : Point{};
        if (letter.x < 0 || letter.y < 0) {
            return;
        }
        const Point target = screen_.ToWindowPoint(letter);
        if (clicks_.IsPointInWindow(window, target)) {
            clicks_.ClickPoint(window, target, MouseButton::Left, RestorePointer::Yes,
                               ClickCount::Single, 0, 0);
        }
        return;
    }
    // Only the four real buttons have an area; any other code is not the engine's and is
    // dropped.
    if (action < kStartButton || action > kGameOverButton) {
        return;
    }
    const Rect rect = screen_.ToWindowRect(screen_.ButtonRect(action));
    if (clicks_.IsPointInWindow(window, {rect.left, rect.top}) &&
        clicks_.IsPointInWindow(window, {rect.right, rect.bottom})) {
        clicks_.ClickInRect(window, rect, MouseButton::Left, RestorePointer::Yes,
                            ClickCount::Single, kButtonRestoreDelayMs, 0);
    }
}

}  // namespace tresmic
