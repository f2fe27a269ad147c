#pragma once
// The main window (dialog 102): owns the play assembly (word engine, clicks, player and play
// controller), the game screen reader, the board display and the candidate list, and draws what
// its presenter and the controller decide.
#include <QIcon>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/DesktopAssembly.h"
#include "app/MainPresenter.h"
#include "app/PlayController.h"
#include "app/ProgramStart.h"
#include "engine/CandidateList.h"
#include "engine/Engine.h"
#include "base/WindowHandle.h"
#include "ui/CSkinDialog.h"
#include "ui/QtEventLoop.h"
#include "ui/QtTimers.h"
#include "ui/SupportLibrary.h"
#include "ui/TickerSeam.h"
#include "ui/WexelDisplay.h"
#include "ui/contextList.h"

class QMenu;
class QSoundEffect;

namespace tresmic::ui {

// The two 16 x 16 icons of the options dialog's small buttons: icon 134, then 133.
extern std::array<QIcon, 2> OptionsButtonIcons;

// What the tray icon is shown and removed with.
struct TrayIconRecord {
    WindowHandle owner = kNoWindow;
    int iconId = 1;
    QIcon icon;
    std::string tip;
};
extern TrayIconRecord TrayIcon;

// The platform around the window; everything must outlive it.
struct WindowServices {
    Desktop& desktop;
    Input& input;
    Clock& clock;
    // Builds the game screen reader (the real one, or a scripted one in tests).
    std::function<ScreenParts(Desktop&, Input&, Clock&)> make_screen;
    // Whether the Ctrl key is held now; empty asks the keyboard.
    std::function<bool()> ctrl_held;
    // The ticker's hand-over; empty uses SetupNewsTicker and StartNewsTicker.
    std::function<void(const NewsTickerSetup&)> setup_ticker;
    std::function<void()> start_ticker;
    // The screen's logical dots per inch (average of both axes); empty asks the screen.
    std::function<int()> screen_dpi;
};

// One entry of the window's menus: a command, or a separator when text is null.
struct MenuItem {
    const char* text;
    int id;
};

class CBaseTemplateDlg : public CSkinDialog, private MainView {
    Q_OBJECT
  public:
    explicit CBaseTemplateDlg(const WindowServices& services, QWidget* parent = nullptr);
    ~CBaseTemplateDlg() override;

    // Writes the five pane texts to path, one a line, after every change (for scripts).
    void SetStatsFile(const std::string& path);

    bool IsAutoPlayButtonAt(Point screen_point) const override;

    // A command of the menus, the candidate list's context menu or a button.
    virtual void OnCommand(int command_id);

    Engine& wordEngine() { return assembly_->engine(); }
    GameScreenOps& gameScreen() { return assembly_->screen(); }
    WexelDisplay& boardDisplay() { return *boardDisplay_; }
    contextList& candidateList() { return *candidateList_; }
    PlayController& controller() { return assembly_->controller(); }
    MainPresenter& presenter() { return assembly_->presenter(); }
    DesktopAssembly& assembly() { return *assembly_; }
    QtTimers& timers() { return timers_; }
    QPushButton* orderButton(int id) const;
    QSystemTrayIcon* trayIcon() const { return tray_.get(); }
    bool tickerStarted() const { return tickerStarted_; }

  protected:
    bool OnInitDialog() override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void done(int result) override;
    void showEvent(QShowEvent* event) override;

  private:
    class WindowMessages;
    // The engine is made before the list it fills: it is given this stand-in, which passes every
    // call on to the list once the list exists.
    class ListForwarder final : public CandidateList {
      public:
        void SetList(CandidateList* list) { list_ = list; }
        void ClearCandidates() override { list_->ClearCandidates(); }
        int CandidateCount() const override { return list_->CandidateCount(); }
        std::string GetCandidate(int index) const override { return list_->GetCandidate(index); }
        bool InsertCandidate(int index, std::string_view text) override {
            return list_->InsertCandidate(index, text);
        }
        bool DeleteCandidate(int index) override { return list_->DeleteCandidate(index); }
        int GetSelection() const override { return list_->GetSelection(); }
        bool SetSelection(int index) override { return list_->SetSelection(index); }

      private:
        CandidateList* list_ = nullptr;
    };

    void BuildMenuBar();
    // Adds the items to menu, each sending its command to OnCommand.
    void AddCommandItems(QMenu* menu, const std::vector<MenuItem>& items);
    QMenu* TrayMenu();
    QPushButton* MakeOrderButton(int id, const char* caption);
    void LayOutControls();
    void HighResolutionLayout();
    void StartTicker();
    void RemoveTrayIcon();
    bool CtrlHeld() const;

    // The view of the presenter, in MainCommands.cpp.
    void SetOrderCaption(int button_id, const std::string& caption) override;
    void SetAlwaysOnTop(bool on_top, bool bring_to_front) override;
    void ShowCollapse(const CollapseChange& change) override;
    void HideToTray() override;
    void RestoreFromTray() override;
    bool RunDialog(int dialog_id) override;
    void ShowInstructions() override;
    void ShowBugReport(const std::string& origin) override;
    void OpenAddress(const std::string& address) override;
    void PlaySound(const std::string& path) override;
    void Close() override;

    WindowServices services_;
    std::unique_ptr<MessageDisplay> messages_;
    QtUiDispatcher dispatcher_;
    ListForwarder listForwarder_;
    // Members in construction order; the destructor takes the assembly down first, which stops
    // the engine's worker before any of the rest goes.
    std::unique_ptr<DesktopAssembly> assembly_;
    std::unique_ptr<WexelDisplay> boardDisplay_;
    std::unique_ptr<contextList> candidateList_;
    QIcon appIcon_;

    QWidget* tickerHost_ = nullptr;
    std::array<QPushButton*, 3> orderButtons_{};
    ProgramWindowProbe windowProbe_;
    QtTimers timers_;
    QtMessagePump pump_;
    std::unique_ptr<QSystemTrayIcon> tray_;
    std::unique_ptr<QMenu> trayMenu_;
    std::unique_ptr<QSoundEffect> sound_;
    std::string statsFile_;
    bool tickerStarted_ = false;
    bool broughtToFront_ = false;
};

}  // namespace tresmic::ui
