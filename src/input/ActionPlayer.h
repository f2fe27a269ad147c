#pragma once
// Carries out the engine's action list with synthesised clicks on the game.
#include <functional>

#include "engine/EngineActions.h"
#include "input/MouseClicks.h"
#include "input/PlayFlags.h"
#include "screen/GameScreenOps.h"
#include "settings/Settings.h"

namespace tresmic {

class ActionPlayer {
  public:
    // The engine's current letter target, a game-window point; (-1, -1) for none.
    using LetterTargetSource = std::function<Point()>;

    ActionPlayer(MouseClicks& clicks, const GameScreenOps& screen, const SettingsRecord& settings,
                 const PlayFlags& flags, LetterTargetSource letter_target);

    // Presses the list's buttons and letters in order, pausing PlaySpeed x 301 ms between
    // actions while handling messages. Returns true always: the step is over, done or dropped.
    bool PlayActions(const EngineActions& actions);

  private:
    // Whether the list may go on with this action.
    bool MayPlay(std::int32_t action) const;
    void Play(std::int32_t action);

    MouseClicks& clicks_;
    const GameScreenOps& screen_;
    const SettingsRecord& settings_;
    const PlayFlags& flags_;
    LetterTargetSource letter_target_;
};

// Milliseconds of one speed step: the pause between actions and the auto-play period.
constexpr std::uint32_t kSpeedUnitMs = 301;

// The pause at the given PlaySpeed.
std::uint32_t PlaySpeedDelayMs(int play_speed);

}  // namespace tresmic
