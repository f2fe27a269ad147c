// The Win32 backend against windows this test makes: listing, geometry, capture, clicks, timers.
// Needs a desktop that shows windows (wine on an X display, or Windows).
#include <gtest/gtest.h>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <optional>
#include <thread>
#include <vector>

#include "input/MouseClicks.h"
#include "platform/win32/Win32Capture.h"
#include "platform/win32/Win32Desktop.h"
#include "platform/win32/Win32Input.h"
#include "platform/win32/Win32Loop.h"
#include "platform/win32/Win32Text.h"

namespace tresmic::win32 {
namespace {

constexpr wchar_t kClass[] = L"TresmicTestWindow";
const Colour kRed = MakeColour(220, 20, 30);
const Colour kBlue = MakeColour(10, 40, 200);
const Colour kGreen = MakeColour(0, 255, 0);

std::vector<POINT> g_clicks;  // client coordinates of WM_LBUTTONDOWN

COLORREF Ref(Colour c) {
    return RGB(RedOf(c), GreenOf(c), BlueOf(c));
}

// Left half red, right half blue, one green pixel at client (10, 10).
LRESULT CALLBACK TestWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(window, &ps);
        RECT client;
        GetClientRect(window, &client);
        RECT left = client;
        left.right = client.right / 2;
        RECT right = client;
        right.left = left.right;
        HBRUSH red = CreateSolidBrush(Ref(kRed));
        HBRUSH blue = CreateSolidBrush(Ref(kBlue));
        FillRect(dc, &left, red);
        FillRect(dc, &right, blue);
        DeleteObject(red);
        DeleteObject(blue);
        SetPixel(dc, 10, 10, Ref(kGreen));
        EndPaint(window, &ps);
        return 0;
    }
    if (message == WM_LBUTTONDOWN) {
        g_clicks.push_back({static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))});
        return 0;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

void Pump(int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    Win32Loop loop;
    do {
        loop.PumpMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    } while (std::chrono::steady_clock::now() < end);
}

class Win32Backend : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        WNDCLASSEXW wc = {};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = &TestWindowProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
        wc.lpszClassName = kClass;
        RegisterClassExW(&wc);
    }

    // A frameless window: its rectangle is its client area.
    HWND Make(const std::string& title, int x, int y, int w, int h) {
        HWND window = CreateWindowExW(0, kClass, WideFromUtf8(title).c_str(),
                                      WS_POPUP | WS_VISIBLE, x, y, w, h, nullptr, nullptr,
                                      GetModuleHandleW(nullptr), nullptr);
        EXPECT_NE(window, nullptr);
        windows_.push_back(window);
        UpdateWindow(window);
        Pump(150);
        return window;
    }

    void TearDown() override {
        for (HWND w : windows_) {
            DestroyWindow(w);
        }
        Pump(50);
    }

    static WindowHandle H(HWND w) { return reinterpret_cast<WindowHandle>(w); }

    Win32Desktop desktop_;
    Win32Capture capture_;
    Win32Input input_;
    std::vector<HWND> windows_;
};

TEST_F(Win32Backend, ListsWindowsTopmostFirstWithUtf8TitlesAndGeometry) {
    const std::string title = "Hangman Pr\xC3\xBC" "fung \xE2\x9C\x93";  // "Prüfung ✓"
    HWND below = Make(title, 100, 120, 300, 200);
    HWND above = Make("above", 150, 150, 100, 100);
    const auto records = desktop_.TopLevelWindows();
    const auto at = [&](HWND w) {
        return std::find_if(records.begin(), records.end(),
                            [&](const WindowRecord& r) { return r.handle == H(w); });
    };
    ASSERT_NE(at(below), records.end());
    ASSERT_NE(at(above), records.end());
    EXPECT_LT(at(above) - records.begin(), at(below) - records.begin());
    const WindowRecord& r = *at(below);
    EXPECT_EQ(r.title, title);
    EXPECT_EQ(r.class_name, "TresmicTestWindow");
    EXPECT_TRUE(r.visible);
    EXPECT_FALSE(r.minimised);
    EXPECT_EQ(r.rect, (Rect{100, 120, 400, 320}));
    EXPECT_EQ(desktop_.Title(H(below)), title);
    EXPECT_EQ(desktop_.WindowFromPoint({120, 300}), H(below));
    EXPECT_EQ(desktop_.WindowFromPoint({160, 160}), H(above));
    EXPECT_EQ(desktop_.ParentWindow(H(below)), kNoWindow);
    // The state asked at once says the same as the separate questions.
    const auto expect_state = [&](HWND w, bool exists, bool minimised) {
        const WindowState state = desktop_.StateOf(H(w));
        EXPECT_EQ(state.exists, exists);
        EXPECT_EQ(state.visible, desktop_.IsVisible(H(w)));
        EXPECT_EQ(state.minimised, minimised);
        EXPECT_EQ(state.rect, desktop_.WindowRect(H(w)).value_or(Rect{0, 0, 0, 0}));
    };
    expect_state(below, true, false);
    EXPECT_EQ(desktop_.StateOf(H(below)).rect, (Rect{100, 120, 400, 320}));

    ShowWindow(below, SW_MINIMIZE);
    Pump(150);
    EXPECT_TRUE(desktop_.IsMinimised(H(below)));
    expect_state(below, true, true);
    EXPECT_FALSE(desktop_.StateOf(H(below)).Usable());
    EXPECT_TRUE(desktop_.ActivateWindow(H(below)));
    Pump(150);
    EXPECT_FALSE(desktop_.IsMinimised(H(below)));
    EXPECT_EQ(desktop_.ForegroundWindow(), H(below));
    expect_state(below, true, false);

    DestroyWindow(above);
    EXPECT_FALSE(desktop_.IsWindow(H(above)));
    EXPECT_EQ(desktop_.Title(H(above)), "");
    EXPECT_FALSE(desktop_.WindowRect(H(above)).has_value());
    expect_state(above, false, false);
}

TEST_F(Win32Backend, FindsDescendantsAndTheirTitles) {
    HWND top = Make("parent", 50, 50, 200, 100);
    // A window of our class: a static control is transparent to WindowFromPoint.
    HWND child = CreateWindowExW(0, kClass, WideFromUtf8("\xC3\x9Cn child").c_str(),
                                 WS_CHILD | WS_VISIBLE, 10, 10, 50, 20, top, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(child, nullptr);
    Pump(100);
    const auto titles = desktop_.DescendantTitles(H(top));
    ASSERT_EQ(titles.size(), 1u);
    EXPECT_EQ(titles[0].handle, H(child));
    EXPECT_EQ(titles[0].title, "\xC3\x9Cn child");
    EXPECT_EQ(desktop_.ParentWindow(H(child)), H(top));
    EXPECT_EQ(desktop_.WindowFromPoint({65, 65}), H(child));
}

TEST_F(Win32Backend, CapturesWhatTheWindowShowsAndBlackBeyondTheScreen) {
    const int vx = GetSystemMetrics(SM_XVIRTUALSCREEN);
    const int vy = GetSystemMetrics(SM_YVIRTUALSCREEN);
    HWND window = Make("capture", vx, vy, 80, 40);
    SetWindowPos(window, HWND_TOPMOST, vx, vy, 80, 40, SWP_SHOWWINDOW);
    Pump(200);

    const PixelBuffer whole = capture_.CaptureScreen({vx, vy, vx + 79, vy + 39});
    ASSERT_EQ(whole.width(), 80);
    ASSERT_EQ(whole.height(), 40);
    EXPECT_EQ(whole.pixel(0, 0), kRed);
    EXPECT_EQ(whole.pixel(39, 39), kRed);
    EXPECT_EQ(whole.pixel(40, 0), kBlue);
    EXPECT_EQ(whole.pixel(79, 39), kBlue);
    EXPECT_EQ(whole.pixel(10, 10), kGreen);
    EXPECT_EQ(whole.pixel(11, 10), kRed);

    // Five columns and three rows before the virtual screen come back black; the rest lines up.
    const PixelBuffer past = capture_.CaptureScreen({vx - 5, vy - 3, vx + 20, vy + 20});
    ASSERT_EQ(past.width(), 26);
    ASSERT_EQ(past.height(), 24);
    EXPECT_EQ(past.pixel(4, 10), 0u);
    EXPECT_EQ(past.pixel(15, 2), 0u);
    EXPECT_EQ(past.pixel(5, 3), kRed);
    EXPECT_EQ(past.pixel(15, 13), kGreen);

    // A smaller capture after a larger one reuses the section without stale rows.
    const PixelBuffer small = capture_.CaptureScreen({vx + 10, vy + 10, vx + 11, vy + 10});
    ASSERT_EQ(small.width(), 2);
    EXPECT_EQ(small.pixel(0, 0), kGreen);
    EXPECT_EQ(small.pixel(1, 0), kRed);

    const int vw = GetSystemMetrics(SM_CXVIRTUALSCREEN);
    const PixelBuffer off = capture_.CaptureScreen({vx + vw + 10, vy, vx + vw + 19, vy + 4});
    ASSERT_EQ(off.width(), 10);
    EXPECT_EQ(off.pixel(9, 4), 0u);
    EXPECT_TRUE(capture_.CaptureScreen({10, 10, 9, 20}).empty());
}

TEST_F(Win32Backend, ClicksLandOnTheExactPixel) {
    HWND window = Make("clicks", 200, 100, 400, 300);
    desktop_.ActivateWindow(H(window));
    Pump(100);
    const ScreenSize screen = input_.PrimaryScreenSize();
    ASSERT_GT(screen.width, 400);
    const Point targets[] = {{200, 100}, {201, 101}, {333, 257}, {599, 399}, {450, 123}};
    for (const Point& p : targets) {
        g_clicks.clear();
        input_.MovePointerNormalised(NormalisedPointerCoordinate(p.x, screen.width),
                                     NormalisedPointerCoordinate(p.y, screen.height));
        input_.ButtonDown(MouseButton::Left);
        input_.ButtonUp(MouseButton::Left);
        Pump(60);
        EXPECT_EQ(input_.last_injection_error(), 0u);
        EXPECT_EQ(input_.PointerPosition(), p);
        ASSERT_EQ(g_clicks.size(), 1u) << p.x << "," << p.y;
        EXPECT_EQ(g_clicks[0].x, p.x - 200);
        EXPECT_EQ(g_clicks[0].y, p.y - 100);
    }
    input_.SetPointerPosition({321, 222});
    EXPECT_EQ(input_.PointerPosition(), (Point{321, 222}));
}

// Wine shows one monitor; the layouts with others beside the primary one are checked as maths.
TEST(VirtualScreenTest, CaptureTakesThePartOfTheRectangleOnTheVirtualScreen) {
    // A 1280 x 1024 monitor left of a 1920 x 1080 primary one, a third above it.
    const VirtualScreen left_and_above{-1280, -900, 3200, 1980};
    const struct {
        Rect rect;
        ScreenSpan span;
    } cases[] = {
        {{-1300, -950, -1200, -850}, {-1280, -900, -1199, -849}},  // past the top-left corner
        {{-10, 100, 9, 119}, {-10, 100, 10, 120}},                 // across the monitors' seam
        {{1900, 1070, 1950, 1100}, {1900, 1070, 1920, 1080}},      // past the bottom-right
        {{-2000, 0, -1281, 10}, {-1280, 0, -1280, 11}},            // wholly left of every monitor
    };
    for (const auto& c : cases) {
        const ScreenSpan got = SpanOnVirtualScreen(c.rect, left_and_above);
        EXPECT_EQ(got.left, c.span.left) << c.rect.left;
        EXPECT_EQ(got.top, c.span.top) << c.rect.left;
        EXPECT_EQ(got.right, c.span.right) << c.rect.left;
        EXPECT_EQ(got.bottom, c.span.bottom) << c.rect.left;
    }
    EXPECT_TRUE(SpanOnVirtualScreen({-2000, 0, -1281, 10}, left_and_above).empty());
    EXPECT_FALSE(SpanOnVirtualScreen({-1281, 0, -1280, 0}, left_and_above).empty());
}

TEST(VirtualScreenTest, ClicksOnEveryMonitorNameTheirPixelOverTheVirtualScreen) {
    const struct {
        int primary_extent, origin, extent;
    } layouts[] = {
        {1920, -1280, 3200},  // a monitor left of the primary one
        {1080, -1024, 2104},  // one above it
        {1920, 0, 4480},      // one right of it
        {1024, -2560, 4864},  // two left of a small primary one, wider than it
    };
    for (const auto& l : layouts) {
        for (int pixel = l.origin; pixel < l.origin + l.extent; ++pixel) {
            const int normalised = NormalisedPointerCoordinate(pixel, l.primary_extent);
            const int v = VirtualDeskCoordinate(normalised, l.primary_extent, l.origin, l.extent);
            ASSERT_GE(v, 0);
            ASSERT_LE(v, kNormalisedPointerMax);
            // The pixel the system takes the coordinate for, by the clicks' own formula.
            EXPECT_EQ(NormalisedPointerCoordinate(pixel - l.origin, l.extent), v)
                << "pixel " << pixel << " of " << l.origin << " + " << l.extent;
        }
    }
    // The first and last pixels of the virtual screen are its coordinates' ends.
    EXPECT_EQ(VirtualDeskCoordinate(NormalisedPointerCoordinate(-1280, 1920), 1920, -1280, 3200),
              0);
    EXPECT_EQ(VirtualDeskCoordinate(NormalisedPointerCoordinate(1919, 1920), 1920, -1280, 3200),
              kNormalisedPointerMax);
}

// Under a two-head X server wine shows two monitors; under one, one. Either way the list is the
// system's: as many as it counts, together spanning its virtual screen, the primary one at the
// origin.
TEST(Win32MonitorsTest, ListsEveryMonitorOfTheVirtualScreen) {
    const MonitorList monitors = Win32Desktop().Monitors();
    for (const Monitor& m : monitors) {
        std::printf("monitor %d,%d %dx%d at %d dpi\n", m.rect.left, m.rect.top,
                    m.rect.right - m.rect.left, m.rect.bottom - m.rect.top, m.dpi);
    }
    ASSERT_EQ(static_cast<int>(monitors.size()), GetSystemMetrics(SM_CMONITORS));
    Rect bounds = monitors.front().rect;
    bool primary_seen = false;
    for (const Monitor& m : monitors) {
        EXPECT_GT(m.dpi, 0);
        bounds = {std::min(bounds.left, m.rect.left), std::min(bounds.top, m.rect.top),
                  std::max(bounds.right, m.rect.right), std::max(bounds.bottom, m.rect.bottom)};
        primary_seen = primary_seen ||
                       m.rect == Rect{0, 0, GetSystemMetrics(SM_CXSCREEN),
                                      GetSystemMetrics(SM_CYSCREEN)};
    }
    EXPECT_TRUE(primary_seen);
    EXPECT_EQ(bounds.left, GetSystemMetrics(SM_XVIRTUALSCREEN));
    EXPECT_EQ(bounds.top, GetSystemMetrics(SM_YVIRTUALSCREEN));
    EXPECT_EQ(bounds.right - bounds.left, GetSystemMetrics(SM_CXVIRTUALSCREEN));
    EXPECT_EQ(bounds.bottom - bounds.top, GetSystemMetrics(SM_CYVIRTUALSCREEN));
    if (monitors.size() > 1) {
        // A click on the last pixel of the monitor farthest from the origin lands there.
        const Monitor& farthest = *std::max_element(
            monitors.begin(), monitors.end(),
            [](const Monitor& a, const Monitor& b) { return a.rect.right < b.rect.right; });
        Win32Input input;
        const Point last{farthest.rect.right - 1, farthest.rect.bottom - 1};
        input.MovePointerNormalised(
            NormalisedPointerCoordinate(last.x, GetSystemMetrics(SM_CXSCREEN)),
            NormalisedPointerCoordinate(last.y, GetSystemMetrics(SM_CYSCREEN)));
        EXPECT_EQ(input.PointerPosition(), last);
    }
}

// Another program's resize of a window takes effect once the window's own thread handles it,
// and that thread handles it before any input queued meanwhile: a click sent while the game is
// busy would be hit-tested in the new layout. WindowCaughtUp waits for that thread to catch up,
// so that the size read after it is the one the click will meet.
TEST_F(Win32Backend, AResizeFromAnotherThreadIsSeenOnceTheWindowHasCaughtUp) {
    HANDLE created = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HWND window = nullptr;
    DWORD owner_id = 0;
    constexpr UINT kBusy = WM_APP + 1;
    // The game's thread: its window, and a loop that becomes busy (handles nothing) on kBusy
    // until released.
    std::thread owner([&] {
        window = CreateWindowExW(0, kClass, L"busy game", WS_POPUP | WS_VISIBLE, 40, 50, 400, 300,
                                 nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        owner_id = GetCurrentThreadId();
        MSG msg;
        PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);  // the thread's queue, before anyone posts
        SetEvent(created);
        while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
            if (msg.message == kBusy) {
                WaitForSingleObject(release, 10000);
                continue;
            }
            DispatchMessageW(&msg);
        }
        DestroyWindow(window);
    });
    ASSERT_EQ(WaitForSingleObject(created, 10000), WAIT_OBJECT_0);
    ASSERT_NE(window, nullptr);
    const WindowHandle h = H(window);
    EXPECT_TRUE(desktop_.WindowCaughtUp(h, 2000));

    ASSERT_TRUE(PostThreadMessageW(owner_id, kBusy, 0, 0));
    // Another program asks for the resize; the call returns once the owner has carried it out.
    std::atomic<bool> asking{false};
    std::thread resizer([&] {
        asking = true;
        SetWindowPos(window, nullptr, 0, 0, 300, 260, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    });
    while (!asking) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(desktop_.WindowCaughtUp(h, 50));
    ASSERT_TRUE(desktop_.WindowRect(h));
    EXPECT_EQ(desktop_.WindowRect(h)->right - desktop_.WindowRect(h)->left, 400);

    SetEvent(release);
    EXPECT_TRUE(desktop_.WindowCaughtUp(h, 5000));
    const std::optional<Rect> after = desktop_.WindowRect(h);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->right - after->left, 300);
    EXPECT_EQ(after->bottom - after->top, 260);
    EXPECT_EQ(after->left, 40);

    resizer.join();
    PostThreadMessageW(owner_id, WM_QUIT, 0, 0);
    owner.join();
    CloseHandle(created);
    CloseHandle(release);
}

TEST(Win32LoopTest, TimersFireFromThePumpUntilKilled) {
    Win32Loop loop;
    ASSERT_TRUE(loop.ok());
    std::vector<int> fired;
    loop.SetHandler([&](int id) { fired.push_back(id); });
    loop.Arm(7, 15);
    const auto until = [&](auto done, int ms) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (!done() && std::chrono::steady_clock::now() < end) {
            loop.PumpMessages();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    };
    until([&] { return fired.size() >= 2; }, 2000);
    ASSERT_GE(fired.size(), 2u);
    EXPECT_EQ(fired[0], 7);
    loop.Kill(7);
    loop.PumpMessages();
    const size_t after_kill = fired.size();
    until([] { return false; }, 100);
    EXPECT_EQ(fired.size(), after_kill);
}

}  // namespace
}  // namespace tresmic::win32
