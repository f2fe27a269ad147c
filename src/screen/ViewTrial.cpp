// The other views' tries of a cycle of misses, off the user-interface thread: a GameScreen of
// their own runs them over the frame value of the heartbeat that asked, and the answer is taken
// at a later heartbeat, or dropped when the window has changed under it since.
#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>
#include <utility>

#include "screen/GameScreen.h"

namespace tresmic {

namespace {

// Cycles' ends at most between two tries of the other views over a window of which little
// changes: 16 cycles of six heartbeats, 48 s.
constexpr int kMostCyclesBetweenTries = 16;
// A window in which at least this many pixels changed has them tried again at once: a marker
// of the game that appeared, scaled, covers more, a clock's digits or a caret far fewer.
constexpr long long kChangedPixels = 1024;

// How many pixels differ between two pictures, estimated from one in 16; a huge number for
// pictures of different sizes.
long long ChangedPixels(const PixelBuffer& a, const PixelBuffer& b) {
    if (a.width() != b.width() || a.height() != b.height() || a.empty()) {
        return 1LL << 40;
    }
    long long changed = 0;
    for (int y = 0; y < a.height(); y += 4) {
        const uint8_t* p = a.scanline(y);
        const uint8_t* q = b.scanline(y);
        for (int x = 0; x < a.width(); x += 4) {
            const size_t i = static_cast<size_t>(x) * 3;
            changed += p[i] != q[i] || p[i + 1] != q[i + 1] || p[i + 2] != q[i + 2] ? 1 : 0;
        }
    }
    return 16 * changed;
}

// What the tries ask of the desktop, answered from what the asking screen knew: the worker
// never calls the window system, whose connection belongs to the user-interface thread.
class TrialDesktop final : public Desktop {
  public:
    TrialDesktop(WindowHandle window, std::string title, std::optional<double> scale_hint)
        : window_(window), title_(std::move(title)), scaleHint_(scale_hint) {}

    WindowHandle DesktopWindow() const override { return kNoWindow; }
    std::optional<Rect> WindowRect(WindowHandle) const override { return std::nullopt; }
    WindowState StateOf(WindowHandle) const override { return {}; }
    std::vector<WindowRecord> TopLevelWindows() const override { return {}; }
    bool IsWindow(WindowHandle window) const override { return window == window_; }
    bool IsVisible(WindowHandle window) const override { return window == window_; }
    bool IsMinimised(WindowHandle) const override { return false; }
    std::string ClassName(WindowHandle) const override { return {}; }
    std::string Title(WindowHandle window) const override {
        return window == window_ ? title_ : std::string();
    }
    WindowHandle ForegroundWindow() const override { return kNoWindow; }
    bool ActivateWindow(WindowHandle) override { return false; }
    WindowHandle WindowFromPoint(Point) const override { return kNoWindow; }
    WindowHandle ParentWindow(WindowHandle) const override { return kNoWindow; }
    std::vector<TitledWindow> DescendantTitles(WindowHandle) const override { return {}; }
    std::optional<double> ScaleHint(WindowHandle window) const override {
        return window == window_ ? scaleHint_ : std::nullopt;
    }

  private:
    WindowHandle window_;
    std::string title_;
    std::optional<double> scaleHint_;
};

}  // namespace

struct GameScreen::Trial {
    Trial(GameScreen& asking, std::shared_ptr<const WindowSnapshot> frame, bool with_zoom)
        : desktop(asking.gameWindow_, asking.desktop_.Title(asking.gameWindow_),
                  asking.desktop_.ScaleHint(asking.gameWindow_)),
          screen(desktop, asking.input_, asking.clock_),
          window(asking.gameWindow_),
          windowRect(asking.previousRect_),
          picture(std::move(frame)),
          withZoom(with_zoom),
          tieOrigin(asking.location_.origin) {
        screen.gameWindow_ = window;
        // The marker the tries are beside: what its rows show decides them as it does inside
        // the heartbeat.
        screen.location_ = asking.location_;
        screen.windowFrame_ = picture;
        screen.missedSignature_ = asking.MissesOf(window).viewsMissed;
        screen.missedWindow_ = window;
        screen.explaining_ = asking.explaining_;
    }
    ~Trial() {
        if (thread.joinable()) {
            thread.join();
        }
    }
    Trial(const Trial&) = delete;
    Trial& operator=(const Trial&) = delete;

    void Run() {
        found = screen.TryOtherViews(withZoom);
        done.store(true, std::memory_order_release);
    }

    TrialDesktop desktop;
    // Only the worker touches it until done is set.
    GameScreen screen;
    const WindowHandle window;
    const Rect windowRect;
    const std::shared_ptr<const WindowSnapshot> picture;
    // The tries of a cycle of misses; else those beside the edge marker located at tieOrigin.
    const bool withZoom;
    const Point tieOrigin;
    std::optional<Found> found;
    std::atomic<bool> done{false};
    std::thread thread;
};

void GameScreen::TrialDeleter::operator()(Trial* trial) const {
    delete trial;
}

bool GameScreen::ViewTrialRunning() const {
    return trial_ && !trial_->done.load(std::memory_order_acquire);
}

void GameScreen::WaitForViewTrial() {
    if (trial_ && trial_->thread.joinable()) {
        trial_->thread.join();
    }
}

std::optional<GameScreen::Found> GameScreen::StartViewTrial(bool with_zoom) {
    if (!windowFrame_ || windowFrame_->empty()) {
        return std::nullopt;
    }
    if (ViewTrialRunning()) {
        explanationNotes_.push_back(WindowName() +
                                    ": other views still being tried over an earlier picture");
        return std::nullopt;
    }
    if (viewTriesOnWorker_ && with_zoom) {
        WindowMisses& misses = MissesOf(gameWindow_);
        if (misses.triedPicture &&
            ChangedPixels(misses.triedPicture->pixels, windowFrame_->pixels) >= kChangedPixels) {
            misses.backoff = 0;
            misses.wait = 0;
        }
        if (misses.wait > 0) {
            --misses.wait;
            ++viewTriesSkipped_;
            explanationNotes_.push_back(WindowName() +
                                        ": other views not tried again yet: little of the window "
                                        "changed since they all missed in it");
            return std::nullopt;
        }
    }
    trial_.reset();
    trial_.reset(new Trial(*this, windowFrame_, with_zoom));
    if (!viewTriesOnWorker_) {
        // The answer is for this very frame: nothing can have changed under it.
        trial_->Run();
        return TakeViewTrial(false);
    }
    try {
        trial_->thread = std::thread([trial = trial_.get()] { trial->Run(); });
    } catch (const std::system_error&) {
        trial_->Run();
        return TakeViewTrial(false);
    }
    return std::nullopt;
}

std::optional<GameScreen::Found> GameScreen::TakeViewTrial(bool check_window) {
    if (!trial_ || !trial_->done.load(std::memory_order_acquire)) {
        return std::nullopt;
    }
    if (trial_->thread.joinable()) {
        trial_->thread.join();
    }
    std::unique_ptr<Trial, TrialDeleter> trial = std::move(trial_);
    GameScreen& tried = trial->screen;
    viewTries_ += tried.viewTries_;
    viewTriesSkipped_ += tried.viewTriesSkipped_;
    scaleFactorsFitted_ += tried.scaleFactorsFitted_;
    if (explaining_) {
        explanation_.insert(explanation_.end(), tried.explanation_.begin(),
                            tried.explanation_.end());
    }
    explanationNotes_.insert(explanationNotes_.end(), tried.explanationNotes_.begin(),
                             tried.explanationNotes_.end());
    if (!trial->withZoom) {
        if (!trial->found) {
            tieCleared_ = TieCleared{trial->window, trial->tieOrigin, tried.smoothedScaleSeen_,
                                      tried.pixelatedScaleSeen_};
        }
    } else {
        WindowMisses& misses = MissesOf(trial->window);
        misses.viewsMissed = tried.missedSignature_;
        if (viewTriesOnWorker_ && !trial->found && tried.viewTries_ > 0) {
            misses.triedPicture = trial->picture;
            misses.backoff = std::clamp(misses.backoff * 2, 1, kMostCyclesBetweenTries);
            misses.wait = misses.backoff;
        } else if (trial->found) {
            misses.triedPicture.reset();
            misses.backoff = 0;
            misses.wait = 0;
        }
    }
    if (trial->window != gameWindow_) {
        return std::nullopt;
    }
    smoothedScaleSeen_ = tried.smoothedScaleSeen_;
    pixelatedScaleSeen_ = tried.pixelatedScaleSeen_;
    if (!trial->found || !check_window) {
        return std::move(trial->found);
    }
    // Taken at a later heartbeat: the game must still show where the tries found it.
    const Rect& was = trial->windowRect;
    const bool same_size = was.right - was.left == previousRect_.right - previousRect_.left &&
                           was.bottom - was.top == previousRect_.bottom - previousRect_.top;
    std::optional<WindowSnapshot> now = same_size ? TakeSnapshot(gameWindow_) : std::nullopt;
    const PixelBuffer& before = trial->picture->pixels;
    bool same = now && now->width() == before.width() && now->height() == before.height();
    if (same) {
        const Rect e = trial->found->view->ToWindow(GameExtentOf(trial->found->at));
        const int left = std::max(e.left, 0);
        const int right = std::min(e.right, before.width() - 1);
        const size_t bytes = right >= left ? static_cast<size_t>(right - left + 1) * 3 : 0;
        for (int y = std::max(e.top, 0); same && y <= std::min(e.bottom, before.height() - 1);
             ++y) {
            same = std::equal(before.scanline(y) + left * 3, before.scanline(y) + left * 3 + bytes,
                              now->pixels.scanline(y) + left * 3);
        }
    }
    if (!same) {
        explanationNotes_.push_back(WindowName() +
                                    ": the other views' answer dropped: the window changed "
                                    "since the picture they were tried on");
        return std::nullopt;
    }
    windowFrame_ = std::make_shared<const WindowSnapshot>(std::move(*now));
    return std::move(trial->found);
}

}  // namespace tresmic
