#pragma once
// What both desktop main windows are built from, the same under every toolkit: the game screen
// reader and what the board display reads from it, the play assembly, the main window's
// presenter with the play commands, the timers they share, the templates folder and the
// program's own window for the reader. A window makes its controls, connects them here, and keeps
// only drawing and forwarding.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "app/BoardPicture.h"
#include "app/MainPresenter.h"
#include "app/PlayAssembly.h"
#include "app/ProgramStart.h"
#include "app/SeenByReader.h"
#include "app/StatusPanes.h"
#include "base/WindowHandle.h"
#include "platform/Clock.h"
#include "platform/Desktop.h"
#include "platform/Input.h"
#include "platform/Timers.h"
#include "settings/Settings.h"
#include "vision/Resources.h"

namespace tresmic {

// The platform under the window; everything must outlive the assembly.
struct DesktopServices {
    Desktop& desktop;
    Input& input;
    Clock& clock;
    SettingsRecord& settings;
    // Builds the game screen reader; empty makes the real one (MakeGameScreen).
    std::function<ScreenParts(Desktop&, Input&, Clock&)> make_screen = {};
};

// The window's side, made after the assembly's first stage (the board display needs its
// picture sources); everything must outlive the assembly.
struct WindowParts {
    MainView& view;
    // What the play reaches the window through.
    PlayFront play;
    // The window's own timers: they arm and kill; the assembly takes every expiry.
    Timers& timers;
    // The window's panes: the presenter writes them, the controller through HeldStatusLine.
    StatusPanes& panes;
};

// The status line's messages of the assembly's own (a bad templates folder) stay this long
// before the controller's status lines, which keep coming every heartbeat, show again.
inline constexpr std::uint32_t kNoticeHoldMs = 8000;

// The panes the controller writes, with room for a notice that holds the status line for
// kNoticeHoldMs; the controller's status lines meanwhile are dropped: it writes its line every
// heartbeat, so the next one after the hold shows.
class HeldStatusLine final : public StatusPanes {
  public:
    HeldStatusLine(StatusPanes& window, const Clock& clock) : window_(window), clock_(clock) {}
    void SetStatusText(int pane, const std::string& text, Redraw redraw) override;
    void Notice(const std::string& text);

  private:
    StatusPanes& window_;
    const Clock& clock_;
    std::optional<std::uint32_t> noticeTick_;
};

// The short line a templates folder's report gives the status line; empty when all is well.
std::string TemplatesNotice(const TemplatesDirReport& report);

class DesktopAssembly {
  public:
    // The reader and the board display's sources.
    explicit DesktopAssembly(const DesktopServices& services);
    // Stops the timers, removes the presenter and the controller, stops the engine's worker,
    // then lets the reader go.
    ~DesktopAssembly();
    DesktopAssembly(const DesktopAssembly&) = delete;
    DesktopAssembly& operator=(const DesktopAssembly&) = delete;

    // What the board display reads at paint time: the marker layout, AlwaysHint, HintLetter.
    BoardPictureSources PictureSources() const;
    // The captured picture of game button index, null for none.
    const std::function<const PixelBuffer*(int index)>& ButtonImage() const {
        return screen_.button_image;
    }
    // What the bug-report window saves.
    SeenSource Seen() const;

    // The second stage, once: the play assembly and the presenter over the window's parts.
    void Connect(const WindowParts& window);

    // The window exists (own_window its handle): the reader leaves it alone, the generator is
    // seeded, the presenter's start-up steps run (settings, always on top, sound, captions,
    // panes) and the templates folder is read.
    void Start(WindowHandle own_window);
    // The window's last start-up step: the heartbeat and the elapsed-time delay.
    void StartPlay();
    // The window closes: every timer of the assembly is killed and the reader forgets it.
    void WindowClosing();

    // A command of the menus, the context menus or a button, the play buttons included.
    bool OnCommand(int command_id) { return presenter_->OnCommand(command_id); }
    // A double click in the candidate list.
    void OnCandidateDoubleClick() { presenter_->OnCandidateDoubleClick(); }
    void OnMinimised() { presenter_->OnMinimised(); }

    GameScreenOps& screen() { return *screen_.screen; }
    WindowHandle GameWindow() const { return screen_.screen->GameWindow(); }
    Engine& engine() { return play_->engine(); }
    PlayController& controller() { return play_->controller(); }
    MainPresenter& presenter() { return *presenter_; }
    PlayFlags& flags() { return play_->flags(); }
    // The templates folder's last report.
    const TemplatesDirReport& templatesReport() const { return templates_; }

  private:
    class SharedTimers;
    class Commands;
    void ReadTemplatesDir();

    DesktopServices services_;
    ScreenParts screen_;
    std::unique_ptr<SharedTimers> timers_;
    std::unique_ptr<HeldStatusLine> panes_;
    std::unique_ptr<PlayAssembly> play_;
    std::unique_ptr<Commands> commands_;
    std::unique_ptr<MainPresenter> presenter_;
    TemplatesDirReport templates_;
};

}  // namespace tresmic
