/*
 * Hosts the program's main window as a modeless dialog with a message loop of its own, painted
 * from a skin bitmap with status panes drawn over it. It serves the DesktopAssembly, which
 * receives every command, as view, timer host, posted-call queue and message pump. Sizes, fonts,
 * the skin and the four bitmap buttons come from 96-dpi values scaled to the window's dpi, at
 * start and again on a dpi change. The engine's worker reaches the window only through
 * PostedCalls: calls queue under a mutex and run on the window's thread at kPostedCallsMessage.
 * The assembly is built and connected in the constructor, started in OnInitDialog and reset first
 * in the destructor.
 */
#include "win32ui/MainWindow.h"

#include <shellapi.h>
#include <windowsx.h>

#include <cstdio>

#include "app/ResourceIds.h"
#include "engine/Engine.h"
#include "net/WinHttpTickerDownloader.h"
#include "platform/win32/Win32Text.h"
#include "settings/Settings.h"
#include "ticker/ProgramTicker.h"
#include "win32ui/Dialogs.h"
#include "win32ui/Gdi.h"
#include "app/DpiScale.h"
#include "app/MainLayout.h"
#include "win32ui/TickerStrip.h"

namespace tresmic::win32ui {

namespace {

// The engine's worker has queued calls for the window.
constexpr UINT kPostedCallsMessage = WM_APP + 1;
// The candidate list's fill has ended: draw it.
constexpr UINT kThawListMessage = WM_APP + 2;
// The ticker's items have come.
constexpr UINT kTickerItemsMessage = WM_APP + 3;
// The tray icon's callback message and id.
constexpr UINT kTrayMessage = WM_USER + 25;
// NIM_ADD and NIM_DELETE must name the same window and id for the delete to find the icon.
constexpr UINT kTrayIconId = 1;

constexpr FaceSet kAutoPlayStopped{IDB_AUTOPLAY_STOPPED, IDB_AUTOPLAY_STOPPED_HOVER,
                                   IDB_AUTOPLAY_STOPPED_PRESSED, IDB_AUTOPLAY_STOPPED_DISABLED};
constexpr FaceSet kAutoPlayRunning{IDB_AUTOPLAY_RUNNING, IDB_AUTOPLAY_RUNNING_HOVER,
                                   IDB_AUTOPLAY_RUNNING_PRESSED, IDB_AUTOPLAY_RUNNING_DISABLED};
constexpr FaceSet kShowHintFaces{IDB_SHOW_HINT, IDB_SHOW_HINT_HOVER, IDB_SHOW_HINT_PRESSED,
                                 IDB_SHOW_HINT_DISABLED};
constexpr FaceSet kPlayHintFaces{IDB_PLAY_HINT, IDB_PLAY_HINT_HOVER, IDB_PLAY_HINT_PRESSED,
                                 IDB_PLAY_HINT_DISABLED};
constexpr FaceSet kCollapseExpanded{IDB_COLLAPSE_EXPANDED, IDB_COLLAPSE_EXPANDED_HOVER,
                                    IDB_COLLAPSE_EXPANDED_PRESSED, IDB_COLLAPSE_EXPANDED_DISABLED};
constexpr FaceSet kCollapseCollapsed{IDB_COLLAPSE_COLLAPSED, IDB_COLLAPSE_COLLAPSED_HOVER,
                                     IDB_COLLAPSE_COLLAPSED_PRESSED,
                                     IDB_COLLAPSE_COLLAPSED_DISABLED};

// The list's column width at 96 dots per inch, the status panes' Arial in points and the
// template's font, which the list and the order buttons have.
constexpr int kCandidateColumnWidthPx = 60;
constexpr int kStatusFontPoints = 10;
constexpr int kTemplateFontPoints = 8;
constexpr wchar_t kTemplateFontFace[] = L"MS Sans Serif";
// Sent when the window is moved to a screen of another density (Windows 8.1 on).
constexpr UINT kDpiChangedMessage = 0x02E0;

RECT RectOf(const ControlBox& box) {
    return RECT{box.left, box.top, box.right(), box.bottom()};
}

}  // namespace

// --- The window's helpers -------------------------------------------------------------------

void MainWindow::WindowTimers::Arm(int timer_id, std::uint32_t period_ms) {
    // Until WM_INITDIALOG sets window_, arming and killing timers do nothing.
    if (owner_.window_ != nullptr) {
        SetTimer(owner_.window_, static_cast<UINT_PTR>(timer_id), period_ms, nullptr);
    }
}

void MainWindow::WindowTimers::Kill(int timer_id) {
    if (owner_.window_ != nullptr) {
        KillTimer(owner_.window_, static_cast<UINT_PTR>(timer_id));
    }
}

void MainWindow::WindowTimers::Fire(int timer_id) {
    // With no handler set, timer ticks are dropped.
    if (handler_) {
        handler_(timer_id);
    }
}

void MainWindow::QueuePump::PumpMessages() {
    MSG msg;
    // Drains every queued message, input included, until the queue is empty.
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // Left for the loop that owns it.
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

void MainWindow::PostedCalls::Post(std::function<void()> call) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The call is queued before the message is posted, so RunPending always finds it. Post can
        // be called from any thread.
        calls_.push_back(std::move(call));
    }
    // A window that is gone drops the message; its calls go with the queue.
    PostMessageW(owner_.window_, kPostedCallsMessage, 0, 0);
}

void MainWindow::PostedCalls::RunPending() {
    for (;;) {
        std::function<void()> call;
        {
            // The lock is held only to take one call and is released before the call runs. A call
            // may Post another without deadlock, and that one runs in the same pass.
            std::lock_guard<std::mutex> lock(mutex_);
            if (calls_.empty()) {
                return;
            }
            call = std::move(calls_.front());
            calls_.pop_front();
        }
        call();
    }
}

// --- Construction ---------------------------------------------------------------------------

MainWindow::MainWindow(const WindowServices& services)
    : services_(services),
      posted_(*this),
      assembly_(std::make_unique<DesktopAssembly>(
          DesktopServices{services.desktop, services.input, services.clock, Settings})),
      board_(assembly_->PictureSources(), assembly_->ButtonImage()),
      windowProbe_(services.desktop),
      timers_(*this) {
    // The assembly is handed the list, the posted-call queue, the pump, the board, the window
    // probe and the timers before any window exists. Start follows in OnInitDialog.
    assembly_->Connect(WindowParts{
        *this, {list_, posted_, *this, pump_, board_, *this, windowProbe_}, timers_, *this});
    // The skin at 96 dpi is loaded once. Scaled copies are made from it for each dpi.
    skin_ = LoadBitmapResource(IDB_SKIN);
    icon_ = static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_APP),
                                          IMAGE_ICON, 32, 32, 0));
    smallIcon_ = static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr),
                                               MAKEINTRESOURCEW(IDI_APP), IMAGE_ICON, 16, 16, 0));
}

int MainWindow::Px(int px) const {
    // Px(60) at 144 dpi is 90.
    return ScaleToDpi(px, dpi_);
}

int MainWindow::ClientHeight96() const {
    // Collapsed, the client is kCollapseShiftPx shorter at 96 dpi.
    return expanded_ ? kMainClientHeight : kMainClientHeight - MainPresenter::kCollapseShiftPx;
}

RECT MainWindow::PaneRect(int pane) const {
    return RectOf(ScaleToDpi(PaneBox(pane, kMainClientWidth, ClientHeight96()), dpi_));
}

void MainWindow::MakeDpiResources() {
    if (scaledSkin_ != nullptr) {
        DeleteObject(scaledSkin_);
        scaledSkin_ = nullptr;
    }
    // At 96 dpi no scaled copy is made and scaledSkin_ stays null.
    if (dpi_ != kBaseDpi) {
        scaledSkin_ = ScaledBitmap(skin_, dpi_);
    }
    if (statusFont_ != nullptr) {
        DeleteObject(statusFont_);
    }
    // The status font is remade on every call, with its height for the current dpi.
    statusFont_ = CreateFontW(FontHeightForDpi(kStatusFontPoints, dpi_), 0, 0, 0, FW_NORMAL, FALSE,
                              FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                              CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH | FF_SWISS,
                              L"Arial");
}

MainWindow::~MainWindow() {
    // The worker may be waiting for a list call: the assembly releases it and lets it end
    // before the list, the display and the reader go.
    assembly_.reset();
    // The tray icon still names the window, so it is removed before the GDI objects and icons go.
    RemoveTrayIcon();
    for (HGDIOBJ object : {static_cast<HGDIOBJ>(skin_), static_cast<HGDIOBJ>(scaledSkin_),
                           static_cast<HGDIOBJ>(statusFont_), static_cast<HGDIOBJ>(controlFont_)}) {
        if (object != nullptr) {
            DeleteObject(object);
        }
    }
    for (HICON icon : {icon_, smallIcon_}) {
        if (icon != nullptr) {
            DestroyIcon(icon);
        }
    }
}

bool MainWindow::Run() {
    if (!RegisterBoardClass()) {
        return false;
    }
    // A modeless dialog run by a loop of its own: the dialog manager's modal loop shows the
    // window activated, and the first show may take the foreground only with "Always on top".
    HWND window = CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_MAIN), nullptr,
                                     &MainWindow::DialogProc, reinterpret_cast<LPARAM>(this));
    if (window == nullptr) {
        return false;
    }
    // The window shows without activation unless SetAlwaysOnTop set firstShowActivates_ at
    // start-up.
    ShowWindow(window, firstShowActivates_ ? SW_SHOWNORMAL : SW_SHOWNOACTIVATE);
    if (firstShowActivates_) {
        SetForegroundWindow(window);
    }
    // Closing destroys the window, which ends the loop.
    MSG msg;
    // The loop ends when the window is destroyed, which WM_CLOSE does.
    while (IsWindow(window)) {
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        // A GetMessageW error (-1) leaves the loop without closing. Only WM_QUIT (0) closes the
        // window and posts the quit again.
        if (got <= 0) {
            if (got == 0) {
                // Closed as a modal run would be; the quit is left for the caller's loop.
                SendMessageW(window, WM_CLOSE, 0, 0);
                PostQuitMessage(static_cast<int>(msg.wParam));
            }
            break;
        }
        // IsDialogMessageW gives Tab navigation, the default button on Enter and IDCANCEL on Esc.
        if (IsDialogMessageW(window, &msg) == FALSE) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    return true;
}

INT_PTR CALLBACK MainWindow::DialogProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_INITDIALOG) {
        auto* self = reinterpret_cast<MainWindow*>(lparam);
        // The object pointer lives in DWLP_USER. Messages that arrive before WM_INITDIALOG find
        // null and get the default handling.
        SetWindowLongPtrW(window, DWLP_USER, lparam);
        self->window_ = window;
        self->OnInitDialog();
        return FALSE;  // the focus was set
    }
    auto* self = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(window, DWLP_USER));
    if (self == nullptr) {
        return FALSE;
    }
    return self->OnMessage(message, wparam, lparam);
}

void MainWindow::OnInitDialog() {
    // Windows does not stretch the window (the manifest says it follows the density itself):
    // every size below is the 96-dpi one scaled to the screen's.
    dpi_ = WindowDpi(window_);
    // Remembers the dpi the template's font was made at; ApplyDpi compares against it.
    templateFontDpi_ = dpi_;
    MakeDpiResources();
    // The skin is the client area, whatever the template's font made of it.
    SetClientSize(Px(kMainClientWidth), Px(kMainClientHeight));
    // The four bitmap buttons and their first faces.
    autoPlay_.Attach(GetDlgItem(window_, IDC_AUTOPLAY));
    showHint_.Attach(GetDlgItem(window_, IDC_SHOW_HINT));
    playHint_.Attach(GetDlgItem(window_, IDC_PLAY_HINT));
    collapse_.Attach(GetDlgItem(window_, IDC_COLLAPSE));
    for (BitmapButton* button : {&autoPlay_, &showHint_, &playHint_, &collapse_}) {
        button->SetDpi(dpi_);
    }
    autoPlay_.SetFaces(kAutoPlayStopped);
    playHint_.SetFaces(kPlayHintFaces);
    showHint_.SetFaces(kShowHintFaces);
    collapse_.SetFaces(kCollapseExpanded);
    // The default button starts out lit.
    showHint_.Highlight();
    // Enter presses Show hint.
    SendMessageW(window_, DM_SETDEFID, IDC_SHOW_HINT, 0);
    // The window's icon.
    SendMessageW(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon_));
    SendMessageW(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon_));
    // The display on control 1009, the list on 1013 with its column width.
    board_.Attach(GetDlgItem(window_, IDC_BOARD_DISPLAY), skin_, kBoardDisplayLeft,
                  kBoardDisplayTop);
    board_.SetDpi(dpi_, Skin());
    list_.Attach(GetDlgItem(window_, IDC_CANDIDATES), kThawListMessage);
    // The width is in pixels, so it is scaled: 60 at 120 dpi is 75.
    SendMessageW(list_.hwnd(), LB_SETCOLUMNWIDTH, static_cast<WPARAM>(Px(kCandidateColumnWidthPx)),
                 0);
    // The generator, the settings and the templates folder, always on top, the start-up sound,
    // the active order and the panes; the reader leaves this window alone.
    assembly_->Start(reinterpret_cast<WindowHandle>(window_));
    // The controls are placed only after the assembly has started.
    LayOutControls();
    // At the template's place, the top-left corner of the work area.
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // Only moved; the size from SetClientSize stays.
    SetWindowPos(window_, nullptr, work.left, work.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    StartTicker();
    assembly_->StartPlay();
    if (!startStatus_.empty()) {
        // Start-up status goes into the status line after play has started.
        SetStatusText(kStatusLinePane, startStatus_, Redraw::Yes);
    }
}

void MainWindow::SetClientSize(int width, int height) {
    RECT frame{0, 0, width, height};
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_STYLE));
    const auto ex_style = static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_EXSTYLE));
    // The outer size for the wanted client, counting the caption, borders and menu bar.
    AdjustWindowRectEx(&frame, style, GetMenu(window_) != nullptr, ex_style);
    SetWindowPos(window_, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // A menu bar that wraps takes more than AdjustWindowRectEx counts: make up the difference.
    RECT client{};
    GetClientRect(window_, &client);
    // If a wrapped menu bar leaves the client 20 pixels short, the window grows by those 20.
    if (client.bottom != height) {
        RECT outer{};
        GetWindowRect(window_, &outer);
        SetWindowPos(window_, nullptr, 0, 0, outer.right - outer.left,
                     outer.bottom - outer.top + height - client.bottom,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void MainWindow::LayOutControls() {
    // The controls keep to the skin, scaled with it; collapsed, the four large buttons stand
    // higher by what the skin lost at the top.
    const MainLayout layout = LayOutMainWindowAtDpi(kMainClientWidth, kMainClientHeight, dpi_);
    // Collapsed, the four large buttons rise by the scaled shift; the other controls stay where
    // the layout puts them.
    const int raised = expanded_ ? 0 : Px(MainPresenter::kCollapseShiftPx);
    auto place = [this, raised](int id, const ControlBox& box) {
        const bool large = id == IDC_SHOW_HINT || id == IDC_PLAY_HINT || id == IDC_AUTOPLAY ||
                           id == IDC_COLLAPSE;
        MoveWindow(GetDlgItem(window_, id), box.left, box.top - (large ? raised : 0), box.width,
                   box.height, TRUE);
    };
    place(IDC_TICKER_HOST, layout.ticker_host);
    place(IDC_SHOW_HINT, layout.show_hint);
    place(IDC_PLAY_HINT, layout.play_hint);
    place(IDC_AUTOPLAY, layout.auto_play);
    place(IDC_COLLAPSE, layout.collapse);
    place(IDC_CANDIDATES, layout.candidate_list);
    place(IDC_ORDER_ALPHA, layout.order_buttons[0]);
    place(IDC_ORDER_LENGTH, layout.order_buttons[1]);
    place(IDC_ORDER_RANDOM, layout.order_buttons[2]);
    place(IDC_BOARD_DISPLAY, layout.board_display);
}

void MainWindow::ApplyDpi(int dpi) {
    dpi_ = UsableDpi(dpi);
    MakeDpiResources();
    SetClientSize(Px(kMainClientWidth), Px(ClientHeight96()));
    for (BitmapButton* button : {&autoPlay_, &showHint_, &playHint_, &collapse_}) {
        button->SetDpi(dpi_);
    }
    board_.SetDpi(dpi_, Skin());
    // The template's font was made for the density the window opened at.
    HFONT font = reinterpret_cast<HFONT>(SendMessageW(window_, WM_GETFONT, 0, 0));
    // Back at the opening dpi, the template's own font is used again.
    if (dpi_ != templateFontDpi_) {
        if (controlFont_ != nullptr) {
            DeleteObject(controlFont_);
        }
        controlFont_ = CreateFontW(FontHeightForDpi(kTemplateFontPoints, dpi_), 0, 0, 0,
                                   FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                   OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                   DEFAULT_PITCH | FF_SWISS, kTemplateFontFace);
        font = controlFont_;
    }
    // Only these four controls use the template font, so only they are refitted.
    for (int id : {IDC_CANDIDATES, IDC_ORDER_ALPHA, IDC_ORDER_LENGTH, IDC_ORDER_RANDOM}) {
        SendMessageW(GetDlgItem(window_, id), WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    }
    // The column width is in pixels, so it is scaled again for the new dpi.
    SendMessageW(list_.hwnd(), LB_SETCOLUMNWIDTH, static_cast<WPARAM>(Px(kCandidateColumnWidthPx)),
                 0);
    LayOutControls();
    // The ticker's strip lies over its host.
    if (HWND strip = FindWindowExW(window_, nullptr, kTickerStripClass, nullptr)) {
        RECT over{};
        GetWindowRect(GetDlgItem(window_, IDC_TICKER_HOST), &over);
        MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&over), 2);
        MoveWindow(strip, over.left, over.top, over.right - over.left, over.bottom - over.top,
                   TRUE);
    }
    // RDW_ALLCHILDREN repaints the controls as well as the skin.
    RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void MainWindow::StartTicker() {
    StartTickerUnlessCtrlHeld(
        [] { return (GetAsyncKeyState(VK_CONTROL) & 0x8000) != 0; },
        [this] { SetupProgramTicker(ticker_); },
        [this] {
            // The window's clock outlives the window, and with it the strip.
            const std::shared_ptr<const Clock> clock(&services_.clock, [](const Clock*) {});
            tickerLauncher_ = std::make_unique<TickerLauncher>(window_, kTickerItemsMessage,
                                                               IDC_TICKER_HOST, ticker_, clock);
            // The downloader is made once and kept for later starts.
            if (!tickerDownloader_) {
                tickerDownloader_ = std::make_shared<WinHttpTickerDownloader>(TickerDownloadLimits{});
            }
            tickerLauncher_->Start(ticker_, tickerDownloader_);
        });
}

// --- Messages -------------------------------------------------------------------------------

INT_PTR MainWindow::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
    // As in any dialog procedure, TRUE means handled. Message results go through DWLP_MSGRESULT,
    // and FALSE hands the message to the dialog manager.
    switch (message) {
        case WM_ERASEBKGND:
            SetWindowLongPtrW(window_, DWLP_MSGRESULT, TRUE);
            return TRUE;  // the skin covers it all
        case WM_PAINT:
            Paint();
            return TRUE;
        case WM_DRAWITEM: {
            const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lparam);
            for (const BitmapButton* button : {&autoPlay_, &showHint_, &playHint_, &collapse_}) {
                if (button->hwnd() == item.hwndItem) {
                    button->Draw(item);
                    SetWindowLongPtrW(window_, DWLP_MSGRESULT, TRUE);
                    return TRUE;
                }
            }
            // Owner-drawn items other than the four buttons get the default drawing.
            return FALSE;
        }
        case WM_COMMAND:
            // A non-zero lparam is a control's handle, so the command comes from a control.
            if (lparam != 0) {
                OnButtonCommand(LOWORD(wparam), HIWORD(wparam));
            } else {
                // Menus, accelerators and the Esc key's IDCANCEL.
                const int id = LOWORD(wparam);
                if (id == IDCANCEL) {
                    Close();
                } else {
                    assembly_->OnCommand(id);
                }
            }
            return TRUE;
        case WM_CONTEXTMENU:
            OnContextMenu(reinterpret_cast<HWND>(wparam), lparam);
            return TRUE;
        case WM_MOUSEMOVE: {
            // The pointer over a disabled child reaches the dialog instead.
            const POINT at{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
            for (BitmapButton* button : {&autoPlay_, &showHint_, &playHint_, &collapse_}) {
                RECT r{};
                GetWindowRect(button->hwnd(), &r);
                MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&r), 2);
                button->PointerOverDisabled(PtInRect(&r, at) != FALSE);
            }
            // Tracking is set again on each move, so WM_MOUSELEAVE arrives once the pointer leaves
            // the window.
            TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, window_, 0};
            TrackMouseEvent(&track);
            // FALSE so the default handling still sees the move.
            return FALSE;
        }
        case WM_MOUSELEAVE:
            for (BitmapButton* button : {&autoPlay_, &showHint_, &playHint_, &collapse_}) {
                button->PointerOverDisabled(false);
            }
            return FALSE;
        case WM_TIMER:
            timers_.Fire(static_cast<int>(wparam));
            return TRUE;
        case kPostedCallsMessage:
            posted_.RunPending();
            return TRUE;
        case kThawListMessage:
            list_.Thaw();
            return TRUE;
        case kTickerItemsMessage:
            if (tickerLauncher_) {
                tickerLauncher_->Deliver();
            }
            return TRUE;
        case kTrayMessage:
            OnTrayMessage(lparam);
            return TRUE;
        case WM_SIZE:
            if (wparam == SIZE_MINIMIZED) {
                assembly_->OnMinimised();
            }
            return FALSE;
        case kDpiChangedMessage: {
            // Where Windows suggests on the new screen; the client then made exact.
            const auto& suggested = *reinterpret_cast<const RECT*>(lparam);
            SetWindowPos(window_, nullptr, suggested.left, suggested.top,
                         suggested.right - suggested.left, suggested.bottom - suggested.top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
            // LOWORD of wparam is the new horizontal dpi.
            ApplyDpi(LOWORD(wparam));
            SetWindowLongPtrW(window_, DWLP_MSGRESULT, 0);
            return TRUE;
        }
        case WM_CLOSE:
            // The tray icon goes and the assembly is told before DestroyWindow, which ends Run's
            // loop.
            RemoveTrayIcon();
            assembly_->WindowClosing();
            DestroyWindow(window_);
            return TRUE;
        case WM_DESTROY:
            assembly_->WindowClosing();
            return FALSE;
        default:
            return FALSE;
    }
}

void MainWindow::OnButtonCommand(int id, int code) {
    // Only a double-click on the list counts; its other notifications are ignored. Every other
    // control counts only on BN_CLICKED.
    if (id == IDC_CANDIDATES) {
        if (code == LBN_DBLCLK) {
            assembly_->OnCandidateDoubleClick();
        }
        return;
    }
    if (code == BN_CLICKED) {
        assembly_->OnCommand(id);
    }
}

void MainWindow::OnContextMenu(HWND from, LPARAM screen_point) {
    // A request from the keyboard (-1, -1) points at no entry.
    if (from != list_.hwnd() || screen_point == -1) {
        return;
    }
    const POINT at{GET_X_LPARAM(screen_point), GET_Y_LPARAM(screen_point)};
    const int entry = list_.EntryAtScreenPoint(at);
    if (entry < 0) {
        return;
    }
    // The right-clicked entry becomes the selection before the menu opens.
    list_.SetSelection(entry);
    ShowPopup(IDM_CANDIDATES, at, window_);
}

void MainWindow::ShowPopup(int menu_id, POINT at, HWND owner) {
    HMENU menu = LoadMenuW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(menu_id));
    if (menu == nullptr) {
        return;
    }
    // TPM_RETURNCMD returns the chosen id instead of posting WM_COMMAND, and gives 0 when the menu
    // is dismissed. TPM_NONOTIFY keeps menu notifications from the owner.
    const int command =
        TrackPopupMenu(GetSubMenu(menu, 0), TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, at.x,
                       at.y, 0, owner, nullptr);
    DestroyMenu(menu);
    // Makes the menu of a tray icon close when the user clicks elsewhere.
    PostMessageW(owner, WM_NULL, 0, 0);
    // The command runs after the menu has been destroyed.
    if (command != 0) {
        assembly_->OnCommand(command);
    }
}

void MainWindow::OnTrayMessage(LPARAM event) {
    // The event is read from the low word of lparam.
    switch (LOWORD(event)) {
        case WM_LBUTTONDBLCLK:
            ShowWindow(window_, SW_RESTORE);
            // Once the window is back, the icon is removed.
            RemoveTrayIcon();
            SetForegroundWindow(window_);
            break;
        case WM_RBUTTONUP:
        case WM_CONTEXTMENU: {
            POINT at{};
            GetCursorPos(&at);
            // Without the foreground the menu would not close on a click elsewhere.
            SetForegroundWindow(window_);
            ShowPopup(IDM_TRAY, at, window_);
            break;
        }
        default:
            break;
    }
}

void MainWindow::Paint() {
    BufferedPaint paint(window_);
    HDC dc = paint.dc();
    // Collapsed, the skin's lower part stays under the buttons that moved up.
    DrawPart(dc, Skin(), paint.client(), 0, expanded_ ? 0 : Px(MainPresenter::kCollapseShiftPx));
    HGDIOBJ old = SelectObject(dc, statusFont_);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    // Each pane is one line, black in the status font, at its rectangle's top-left corner.
    for (int pane = 0; pane < kPaneCount; ++pane) {
        RECT r = PaneRect(pane);
        const std::wstring text = win32::WideFromUtf8(panes_[static_cast<size_t>(pane)]);
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r,
                  DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    }
    SelectObject(dc, old);
}

// --- The presenter's view -------------------------------------------------------------------

void MainWindow::SetOrderCaption(int button_id, const std::string& caption) {
    SetDlgItemTextW(window_, button_id, win32::WideFromUtf8(caption).c_str());
}

void MainWindow::SetAlwaysOnTop(bool on_top, bool bring_to_front) {
    if (bring_to_front) {
        // At start-up, before the first show: on top only, that show takes the foreground.
        firstShowActivates_ = on_top;
    }
    SetWindowPos(window_, on_top ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void MainWindow::ShowCollapse(const CollapseChange& change) {
    for (const BitmapButton* button : {&autoPlay_, &showHint_, &playHint_, &collapse_}) {
        RECT r{};
        GetWindowRect(button->hwnd(), &r);
        MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&r), 2);
        // The same signed shift moves the four buttons here and changes the window's height below,
        // so they move together.
        SetWindowPos(button->hwnd(), nullptr, r.left, r.top + Px(change.shift_px), 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    RECT outer{};
    GetWindowRect(window_, &outer);
    SetWindowPos(window_, nullptr, 0, 0, outer.right - outer.left,
                 outer.bottom - outer.top + Px(change.shift_px),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(board_.hwnd(), change.expanded ? SW_SHOW : SW_HIDE);
    EnableWindow(showHint_.hwnd(), change.show_hint_enabled ? TRUE : FALSE);
    SetWindowTextW(collapse_.hwnd(), win32::WideFromUtf8(change.caption).c_str());
    // expanded_ changes only after the moves, and then picks the collapse button's faces.
    expanded_ = change.expanded;
    collapse_.SetFaces(expanded_ ? kCollapseExpanded : kCollapseCollapsed);
    InvalidateRect(window_, nullptr, FALSE);
}

void MainWindow::HideToTray() {
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof data;
    data.hWnd = window_;
    data.uID = kTrayIconId;
    data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    data.uCallbackMessage = kTrayMessage;
    data.hIcon = smallIcon_ != nullptr ? smallIcon_ : icon_;
    wcscpy_s(data.szTip, L"Tresmic");
    // Without a tray to come back from, the window stays minimised on the taskbar.
    if (!Shell_NotifyIconW(NIM_ADD, &data)) {
        return;
    }
    trayShown_ = true;
    ShowWindow(window_, SW_HIDE);
}

void MainWindow::RestoreFromTray() {
    // Back where it was, without taking the front.
    ShowWindow(window_, SW_SHOWNOACTIVATE);
    // A window still minimised after the first show gets a second one.
    if (IsIconic(window_)) {
        ShowWindow(window_, SW_SHOWNOACTIVATE);
    }
    RemoveTrayIcon();
}

void MainWindow::RemoveTrayIcon() {
    // The flag makes repeated calls, from WM_CLOSE and the destructor, delete the icon only once.
    if (!trayShown_) {
        return;
    }
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof data;
    data.hWnd = window_;
    data.uID = kTrayIconId;
    Shell_NotifyIconW(NIM_DELETE, &data);
    trayShown_ = false;
}

bool MainWindow::RunDialog(int dialog_id) {
    switch (dialog_id) {
        case IDD_OPTIONS:
            return RunOptionsDialog(window_);
        case IDD_DICTIONARY_EDITOR:
            return RunDictionaryEditor(window_);
        case IDD_ABOUT:
            return RunAboutDialog(window_);
        default:
            // Any other dialog id opens nothing and reports false.
            return false;
    }
}

void MainWindow::ShowInstructions() {
    win32ui::ShowInstructions(window_);
}

void MainWindow::ShowBugReport(const std::string& origin) {
    ShowBugReportWindow(window_, origin, assembly_->GameWindow(), services_.desktop,
                        assembly_->Seen());
}

void MainWindow::OpenAddress(const std::string& address) {
    ShellExecuteW(nullptr, L"open", win32::WideFromUtf8(address).c_str(), nullptr, nullptr,
                  SW_SHOW);
}

void MainWindow::PlaySound(const std::string& path) {
    // SND_ASYNC returns at once. SND_NODEFAULT plays nothing, not the default sound, when the file
    // cannot be played.
    PlaySoundW(win32::WideFromUtf8(path).c_str(), nullptr, SND_FILENAME | SND_ASYNC | SND_NODEFAULT);
}

void MainWindow::Close() {
    // Only posted, so Close returns before the window closes; the close happens in the message
    // loop.
    PostMessageW(window_, WM_CLOSE, 0, 0);
}

void MainWindow::SetStatusText(int pane, const std::string& text, Redraw redraw) {
    // Out-of-range panes are ignored.
    if (pane < 0 || pane >= kPaneCount) {
        return;
    }
    panes_[static_cast<size_t>(pane)] = text;
    // The text is always stored. Without a redraw it shows at the next paint.
    if (redraw == Redraw::Yes && window_ != nullptr) {
        const RECT r = PaneRect(pane);
        InvalidateRect(window_, &r, FALSE);
    }
    if (!statsFile_.empty()) {
        // The stats file is written again on every change of any pane, redrawn or not.
        WriteStatsFile(statsFile_, panes_);
    }
}

void MainWindow::ShowAutoPlayState(bool running) {
    // Which faces show and which hint buttons are enabled depend on both running and expanded_.
    const AutoPlayLook look = LookOfAutoPlay(running, expanded_);
    autoPlay_.SetFaces(look.running_faces ? kAutoPlayRunning : kAutoPlayStopped);
    EnableWindow(playHint_.hwnd(), look.play_hint_enabled ? TRUE : FALSE);
    EnableWindow(showHint_.hwnd(), look.show_hint_enabled ? TRUE : FALSE);
}

bool MainWindow::IsAutoPlayButtonAt(Point screen_point) const {
    // True only when the window under the point is the button itself, not a window covering it.
    return WindowFromPoint(POINT{screen_point.x, screen_point.y}) == autoPlay_.hwnd();
}

void MainWindow::ShowMessage(const std::string& text, const std::string& caption) {
    MessageBoxW(window_, win32::WideFromUtf8(text).c_str(), win32::WideFromUtf8(caption).c_str(),
                MB_OK | MB_ICONWARNING);
}

}  // namespace tresmic::win32ui
