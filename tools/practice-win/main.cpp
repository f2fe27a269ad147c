// practice-win.exe: the practice game in a Win32 window, for end-to-end runs under wine, where
// a Windows program sees and clicks only Windows windows. A top-level window of the browser
// class the finder looks for, the page's background and title, the canvas placed as the page
// places it.
//   practice-win.exe [--seed N] [--words W,W] [--guessed LETTERS] [--screen NAME] [--column 1]
//                    [--over 0|1|2|yellow] [--hover 1] [--position X,Y] [--size W,H]
//   practice-win.exe --control move X,Y | size W,H | minimise | restore | close | info
// The second form acts on the running game's window from the Windows side, for the tests'
// faults: an X tool moving a wine window would leave wine's idea of it behind.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <iterator>
#include <string>
#include <vector>

#include "PracticeGame.h"
#include "PracticeLayout.h"
#include "PracticeSprites.h"
#include "PracticeWords.h"
#include "platform/win32/Win32Text.h"

namespace {

using namespace tresmic;
using namespace tresmic::practice;

constexpr int kCanvasTop = 12;  // as game.js places the canvas
const Colour kPageBackground = MakeColour(0x12, 0x24, 0x5c);

struct App {
    PracticeSprites sprites;
    PracticeGame* game = nullptr;
    HWND window = nullptr;
    std::vector<std::uint8_t> frame;  // 32-bit client pixels, top-down
    int frame_width = 0;
    int frame_height = 0;
    bool tracking_leave = false;
};
App g_app;

int CanvasLeft(HWND window) {
    RECT client;
    GetClientRect(window, &client);
    return std::max(0, (static_cast<int>(client.right) - kCanvasWidth) / 2);
}

void Render(HWND window) {
    RECT client;
    GetClientRect(window, &client);
    const int w = std::max(1, static_cast<int>(client.right));
    const int h = std::max(1, static_cast<int>(client.bottom));
    const PixelBuffer canvas = ComposeScreen(g_app.sprites, g_app.game->state());
    PixelBuffer page(w, h);
    page.fill(kPageBackground);
    Blit(page, canvas, CanvasLeft(window), kCanvasTop);
    g_app.frame.assign(static_cast<size_t>(w) * h * 4, 0);
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* src = page.scanline(y);
        std::uint8_t* dst = g_app.frame.data() + static_cast<size_t>(y) * w * 4;
        for (int x = 0; x < w; ++x) {
            dst[4 * x] = src[3 * x];
            dst[4 * x + 1] = src[3 * x + 1];
            dst[4 * x + 2] = src[3 * x + 2];
        }
    }
    g_app.frame_width = w;
    g_app.frame_height = h;
}

void Changed(HWND window) {
    Render(window);
    InvalidateRect(window, nullptr, FALSE);
    // Painted now, before the next message: a reader that looks right after its click must
    // see the new screen, as it does in the browser.
    UpdateWindow(window);
    GdiFlush();
    SetWindowTextW(window, win32::WideFromUtf8(g_app.game->Title()).c_str());
}

void Paint(HWND window) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = g_app.frame_width;
    info.bmiHeader.biHeight = -g_app.frame_height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    SetDIBitsToDevice(dc, 0, 0, static_cast<DWORD>(g_app.frame_width),
                      static_cast<DWORD>(g_app.frame_height), 0, 0, 0,
                      static_cast<UINT>(g_app.frame_height), g_app.frame.data(), &info,
                      DIB_RGB_COLORS);
    EndPaint(window, &ps);
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    const int x = static_cast<short>(LOWORD(lparam)) - (window ? CanvasLeft(window) : 0);
    const int y = static_cast<short>(HIWORD(lparam)) - kCanvasTop;
    switch (message) {
        case WM_PAINT:
            Paint(window);
            return 0;
        case WM_ERASEBKGND:
            return 1;
        case WM_SIZE:
            if (g_app.game != nullptr) {
                Render(window);
                InvalidateRect(window, nullptr, FALSE);
            }
            return 0;
        case WM_LBUTTONDOWN: {
            const int stray = g_app.game->stray();
            const Screen screen = g_app.game->state().screen;
            g_app.game->Press(x, y);
            // For the end-to-end logs: every press, and whether anything took it.
            std::fprintf(stderr, "%llu press at canvas (%d, %d) on screen %d -> %d%s\n",
                         static_cast<unsigned long long>(GetTickCount64()), x, y,
                         static_cast<int>(screen), static_cast<int>(g_app.game->state().screen),
                         g_app.game->stray() != stray ? " stray" : "");
            std::fflush(stderr);
            Changed(window);
            return 0;
        }
        case WM_MOUSEMOVE:
            if (!g_app.tracking_leave) {
                TRACKMOUSEEVENT track = {sizeof(TRACKMOUSEEVENT), TME_LEAVE, window, 0};
                g_app.tracking_leave = TrackMouseEvent(&track) != FALSE;
            }
            if (g_app.game->Move(x, y)) {
                Changed(window);
            }
            return 0;
        case WM_MOUSELEAVE:
            g_app.tracking_leave = false;
            if (g_app.game->Leave()) {
                Changed(window);
            }
            return 0;
        case WM_KEYDOWN:
            // Ctrl+0 resets a browser's zoom; this window never zooms, so it is taken and done.
            if (wparam == '0' && (GetKeyState(VK_CONTROL) & 0x8000) != 0) {
                return 0;
            }
            break;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            break;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

bool Pair(const std::string& text, int& a, int& b) {
    return std::sscanf(text.c_str(), "%d,%d", &a, &b) == 2;
}

int Usage(const std::string& why) {
    std::fprintf(stderr, "practice-win: %s\n", why.c_str());
    std::fprintf(stderr,
                 "usage: practice-win [--seed N] [--words W,W] [--guessed LETTERS] "
                 "[--screen NAME] [--column 1] [--over 0|1|2|yellow] [--hover 1] "
                 "[--position X,Y] [--size W,H]\n");
    return 2;
}

int Control(int argc, char** argv) {
    HWND window = nullptr;
    // The game's window: our class and the page's title.
    while ((window = FindWindowExW(nullptr, window, L"Chrome_WidgetWin_1", nullptr)) != nullptr) {
        wchar_t title[64] = {};
        GetWindowTextW(window, title, 64);
        static constexpr wchar_t kTitleStart[] = L"Hangman Practice - games";
        if (std::wcsncmp(title, kTitleStart, std::size(kTitleStart) - 1) == 0) {
            break;
        }
    }
    if (window == nullptr) {
        std::fprintf(stderr, "practice-win: no game window to control\n");
        return 1;
    }
    const std::string what = argc > 2 ? argv[2] : "";
    int a = 0;
    int b = 0;
    if (what == "move" && argc > 3 && Pair(argv[3], a, b)) {
        SetWindowPos(window, nullptr, a, b, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    } else if (what == "size" && argc > 3 && Pair(argv[3], a, b)) {
        SetWindowPos(window, nullptr, 0, 0, a, b, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    } else if (what == "minimise") {
        // As the window's own minimise command: wine carries it out for a frameless window
        // in the window's own thread only.
        PostMessageW(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    } else if (what == "restore") {
        PostMessageW(window, WM_SYSCOMMAND, SC_RESTORE, 0);
    } else if (what == "close") {
        PostMessageW(window, WM_CLOSE, 0, 0);
    } else if (what == "info") {
        // The window as Win32 sees it, which need not be what the X server shows: tests place
        // their crops and clicks by it and log it when the two disagree.
        RECT r;
        GetWindowRect(window, &r);
        RECT client;
        GetClientRect(window, &client);
        POINT canvas{CanvasLeft(window), kCanvasTop};
        ClientToScreen(window, &canvas);
        std::printf("window %ld,%ld,%ld,%ld client %ldx%ld canvas %ld,%ld screen %dx%d visible %d "
                    "minimised %d\n",
                    r.left, r.top, r.right, r.bottom, client.right, client.bottom, canvas.x,
                    canvas.y, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                    IsWindowVisible(window) ? 1 : 0, IsIconic(window) ? 1 : 0);
        std::fflush(stdout);
    } else {
        return Usage("--control takes move X,Y, size W,H, minimise, restore, close or info");
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "--control") {
        return Control(argc, argv);
    }
    GameOptions options;
    int left = 0;
    int top = 0;
    int width = 1024;
    int height = 768;
    for (int i = 1; i < argc; ++i) {
        std::string name = argv[i];
        std::string value;
        if (const size_t eq = name.find('='); eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
        } else if (i + 1 < argc) {
            value = argv[++i];
        } else {
            return Usage(name + " needs a value");
        }
        if (name == "--seed") {
            options.seed = ParseSeed(value);
            if (!options.seed) {
                return Usage("--seed must be 1 to 15 digits");
            }
        } else if (name == "--words") {
            options.words = value;
        } else if (name == "--guessed") {
            options.guessed = value;
        } else if (name == "--screen") {
            options.screen = value;
        } else if (name == "--column") {
            options.column = value == "1";
        } else if (name == "--over") {
            options.over = value;
        } else if (name == "--hover") {
            options.hover = value == "1";
        } else if (name == "--position") {
            if (!Pair(value, left, top)) {
                return Usage("--position takes X,Y");
            }
        } else if (name == "--size") {
            if (!Pair(value, width, height) || width < kCanvasWidth || height < kCanvasHeight) {
                return Usage("--size takes W,H of at least the canvas, 760,480");
            }
        } else {
            return Usage("unknown option " + name);
        }
    }

    g_app.sprites = DrawSprites();
    PracticeGame game(options, static_cast<std::uint32_t>(GetTickCount64() % 4294967296ULL),
                      PracticeWords());
    g_app.game = &game;

    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &WindowProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.lpszClassName = L"Chrome_WidgetWin_1";  // the class Chromium's windows have
    if (RegisterClassExW(&wc) == 0) {
        std::fprintf(stderr, "practice-win: cannot register the window class\n");
        return 1;
    }
    // WS_POPUP: no frame, so the window's rectangle is its client area.
    HWND window = CreateWindowExW(0, wc.lpszClassName, win32::WideFromUtf8(game.Title()).c_str(),
                                  WS_POPUP | WS_MINIMIZEBOX | WS_SYSMENU, left, top, width, height,
                                  nullptr, nullptr, instance, nullptr);
    if (window == nullptr) {
        std::fprintf(stderr, "practice-win: cannot create the window\n");
        return 1;
    }
    g_app.window = window;
    Render(window);
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    SetForegroundWindow(window);

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
