/*
 * Wires the game screen reader, the play assembly, the presenter and the shared timers into one
 * owner per main window, in stages. The constructor makes the reader. Connect builds the rest over
 * the window's parts. Start hands the reader the program's own window, seeds rand and starts the
 * presenter, and StartPlay starts the controller. Every timer expiry goes through SharedTimers,
 * which offers it to the presenter before the controller. Teardown kills the timers first, then
 * removes objects before whatever they hold references into.
 */
#include "app/DesktopAssembly.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "engine/Engine.h"

namespace tresmic {

// The window's timers as the presenter and the controller share them: every expiry goes to the
// presenter first (the tray timer), the rest to the controller's handler; the ids armed are
// known, so that closing the window kills them all without a list of its own.
class DesktopAssembly::SharedTimers final : public Timers {
  public:
    SharedTimers(Timers& window, std::function<bool(int)> first)
        : window_(window), first_(std::move(first)) {
        // This takes over the window's single handler and the destructor clears it, so an expiry
        // arriving later does not call into a destroyed object.
        window_.SetHandler([this](int timer_id) { Fire(timer_id); });
    }
    ~SharedTimers() override {
        KillAll();
        window_.SetHandler({});
    }
    void SetHandler(Handler handler) override { handler_ = std::move(handler); }
    void Arm(int timer_id, std::uint32_t period_ms) override {
        // Recording each id lets KillAll stop every armed timer, and the set lists an id armed
        // twice only once.
        armed_.insert(timer_id);
        window_.Arm(timer_id, period_ms);
    }
    void Kill(int timer_id) override {
        armed_.erase(timer_id);
        window_.Kill(timer_id);
    }
    void KillAll() {
        for (int id : armed_) {
            window_.Kill(id);
        }
        armed_.clear();
    }

  private:
    void Fire(int timer_id) {
        // A true answer means the presenter used the expiry, so the controller's handler never
        // sees it.
        if (first_ && first_(timer_id)) {
            return;
        }
        if (handler_) {
            handler_(timer_id);
        }
    }

    Timers& window_;
    std::function<bool(int)> first_;
    Handler handler_;
    std::set<int> armed_;
};

class DesktopAssembly::Commands final : public PlayCommands {
  public:
    explicit Commands(PlayController& controller) : controller_(controller) {}
    void ToggleAutoPlay() override { controller_.ToggleAutoPlay(); }
    void ShowHint() override { controller_.ShowHint(); }
    void PlayHint() override { controller_.PlayHint(); }

  private:
    PlayController& controller_;
};

void HeldStatusLine::SetStatusText(int pane, const std::string& text, Redraw redraw) {
    if (pane == kStatusLinePane && noticeTick_) {
        // While the hold runs, writes to the status-line pane are dropped and other panes pass
        // through; the first write after the hold ends clears the notice and is shown.
        if (clock_.TickCount() - *noticeTick_ < kNoticeHoldMs) {
            return;
        }
        noticeTick_.reset();
    }
    window_.SetStatusText(pane, text, redraw);
}

void HeldStatusLine::Notice(const std::string& text) {
    // Notice writes past the hold itself, so a second notice replaces the first and starts the
    // hold again.
    noticeTick_ = clock_.TickCount();
    window_.SetStatusText(kStatusLinePane, text, Redraw::Yes);
}

std::string TemplatesNotice(const TemplatesDirReport& report) {
    // The status pane holds about twenty characters; the details go to stderr.
    if (report.folder_missing) {
        return "No templates folder";
    }
    if (report.problems.empty()) {
        return {};
    }
    if (report.problems.size() == 1) {
        return "Bad template: " + report.problems.front().file;
    }
    return std::to_string(report.problems.size()) + " bad templates";
}

DesktopAssembly::DesktopAssembly(const DesktopServices& services)
    : services_(services),
      screen_(services.make_screen
                  ? services.make_screen(services.desktop, services.input, services.clock)
                  : MakeGameScreen(services.desktop, services.input, services.clock)) {}

DesktopAssembly::~DesktopAssembly() {
    // The timers die before anything else, so no expiry can reach an object that is being torn
    // down.
    if (timers_) {
        timers_->KillAll();
    }
    // The presenter and the commands go before play_, because they hold references into it (the
    // controller, engine operations, flags).
    presenter_.reset();
    commands_.reset();
    // The worker may be waiting for a list call: the play assembly releases it and lets it
    // end before the list, the display and the reader go.
    play_.reset();
    // The play assembly was given *timers_, so the timers must outlive it.
    timers_.reset();
    if (screen_.set_own_window) {
        screen_.set_own_window(kNoWindow);
    }
}

BoardPictureSources DesktopAssembly::PictureSources() const {
    const SettingsRecord& settings = services_.settings;
    // The lambda reads AlwaysHint from the services' settings record on every call, so a change
    // made later shows on the next paint.
    return BoardPictureSources{screen_.board_marker_layout,
                               [&settings] { return settings.AlwaysHint; },
                               [] { return HintLetter.load(); }};
}

SeenSource DesktopAssembly::Seen() const {
    return SeenSource{screen_.last_snapshot, screen_.explanation};
}

void DesktopAssembly::Connect(const WindowParts& w) {
    // Until presenter_ is set later in Connect, every expiry goes straight to the controller's
    // handler.
    timers_ = std::make_unique<SharedTimers>(w.timers, [this](int timer_id) {
        return presenter_ && presenter_->OnTimer(timer_id);
    });
    panes_ = std::make_unique<HeldStatusLine>(w.panes, services_.clock);
    play_ = std::make_unique<PlayAssembly>(
        PlaySurroundings{w.play, *screen_.screen, services_.desktop, services_.input,
                         services_.clock, *timers_, *panes_, services_.settings});
    commands_ = std::make_unique<Commands>(play_->controller());
    // The presenter gets the window's raw panes, so a notice holds back only the controller's
    // status lines.
    presenter_ = std::make_unique<MainPresenter>(MainPresenterParts{
        w.view, w.panes, w.play.list, play_->engineOps(), *timers_, services_.settings,
        play_->flags(), *commands_, [this] { ReadTemplatesDir(); }});
}

void DesktopAssembly::Start(WindowHandle own_window) {
    if (screen_.set_own_window) {
        screen_.set_own_window(own_window);
    }
    // Seeds std::rand from the current time on each Start.
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    presenter_->Start();
}

void DesktopAssembly::StartPlay() {
    play_->controller().Start();
}

void DesktopAssembly::WindowClosing() {
    if (timers_) {
        timers_->KillAll();
    }
    // The objects stay alive; only the timers and the reader's hold on the window are let go.
    if (screen_.set_own_window) {
        screen_.set_own_window(kNoWindow);
    }
}

void DesktopAssembly::ReadTemplatesDir() {
    // Details go to stderr, and the short notice reaches the status line only after Connect has
    // made panes_.
    templates_ = UseTemplatesDir(services_.settings.TemplatesDir);
    if (templates_.folder_missing) {
        std::fprintf(stderr, "tresmic: the templates folder %s is not there; the built-in templates are used\n",
                     templates_.dir.c_str());
    }
    for (const TemplateFileProblem& p : templates_.problems) {
        std::fprintf(stderr, "tresmic: templates folder %s: %s is %s; the built-in template is used\n",
                     templates_.dir.c_str(), p.file.c_str(), p.reason.c_str());
    }
    const std::string notice = TemplatesNotice(templates_);
    if (!notice.empty() && panes_) {
        panes_->Notice(notice);
    }
}

}  // namespace tresmic
