#pragma once
// The main window (dialog 102): owns the game screen reader, the board display, the candidate
// list and the play assembly, and draws what its presenter and the play controller decide. Its
// skin is bitmap 156; the five status panes are drawn on it.
#include <windows.h>

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "app/ButtonStates.h"
#include "app/DesktopAssembly.h"
#include "app/DesktopWindowProbe.h"
#include "app/MainPresenter.h"
#include "app/StatusPanes.h"
#include "engine/MessageDisplay.h"
#include "engine/UiDispatcher.h"
#include "platform/Clock.h"
#include "platform/Desktop.h"
#include "platform/Input.h"
#include "platform/MessagePump.h"
#include "platform/Timers.h"
#include "app/ProgramStart.h"
#include "ticker/StatusBarTicker.h"
#include "win32ui/BitmapButton.h"
#include "win32ui/BoardView.h"
#include "win32ui/CandidateListBox.h"
#include "win32ui/TickerLauncher.h"

namespace tresmic::win32ui {


// The platform around the window; everything must outlive it.
struct WindowServices {
    Desktop& desktop;
    Input& input;
    Clock& clock;
};

class MainWindow final : private MainView,
                         private StatusPanes,
                         private ButtonStates,
                         private MessageDisplay {
  public:
    explicit MainWindow(const WindowServices& services);
    ~MainWindow() override;
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    // Writes the five pane texts to path, one a line, after every change (for scripts).
    void SetStatsFile(const std::string& path) { statsFile_ = path; }
    // What the status line says once the window is up; empty for nothing.
    void SetStartStatus(const std::string& status) { startStatus_ = status; }
    // Where the ticker's file comes from; without one, WinHTTP over https.
    void SetTickerDownloader(std::shared_ptr<TickerDownloader> downloader) {
        tickerDownloader_ = std::move(downloader);
    }
    // Shows the window and runs it until it closes; false when it could not be made.
    bool Run();
    // The window while it runs, else null.
    HWND hwnd() const { return window_; }

  private:
    // The window's timers: SetTimer on the window.
    class WindowTimers final : public Timers {
      public:
        explicit WindowTimers(MainWindow& owner) : owner_(owner) {}
        void SetHandler(Handler handler) override { handler_ = std::move(handler); }
        void Arm(int timer_id, std::uint32_t period_ms) override;
        void Kill(int timer_id) override;
        void Fire(int timer_id);

      private:
        MainWindow& owner_;
        Handler handler_;
    };
    // The thread's queue, drained without the dialog's keyboard handling.
    class QueuePump final : public MessagePump {
      public:
        void PumpMessages() override;
    };
    // Calls from the engine's worker, run when the window takes its posted message.
    class PostedCalls final : public UiDispatcher {
      public:
        explicit PostedCalls(MainWindow& owner) : owner_(owner) {}
        void Post(std::function<void()> call) override;
        void RunPending();

      private:
        MainWindow& owner_;
        std::mutex mutex_;
        std::deque<std::function<void()>> calls_;
    };

    static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    INT_PTR OnMessage(UINT message, WPARAM wparam, LPARAM lparam);
    void OnInitDialog();
    void OnButtonCommand(int id, int code);
    void OnContextMenu(HWND from, LPARAM screen_point);
    void OnTrayMessage(LPARAM event);
    void ShowPopup(int menu_id, POINT at, HWND list_owner);
    void Paint();
    void LayOutControls();
    void SetClientSize(int width, int height);
    // The window at dpi: its size, the skin and faces made for it, fonts, controls, panes.
    void ApplyDpi(int dpi);
    // The skin and status font for dpi_, made once per density.
    void MakeDpiResources();
    // The skin for dpi_: the bitmap itself at 96 dpi, else its scaled copy.
    HBITMAP Skin() const { return scaledSkin_ != nullptr ? scaledSkin_ : skin_; }
    // px pixels at 96 dpi at the window's density.
    int Px(int px) const;
    // The client's height at 96 dpi: the skin's, less what collapse takes.
    int ClientHeight96() const;
    RECT PaneRect(int pane) const;
    void RemoveTrayIcon();
    // The news ticker, unless Ctrl is held.
    void StartTicker();

    // MainView.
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
    // StatusPanes.
    void SetStatusText(int pane, const std::string& text, Redraw redraw) override;
    // ButtonStates.
    void ShowAutoPlayState(bool running) override;
    bool IsAutoPlayButtonAt(Point screen_point) const override;
    // MessageDisplay.
    void ShowMessage(const std::string& text, const std::string& caption) override;

    WindowServices services_;
    HWND window_ = nullptr;
    HBITMAP skin_ = nullptr;
    HBITMAP scaledSkin_ = nullptr;  // skin_ at dpi_; none at 96
    int dpi_ = 96;
    // The density the dialog's template font was made for, and the font for the list and the
    // order buttons at another density.
    int templateFontDpi_ = 96;
    HFONT controlFont_ = nullptr;
    HICON icon_ = nullptr;
    HICON smallIcon_ = nullptr;
    HFONT statusFont_ = nullptr;
    PaneTexts panes_;
    std::string statsFile_;
    std::string startStatus_;
    bool expanded_ = true;
    bool trayShown_ = false;
    // Whether the first show takes the foreground: only "Always on top" asks it to.
    bool firstShowActivates_ = false;

    // Members in construction order; the destructor takes the assembly down first, which stops
    // the engine's worker before any of the rest goes.
    PostedCalls posted_;
    std::unique_ptr<DesktopAssembly> assembly_;
    BoardView board_;
    CandidateListBox list_;
    DesktopWindowProbe windowProbe_;
    WindowTimers timers_;
    QueuePump pump_;
    BitmapButton autoPlay_, showHint_, playHint_, collapse_;
    // The ticker's thread is asked to stop and waited for when the window goes; the launcher
    // goes first, so that nothing is handed to a window that is gone.
    std::shared_ptr<TickerDownloader> tickerDownloader_;
    StatusBarTicker ticker_;
    std::unique_ptr<TickerLauncher> tickerLauncher_;
};

}  // namespace tresmic::win32ui
