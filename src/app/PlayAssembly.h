#pragma once
// The one object graph of every front end that plays: the word engine and its binding, the
// clicks, the player and the play controller, built in the order they depend on each other and
// taken down with the engine's worker stopped first. The window and `tresmic-cli play` differ
// only in what they pass in.
#include <memory>

#include "app/BoardDisplay.h"
#include "app/ButtonStates.h"
#include "app/EngineBinding.h"
#include "app/PlayController.h"
#include "app/StatusPanes.h"
#include "app/WindowProbe.h"
#include "engine/CandidateList.h"
#include "engine/Engine.h"
#include "engine/MessageDisplay.h"
#include "engine/UiDispatcher.h"
#include "input/ActionPlayer.h"
#include "input/MouseClicks.h"
#include "input/PlayFlags.h"
#include "platform/Clock.h"
#include "platform/Desktop.h"
#include "platform/Input.h"
#include "platform/MessagePump.h"
#include "platform/Timers.h"
#include "screen/GameScreenOps.h"
#include "settings/Settings.h"

namespace tresmic {

// What the player meets the play through (a window, or the terminal), but for the timers and
// the status panes, which a main window shares with its presenter; everything must outlive the
// assembly.
struct PlayFront {
    // The engine's side: the list it fills, the way its worker reaches the user-interface
    // thread, and its rare messages.
    CandidateList& list;
    UiDispatcher& dispatcher;
    MessageDisplay& messages;
    MessagePump& pump;
    // What the controller shows its work on, and the windows it looks for.
    BoardDisplay& display;
    ButtonStates& buttons;
    const WindowProbe& windows;
};

// What the front end brings; everything must outlive the assembly.
struct PlaySurroundings {
    PlayFront front;
    // The game screen reader (the real one, or a scripted one in tests).
    GameScreenOps& screen;
    // The platform.
    Desktop& desktop;
    Input& input;
    Clock& clock;
    Timers& timers;
    StatusPanes& panes;
    SettingsRecord& settings;
};

class PlayAssembly {
  public:
    explicit PlayAssembly(const PlaySurroundings& around);
    // Removes the controller, then stops the engine's worker while everything it calls exists.
    ~PlayAssembly();
    PlayAssembly(const PlayAssembly&) = delete;
    PlayAssembly& operator=(const PlayAssembly&) = delete;

    Engine& engine() { return engine_; }
    EngineOps& engineOps() { return binding_; }
    PlayFlags& flags() { return flags_; }
    PlayController& controller() { return *controller_; }

  private:
    Engine engine_;
    EngineBinding binding_;
    MouseClicks clicks_;
    PlayFlags flags_;
    ActionPlayer player_;
    std::unique_ptr<PlayController> controller_;
};

}  // namespace tresmic
