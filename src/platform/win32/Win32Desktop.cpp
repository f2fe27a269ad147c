#include "platform/win32/Win32Desktop.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "platform/ScaleHint.h"
#include "platform/win32/Win32Text.h"

namespace tresmic::win32 {

namespace {

// The lengths the finder works with: 249 characters of title, 99 of class name.
constexpr int kTitleBuffer = 250;
constexpr int kClassBuffer = 100;

// Looked up at run time: Windows before 10 1607 and older import libraries lack it.
using GetDpiForWindowFn = UINT(WINAPI*)(HWND);

HWND H(WindowHandle w) {
    return reinterpret_cast<HWND>(w);
}

WindowHandle W(HWND h) {
    return reinterpret_cast<WindowHandle>(h);
}

std::string TitleOf(HWND h) {
    wchar_t buffer[kTitleBuffer] = {};
    const int n = GetWindowTextW(h, buffer, kTitleBuffer);
    return Utf8FromWide(buffer, n > 0 ? n : 0);
}

std::string ClassOf(HWND h) {
    wchar_t buffer[kClassBuffer] = {};
    const int n = GetClassNameW(h, buffer, kClassBuffer);
    return Utf8FromWide(buffer, n > 0 ? n : 0);
}

bool Minimised(HWND h) {
    return IsIconic(h) || (GetWindowLongW(h, GWL_STYLE) & WS_MINIMIZE) != 0;
}

BOOL CALLBACK CollectWindow(HWND h, LPARAM list) {
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(h);
    return TRUE;
}

void TapAlt() {
    INPUT keys[2] = {};
    keys[0].type = INPUT_KEYBOARD;
    keys[0].ki.wVk = VK_MENU;
    keys[1] = keys[0];
    keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, keys, sizeof(INPUT));
}

}  // namespace

WindowHandle Win32Desktop::DesktopWindow() const {
    return W(GetDesktopWindow());
}

std::optional<Rect> Win32Desktop::WindowRect(WindowHandle window) const {
    RECT r;
    if (!::IsWindow(H(window)) || !GetWindowRect(H(window), &r)) {
        return std::nullopt;
    }
    return Rect{r.left, r.top, r.right, r.bottom};
}

bool Win32Desktop::WindowCaughtUp(WindowHandle window, std::uint32_t timeout_ms) const {
    // Sent messages are handled in the order they came: once WM_NULL is answered, a resize
    // asked before it has been carried out.
    DWORD_PTR result = 0;
    return SendMessageTimeoutW(H(window), WM_NULL, 0, 0, SMTO_ABORTIFHUNG, timeout_ms, &result) != 0;
}

bool Win32Desktop::WindowRepaintPending(WindowHandle window) const {
    return ::IsWindow(H(window)) && GetUpdateRect(H(window), nullptr, FALSE) != FALSE;
}

WindowState Win32Desktop::StateOf(WindowHandle window) const {
    WindowState state;
    HWND h = H(window);
    WINDOWINFO info = {};
    info.cbSize = sizeof info;
    // The rectangle and the style of the same moment: a window minimised in between would
    // otherwise pair the old rectangle with the new state, or the other way round.
    if (window == kNoWindow || !::IsWindow(h) || !GetWindowInfo(h, &info)) {
        return state;
    }
    state.exists = true;
    state.visible = (info.dwStyle & WS_VISIBLE) != 0 && IsWindowVisible(h) != FALSE;
    state.minimised = (info.dwStyle & WS_MINIMIZE) != 0 || IsIconic(h);
    state.rect = Rect{info.rcWindow.left, info.rcWindow.top, info.rcWindow.right,
                      info.rcWindow.bottom};
    return state;
}

std::vector<WindowRecord> Win32Desktop::TopLevelWindows() const {
    std::vector<HWND> handles;
    EnumWindows(&CollectWindow, reinterpret_cast<LPARAM>(&handles));
    std::vector<WindowRecord> records;
    records.reserve(handles.size());
    for (HWND h : handles) {
        WindowRecord r;
        r.handle = W(h);
        r.title = TitleOf(h);
        r.class_name = ClassOf(h);
        r.visible = IsWindowVisible(h) != FALSE;
        r.minimised = Minimised(h);
        if (const auto rect = WindowRect(r.handle)) {
            r.rect = *rect;
        }
        records.push_back(std::move(r));
    }
    return records;
}

bool Win32Desktop::IsWindow(WindowHandle window) const {
    return window != kNoWindow && ::IsWindow(H(window)) != FALSE;
}

bool Win32Desktop::IsVisible(WindowHandle window) const {
    return IsWindow(window) && IsWindowVisible(H(window)) != FALSE;
}

bool Win32Desktop::IsMinimised(WindowHandle window) const {
    return IsWindow(window) && Minimised(H(window));
}

std::string Win32Desktop::ClassName(WindowHandle window) const {
    return IsWindow(window) ? ClassOf(H(window)) : std::string();
}

std::string Win32Desktop::Title(WindowHandle window) const {
    return IsWindow(window) ? TitleOf(H(window)) : std::string();
}

WindowHandle Win32Desktop::ForegroundWindow() const {
    return W(GetForegroundWindow());
}

bool Win32Desktop::ActivateWindow(WindowHandle window) {
    if (!IsWindow(window) || H(window) == GetDesktopWindow()) {
        return false;
    }
    HWND target = H(window);
    if (IsIconic(target)) {
        ShowWindow(target, SW_RESTORE);
    }
    HWND foreground = GetForegroundWindow();
    if (foreground == target) {
        BringWindowToTop(target);
        return true;
    }
    const DWORD own_thread = GetCurrentThreadId();
    const DWORD foreground_thread =
        foreground != nullptr ? GetWindowThreadProcessId(foreground, nullptr) : 0;
    const bool attached = foreground_thread != 0 && foreground_thread != own_thread &&
                          AttachThreadInput(own_thread, foreground_thread, TRUE) != FALSE;
    BringWindowToTop(target);
    SetForegroundWindow(target);
    if (attached) {
        AttachThreadInput(own_thread, foreground_thread, FALSE);
    }
    if (GetForegroundWindow() != target) {
        // The foreground lock refused: a process that has just had input may set it.
        TapAlt();
        SetForegroundWindow(target);
    }
    // SetForegroundWindow need not raise the window; put it on top of the non-topmost ones.
    SetWindowPos(target, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    return GetForegroundWindow() == target;
}

WindowHandle Win32Desktop::WindowFromPoint(Point p) const {
    return W(::WindowFromPoint(POINT{p.x, p.y}));
}

WindowHandle Win32Desktop::ParentWindow(WindowHandle window) const {
    if (!IsWindow(window)) {
        return kNoWindow;
    }
    HWND parent = GetParent(H(window));
    return parent == GetDesktopWindow() ? kNoWindow : W(parent);
}

std::vector<TitledWindow> Win32Desktop::DescendantTitles(WindowHandle window) const {
    std::vector<HWND> handles;
    if (IsWindow(window)) {
        EnumChildWindows(H(window), &CollectWindow, reinterpret_cast<LPARAM>(&handles));
    }
    std::vector<TitledWindow> out;
    out.reserve(handles.size());
    for (HWND h : handles) {
        out.push_back({W(h), TitleOf(h)});
    }
    return out;
}

std::optional<double> Win32Desktop::ScaleHint(WindowHandle window) const {
    if (!IsWindow(window)) {
        return std::nullopt;
    }
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    const auto for_window =
        user32 == nullptr ? nullptr
                          : reinterpret_cast<GetDpiForWindowFn>(
                                reinterpret_cast<void*>(GetProcAddress(user32, "GetDpiForWindow")));
    if (for_window != nullptr) {
        const UINT dpi = for_window(H(window));
        if (dpi != 0) {
            return ScaleFromDpi(static_cast<double>(dpi));
        }
    }
    HDC screen = GetDC(nullptr);
    if (screen == nullptr) {
        return std::nullopt;
    }
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return ScaleFromDpi(static_cast<double>(dpi));
}

}  // namespace tresmic::win32

namespace tresmic::win32 {

namespace {

#ifndef LOAD_LIBRARY_SEARCH_SYSTEM32
#define LOAD_LIBRARY_SEARCH_SYSTEM32 0x00000800
#endif

// GetDpiForMonitor of shcore.dll, MDT_EFFECTIVE_DPI (0).
using GetDpiForMonitorFn = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);

int ScreenDpi() {
    HDC screen = GetDC(nullptr);
    if (screen == nullptr) {
        return 96;
    }
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : 96;
}

struct MonitorWalk {
    MonitorList monitors;
    GetDpiForMonitorFn dpi_for = nullptr;
    int screen_dpi = 96;
};

BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT rect, LPARAM data) {
    auto& walk = *reinterpret_cast<MonitorWalk*>(data);
    int dpi = walk.screen_dpi;
    UINT x = 0;
    UINT y = 0;
    if (walk.dpi_for != nullptr && walk.dpi_for(monitor, 0, &x, &y) == S_OK && x != 0) {
        dpi = static_cast<int>(x);
    }
    walk.monitors.push_back({Rect{rect->left, rect->top, rect->right, rect->bottom}, dpi});
    return TRUE;
}

}  // namespace

MonitorList Win32Desktop::Monitors() const {
    MonitorWalk walk;
    walk.screen_dpi = ScreenDpi();
    // Loaded from the system folder only; absent before Windows 8.1.
    HMODULE shcore = LoadLibraryExW(L"shcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (shcore != nullptr) {
        walk.dpi_for = reinterpret_cast<GetDpiForMonitorFn>(
            reinterpret_cast<void*>(GetProcAddress(shcore, "GetDpiForMonitor")));
    }
    EnumDisplayMonitors(nullptr, nullptr, &AddMonitor, reinterpret_cast<LPARAM>(&walk));
    if (shcore != nullptr) {
        FreeLibrary(shcore);
    }
    return walk.monitors;
}

}  // namespace tresmic::win32
