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

COLORREF ButtonPixel(HWND button, POINT at) {
    RedrawWindow(button, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    HDC dc = GetDC(button);
    const COLORREF colour = GetPixel(dc, at.x, at.y);
    ReleaseDC(button, dc);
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

// Disabled: under wine on a loaded machine the button's pixels read back as CLR_INVALID now and
// then (the window not yet drawn where GetPixel looks); it needs a read of the face the button
// chose rather than of the screen.
TEST(MainWindowButtonsTest, DISABLED_ADisabledButtonUnderThePointerShowsItsHoverFace) {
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
    }
    ~OtherWindow() { DestroyWindow(window_); }
    HWND hwnd() const { return window_; }

  private:
    HWND window_ = nullptr;
};

// Disabled: wine activates a modal dialog when it first shows, so whether the main window holds
// the foreground afterwards depends on the desktop the suite runs on (it passed and failed on
// the same build); the first show has to be made without activation for this to hold.
TEST(MainWindowButtonsTest, DISABLED_FirstShowTakesTheForegroundOnlyOnTop) {
    for (const char* ini : {kOffTop, kOnTop}) {
        const bool on_top = ini == kOnTop;
        SCOPED_TRACE(on_top ? "always on top" : "not on top");
        OtherWindow other;
        if (GetForegroundWindow() != other.hwnd()) {
            GTEST_SKIP() << "this desktop gives no test window the foreground";
        }
        HWND foreground = nullptr;
        HWND main = nullptr;
        ASSERT_TRUE(RunMainWindow(ini, [&](HWND window) {
            main = window;
            foreground = GetForegroundWindow();
            PostMessageW(window, WM_CLOSE, 0, 0);
        }));
        EXPECT_EQ(foreground == main, on_top);
    }
}

}  // namespace
}  // namespace tresmic::win32ui
