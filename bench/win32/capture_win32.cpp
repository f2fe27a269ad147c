// Screen reads under Win32 (run under wine on a virtual display with practice-win.exe showing
// the game): the backend's capture (BitBlt into a kept DIB section) against the textbook
// capture that makes a compatible bitmap and reads it with GetDIBits every time, and one
// located monitoring pass of the game screen reader on the Win32 desktop.
//   bench_win32_capture [ROUNDS]
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "platform/SystemClock.h"
#include "platform/win32/Win32Capture.h"
#include "platform/win32/Win32Desktop.h"
#include "platform/win32/Win32Input.h"
#include "screen/GameScreen.h"

namespace {

using namespace tresmic;

// Milliseconds per call, the median of rounds.
double MedianMs(int rounds, const std::function<void()>& call) {
    call();  // warm-up
    std::vector<double> ms;
    for (int i = 0; i < rounds; ++i) {
        const auto start = std::chrono::steady_clock::now();
        call();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

// The common way: a new bitmap per capture, read back through GetDIBits.
PixelBuffer TextbookCapture(const Rect& r) {
    const int w = r.right - r.left + 1;
    const int h = r.bottom - r.top + 1;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, w, h);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
    SelectObject(memory, old);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    const int stride = (w * 3 + 3) & ~3;
    std::vector<std::uint8_t> bits(static_cast<size_t>(stride) * h);
    GetDIBits(memory, bitmap, 0, static_cast<UINT>(h), bits.data(), &info, DIB_RGB_COLORS);
    PixelBuffer out(w, h);
    for (int y = 0; y < h; ++y) {
        std::copy_n(bits.data() + static_cast<size_t>(stride) * y, out.stride(), out.scanline(y));
    }
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 40;
    win32::Win32Desktop desktop;
    win32::Win32Capture capture;
    win32::Win32Input input;
    const Rect full{0, 0, 1279, 1023};
    const double ours = MedianMs(rounds, [&] { capture.CaptureScreen(full); });
    const double textbook = MedianMs(rounds, [&] { TextbookCapture(full); });
    std::printf("win32 capture 1280x1024, kept DIB section: %.2f ms\n", ours);
    std::printf("win32 capture 1280x1024, new bitmap + GetDIBits: %.2f ms (ratio %.2f)\n",
                textbook, textbook / ours);

    SetPlatform({&desktop, &capture});
    SystemClock clock;
    GameScreen screen(desktop, input, clock);
    for (int i = 0; i < 7 && !screen.IsGameLocated(); ++i) {
        screen.LocateGameArea();
    }
    if (!screen.IsGameLocated()) {
        std::fprintf(stderr, "bench_win32_capture: no game located (is practice-win.exe showing?)\n");
        return 1;
    }
    const double pass = MedianMs(rounds, [&] {
        screen.LocateGameArea();
        screen.ReadBoard();
    });
    std::printf("win32 located monitoring pass (LocateGameArea + ReadBoard): %.2f ms "
                "(%.1f captures' worth)\n", pass, pass / ours);
    SetPlatform({});
    return 0;
}
