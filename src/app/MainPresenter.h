#pragma once
// The rules of the main window, for every front end: the start-up settings steps, what each
// command of the menus, the tray menu, the list's context menu and the buttons does, the three
// order buttons with their captions and settings, collapsing, and hiding to the tray. The window
// only draws, moves its controls and forwards.
#include <functional>
#include <string>

#include "app/EngineOps.h"
#include "app/StatusPanes.h"
#include "engine/CandidateList.h"
#include "input/PlayFlags.h"
#include "platform/Timers.h"
#include "settings/Settings.h"

namespace tresmic {

// What collapsing or expanding asks of the window.
struct CollapseChange {
    bool expanded = true;  // the state now
    int shift_px = 0;      // the four large buttons and the window's height move by this
    bool show_hint_enabled = false;
    const char* caption = "";  // the Collapse button's text
};

class MainView {
  public:
    virtual ~MainView() = default;
    // Shows caption on order button IDC_ORDER_ALPHA, IDC_ORDER_LENGTH or IDC_ORDER_RANDOM.
    virtual void SetOrderCaption(int button_id, const std::string& caption) = 0;
    // Puts the window on top of the others or not; bring_to_front raises it when first shown.
    virtual void SetAlwaysOnTop(bool on_top, bool bring_to_front) = 0;
    // Hides the board display and moves the controls, or shows and moves them back.
    virtual void ShowCollapse(const CollapseChange& change) = 0;
    // Hides the window behind its tray icon; stays minimised when there is no tray.
    virtual void HideToTray() = 0;
    // Shows the window again and removes the tray icon.
    virtual void RestoreFromTray() = 0;
    // Runs dialog IDD_OPTIONS, IDD_DICTIONARY_EDITOR or IDD_ABOUT to its end; true for OK.
    virtual bool RunDialog(int dialog_id) = 0;
    // Shows the program's instructions.
    virtual void ShowInstructions() = 0;
    // Shows the bug-report window, saying where it was asked for.
    virtual void ShowBugReport(const std::string& origin) = 0;
    // Opens a web address in the user's browser.
    virtual void OpenAddress(const std::string& address) = 0;
    // Plays a sound file (a full path, known to exist) without waiting for its end.
    virtual void PlaySound(const std::string& path) = 0;
    // Closes the window and ends the program.
    virtual void Close() = 0;
};

// The play controller's three commands, as the buttons and the list give them.
class PlayCommands {
  public:
    virtual ~PlayCommands() = default;
    virtual void ToggleAutoPlay() = 0;
    virtual void ShowHint() = 0;
    virtual void PlayHint() = 0;
};

// The parts the presenter works with, owned by the window and outliving it.
struct MainPresenterParts {
    MainView& view;
    StatusPanes& panes;
    CandidateList& list;
    EngineOps& engine;
    Timers& timers;
    SettingsRecord& settings;
    PlayFlags& flags;
    PlayCommands& play;
    // Called each time the settings have been loaded (start-up, the options' OK); may be empty.
    std::function<void()> settings_loaded;
};

class MainPresenter {
  public:
    // How far collapsing moves the large buttons up, in the window's pixels.
    static constexpr int kCollapseShiftPx = 232;
    // The delay between minimising and hiding to the tray.
    static constexpr int kTrayHideDelayMs = 100;

    explicit MainPresenter(const MainPresenterParts& parts);

    // The start-up steps that are rules: the settings, always on top, the start-up sound, the
    // active order on its button and the statistics panes.
    void Start();
    // A command id of the menus, the context menu or a button (the play buttons, IDC_COLLAPSE,
    // the order buttons); false for an id that is not one of them.
    bool OnCommand(int command_id);
    // A double click in the candidate list plays the hint.
    void OnCandidateDoubleClick();
    // The window was minimised.
    void OnMinimised();
    // A window timer fired; false for one that is not the presenter's.
    bool OnTimer(int timer_id);
    // The options dialog closed with OK: its settings take effect.
    void OnOptionsAccepted();

    bool expanded() const { return expanded_; }

    // The captions of the order buttons.
    static std::string OrderCaption(ListOrder order, bool active);

  private:
    void RunOrderCommand(ListOrder order);
    void ShowOrderCaptions();
    void CollapseOrExpand();
    void ShowDefinition();
    void RemoveSelectedWord();
    void PlayStartupSound();
    void SettingsLoaded();

    MainPresenterParts parts_;
    bool expanded_ = true;
};

}  // namespace tresmic
