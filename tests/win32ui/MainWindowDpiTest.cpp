// The main window on a screen of another density and moved between densities: its client, its
// controls and its fonts follow the density Windows announces with WM_DPICHANGED, collapsed
// or not, and come back to the 96-dpi sizes exactly.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "MainWindowRun.h"
#include "app/DpiScale.h"
#include "app/MainLayout.h"
#include "app/ResourceIds.h"
#include "win32ui/Gdi.h"

namespace tresmic::win32ui {
namespace {

// The message number of WM_DPICHANGED, sent by hand so the window reacts as if Windows had moved
// it to a screen of that density.
constexpr UINT kDpiChanged = 0x02E0;

// What the window looked like after one step.
struct Look {
    std::string step;
    SIZE client{};
    POINT corner{};  // the outer rectangle's top-left corner
    RECT auto_play{};
    RECT candidates{};
    // Stays 0 when the list reports no font handle or GetObjectW cannot read it.
    LONG list_font_height = 0;
};

// Maps both corners of the child's screen rectangle into the main window's client coordinates, the
// space the layout's boxes are written in.
RECT ChildRect(HWND window, int id) {
    RECT r{};
    GetWindowRect(GetDlgItem(window, id), &r);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// GetClientRect always starts at (0, 0), so its right and bottom are the client's width and
// height.
Look LookOf(HWND window, const std::string& step) {
    Look look;
    look.step = step;
    RECT client{};
    GetClientRect(window, &client);
    look.client = {client.right, client.bottom};
    RECT outer{};
    GetWindowRect(window, &outer);
    look.corner = {outer.left, outer.top};
    look.auto_play = ChildRect(window, IDC_AUTOPLAY);
    look.candidates = ChildRect(window, IDC_CANDIDATES);
    LOGFONTW font{};
    auto handle = reinterpret_cast<HFONT>(
        SendMessageW(GetDlgItem(window, IDC_CANDIDATES), WM_GETFONT, 0, 0));
    if (handle != nullptr && GetObjectW(handle, sizeof font, &font) != 0) {
        look.list_font_height = font.lfHeight;
    }
    return look;
}

// Scales the current outer size by the new density over the current one, multiplying first so the
// integer division loses little: a 400-wide window at 96 moving to 144 asks for 400 * 144 / 96 =
// 600.
void MoveToDpi(HWND window, int dpi, POINT corner) {
    // Windows suggests the window's place on the new screen and its size scaled there.
    RECT outer{};
    GetWindowRect(window, &outer);
    const int width = (outer.right - outer.left) * dpi / WindowDpi(window);
    const int height = (outer.bottom - outer.top) * dpi / WindowDpi(window);
    RECT suggested{corner.x, corner.y, corner.x + width, corner.y + height};
    // The density goes in both halves of wParam, X and Y; SendMessageW returns only after the
    // window has handled it, so the next LookOf sees the result.
    SendMessageW(window, kDpiChanged, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
}

// The same click toggles: the test's first call collapses the window and its second expands it
// again.
void Collapse(HWND window) {
    SendMessageW(window, WM_COMMAND, MAKEWPARAM(IDC_COLLAPSE, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(window, IDC_COLLAPSE)));
}

RECT Scaled(const ControlBox& box, int dpi) {
    const ControlBox b = ScaleToDpi(box, dpi);
    return RECT{b.left, b.top, b.right(), b.bottom()};
}

void ExpectRect(const RECT& got, const RECT& want, const std::string& what) {
    EXPECT_EQ(got.left, want.left) << what;
    EXPECT_EQ(got.top, want.top) << what;
    EXPECT_EQ(got.right, want.right) << what;
    EXPECT_EQ(got.bottom, want.bottom) << what;
}

// Each step pushes one Look, in the same order as the wants below; the steps cross densities both
// collapsed and expanded, and end at a third density.
TEST(MainWindowDpiTest, FollowsTheDensityOfItsScreen) {
    std::vector<Look> looks;
    int start_dpi = 0;
    ASSERT_TRUE(RunMainWindow("[GENERAL]\r\nAlwaysOnTop:=0\r\n[SOUND]\r\nPlaySoundOnStart2:=0\r\n",
                              [&](HWND hwnd) {
        start_dpi = WindowDpi(hwnd);
        looks.push_back(LookOf(hwnd, "opened"));
        MoveToDpi(hwnd, 144, {40, 30});
        looks.push_back(LookOf(hwnd, "at 144"));
        Collapse(hwnd);
        looks.push_back(LookOf(hwnd, "collapsed at 144"));
        MoveToDpi(hwnd, 96, {20, 10});
        looks.push_back(LookOf(hwnd, "collapsed at 96"));
        Collapse(hwnd);
        looks.push_back(LookOf(hwnd, "expanded at 96"));
        MoveToDpi(hwnd, 120, {0, 0});
        looks.push_back(LookOf(hwnd, "at 120"));
        PostMessageW(hwnd, WM_CLOSE, 0, 0);
    }));
    ASSERT_EQ(looks.size(), 6u);

    const MainLayout at96 = LayOutMainWindow();
    // The 96-dpi height a collapsed window loses, scaled like every other length before it is
    // compared.
    const int collapse = 232;
    struct Want {
        int dpi;
        bool expanded;
        POINT corner;  // (-1, -1): wherever the window opened
    };
    // Entry i describes looks[i]: the density, whether the window is expanded, and the corner
    // MoveToDpi was given.
    const std::vector<Want> wants = {{start_dpi, true, {-1, -1}}, {144, true, {40, 30}},
                                     {144, false, {40, 30}},      {96, false, {20, 10}},
                                     {96, true, {20, 10}},        {120, true, {0, 0}}};
    for (size_t i = 0; i < looks.size(); ++i) {
        const Look& look = looks[i];
        const Want& want = wants[i];
        SCOPED_TRACE(look.step);
        EXPECT_EQ(look.client.cx, ScaleToDpi(kMainClientWidth, want.dpi));
        EXPECT_EQ(look.client.cy,
                  ScaleToDpi(kMainClientHeight - (want.expanded ? 0 : collapse), want.dpi));
        // Only the moved steps are checked for their place; the opening corner is left unchecked.
        if (want.corner.x >= 0) {
            EXPECT_EQ(look.corner.x, want.corner.x);
            EXPECT_EQ(look.corner.y, want.corner.y);
        }
        RECT auto_play = Scaled(at96.auto_play, want.dpi);
        // Collapsing lifts AutoPlay by the scaled lost height, while the candidate list keeps its
        // place.
        if (!want.expanded) {
            OffsetRect(&auto_play, 0, -ScaleToDpi(collapse, want.dpi));
        }
        ExpectRect(look.auto_play, auto_play, "AutoPlay");
        ExpectRect(look.candidates, Scaled(at96.candidate_list, want.dpi), "list");
    }
    // The list's type: the template's 8 points at each new density, the template's own font
    // again back at the first one.
    if (start_dpi == 96) {
        EXPECT_EQ(looks[1].list_font_height, FontHeightForDpi(8, 144));
        EXPECT_EQ(looks[4].list_font_height, looks[0].list_font_height);
        EXPECT_EQ(looks[5].list_font_height, FontHeightForDpi(8, 120));
    }
}

}  // namespace
}  // namespace tresmic::win32ui
