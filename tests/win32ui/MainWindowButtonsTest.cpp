// The main window's bitmap buttons and first show: Tab skips the buttons, a disabled button
// under the pointer shows its hover face, and the first show takes the foreground only with
// "Always on top".
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "MainWindowRun.h"
#include "app/ResourceIds.h"
#include "vision/Resources.h"
#include "win32ui/Gdi.h"

namespace tresmic::win32ui {
namespace {

constexpr char kOffTop[] = "[GENERAL]\r\nAlwaysOnTop:=0\r\n[SOUND]\r\nPlaySoundOnStart2:=0\r\n";
constexpr char kOnTop[] = "[GENERAL]\r\nAlwaysOnTop:=1\r\n[SOUND]\r\nPlaySoundOnStart2:=0\r\n";

// The first pixel where two faces differ, or (-1, -1).
POINT FirstDifference(const PixelBuffer& a, const PixelBuffer& b) {
    for (int y = 0; y < a.height() && y < b.height(); ++y) {
        for (int x = 0; x < a.width() && x < b.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) {
                return {x, y};
            }
        }
    }
    return {-1, -1};
}

// The pixel the button paints at `at`, drawn into a bitmap of the test's own (WM_PRINTCLIENT
// has the button draw its face there, as it would on the screen): what the button chose, not
// what the screen shows at the moment.
COLORREF ButtonPixel(HWND button, POINT at) {
    RECT r{};
    GetClientRect(button, &r);
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, r.right, r.bottom);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    // A colour no face has, so that a button that draws nothing is seen.
    SetPixel(dc, at.x, at.y, RGB(1, 2, 3));
    SendMessageW(button, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    const COLORREF colour = GetPixel(dc, at.x, at.y);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return colour;
}

void MovePointerInDialog(HWND window, POINT client_point) {
    SendMessageW(window, WM_MOUSEMOVE, 0, MAKELPARAM(client_point.x, client_point.y));
}

TEST(MainWindowButtonsTest, TabSkipsTheBitmapButtons) {
    LONG_PTR styles[4] = {};
    ASSERT_TRUE(RunMainWindow(kOffTop, [&](HWND window) {
        int i = 0;
        for (int id : {IDC_AUTOPLAY, IDC_SHOW_HINT, IDC_PLAY_HINT, IDC_COLLAPSE}) {
            styles[i++] = GetWindowLongPtrW(GetDlgItem(window, id), GWL_STYLE);
        }
        PostMessageW(window, WM_CLOSE, 0, 0);
    }));
    for (LONG_PTR style : styles) {
        EXPECT_EQ(style & WS_TABSTOP, 0);
        EXPECT_NE(style & WS_VISIBLE, 0);  // read from the real buttons
    }
}

TEST(MainWindowButtonsTest, ADisabledButtonUnderThePointerShowsItsHoverFace) {
    const PixelBuffer hover = LoadResourceBitmap(IDB_SHOW_HINT_HOVER);
    const PixelBuffer disabled = LoadResourceBitmap(IDB_SHOW_HINT_DISABLED);
    const POINT differs = FirstDifference(hover, disabled);
    ASSERT_GE(differs.x, 0);
    COLORREF away = 0;
    COLORREF over = 0;
    COLORREF left_again = 0;
    bool was_disabled = false;
    bool at_96 = false;
    ASSERT_TRUE(RunMainWindow(kOffTop, [&](HWND window) {
        at_96 = WindowDpi(window) == 96;
        if (!at_96) {
            PostMessageW(window, WM_CLOSE, 0, 0);  // the faces are scaled elsewhere
            return;
        }
        // Collapsed, Show Hint is disabled.
        SendMessageW(window, WM_COMMAND, MAKEWPARAM(IDC_COLLAPSE, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(window, IDC_COLLAPSE)));
        HWND show_hint = GetDlgItem(window, IDC_SHOW_HINT);
        was_disabled = IsWindowEnabled(show_hint) == FALSE;
        RECT r{};
        GetWindowRect(show_hint, &r);
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&r), 2);
        MovePointerInDialog(window, {r.right + 40, r.bottom + 30});
        away = ButtonPixel(show_hint, differs);
        MovePointerInDialog(window, {(r.left + r.right) / 2, (r.top + r.bottom) / 2});
        over = ButtonPixel(show_hint, differs);
        SendMessageW(window, WM_MOUSELEAVE, 0, 0);
        left_again = ButtonPixel(show_hint, differs);
        PostMessageW(window, WM_CLOSE, 0, 0);
    }));
    if (!at_96) {
        GTEST_SKIP() << "the prefix's screen is not at 96 dots per inch";
    }
    ASSERT_TRUE(was_disabled);
    EXPECT_EQ(away, disabled.pixel(differs.x, differs.y));
    EXPECT_EQ(over, hover.pixel(differs.x, differs.y));
    EXPECT_EQ(left_again, disabled.pixel(differs.x, differs.y));
}

// A window of the test's own holds the foreground when the main window first shows.
class OtherWindow {
  public:
    OtherWindow() {
        WNDCLASSW wc{};
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"TresmicTestOther";
        RegisterClassW(&wc);
        window_ = CreateWindowExW(0, L"TresmicTestOther", L"other", WS_OVERLAPPEDWINDOW, 400,
                                  300, 300, 200, nullptr, nullptr, wc.hInstance, nullptr);
        ShowWindow(window_, SW_SHOW);
        SetForegroundWindow(window_);
        // The X server's answer to that activation comes back as events: handled now, it
        // cannot move the foreground while the main window shows.
        const ULONGLONG until = GetTickCount64() + 300;
        while (GetTickCount64() < until) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
            MSG msg;
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                DispatchMessageW(&msg);
            }
        }
    }
    ~OtherWindow() { DestroyWindow(window_); }
    HWND hwnd() const { return window_; }

  private:
    HWND window_ = nullptr;
};

// One window per case: each start of the main window takes a few seconds under wine.
class FirstShowTest : public ::testing::TestWithParam<bool> {};

TEST_P(FirstShowTest, TakesTheForegroundOnlyOnTop) {
    const bool on_top = GetParam();
    OtherWindow other;
    if (GetForegroundWindow() != other.hwnd()) {
        GTEST_SKIP() << "this desktop gives no test window the foreground";
    }
    HWND foreground = nullptr;
    HWND active = nullptr;
    HWND main = nullptr;
    ASSERT_TRUE(RunMainWindow(on_top ? kOnTop : kOffTop, [&](HWND window) {
        main = window;
        foreground = GetForegroundWindow();
        active = GetActiveWindow();
        PostMessageW(window, WM_CLOSE, 0, 0);
    }));
    EXPECT_EQ(foreground == main, on_top);
    EXPECT_EQ(active == main, on_top);
}

INSTANTIATE_TEST_SUITE_P(MainWindowButtonsTest, FirstShowTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& c) {
                             return c.param ? "AlwaysOnTop" : "NotOnTop";
                         });

}  // namespace
}  // namespace tresmic::win32ui
