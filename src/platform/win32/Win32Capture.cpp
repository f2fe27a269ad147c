#include "platform/win32/Win32Capture.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <algorithm>
#include <cstdint>

namespace tresmic::win32 {

Win32Capture::~Win32Capture() {
    Release();
}

void Win32Capture::Release() {
    if (memory_dc_ != nullptr) {
        SelectObject(static_cast<HDC>(memory_dc_), static_cast<HGDIOBJ>(old_bitmap_));
        DeleteDC(static_cast<HDC>(memory_dc_));
    }
    if (section_ != nullptr) {
        DeleteObject(static_cast<HGDIOBJ>(section_));
    }
    memory_dc_ = section_ = old_bitmap_ = bits_ = nullptr;
    section_width_ = section_height_ = 0;
}

bool Win32Capture::EnsureSection(int width, int height) {
    if (section_ != nullptr && width <= section_width_ && height <= section_height_) {
        return true;
    }
    const int w = std::max(width, section_width_);
    const int h = std::max(height, section_height_);
    Release();
    HDC screen = GetDC(nullptr);
    if (screen == nullptr) {
        return false;
    }
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h;  // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP section = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC memory = CreateCompatibleDC(screen);
    ReleaseDC(nullptr, screen);
    if (section == nullptr || memory == nullptr || bits == nullptr) {
        if (section != nullptr) {
            DeleteObject(section);
        }
        if (memory != nullptr) {
            DeleteDC(memory);
        }
        return false;
    }
    old_bitmap_ = SelectObject(memory, section);
    memory_dc_ = memory;
    section_ = section;
    bits_ = bits;
    section_width_ = w;
    section_height_ = h;
    return true;
}

VirtualScreen TheVirtualScreen() {
    return {GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
            GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

PixelBuffer Win32Capture::CaptureScreen(const Rect& r) {
    if (r.right < r.left || r.bottom < r.top) {
        return {};
    }
    PixelBuffer out(r.right - r.left + 1, r.bottom - r.top + 1);
    const ScreenSpan span = SpanOnVirtualScreen(r, TheVirtualScreen());
    if (span.empty()) {
        return out;
    }
    const int left = span.left;
    const int top = span.top;
    const int w = span.right - span.left;
    const int h = span.bottom - span.top;
    if (!EnsureSection(w, h)) {
        return out;
    }
    HDC screen = GetDC(nullptr);
    if (screen == nullptr) {
        return out;
    }
    const BOOL copied =
        BitBlt(static_cast<HDC>(memory_dc_), 0, 0, w, h, screen, left, top, SRCCOPY | CAPTUREBLT);
    ReleaseDC(nullptr, screen);
    if (!copied) {
        return out;
    }
    GdiFlush();  // the section's bits are read directly
    const auto* bits = static_cast<const std::uint8_t*>(bits_);
    const size_t section_stride = static_cast<size_t>(section_width_) * 4;
    const int dx = left - r.left;
    const int dy = top - r.top;
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* src = bits + section_stride * static_cast<size_t>(y);
        std::uint8_t* dst = out.scanline(y + dy) + static_cast<size_t>(dx) * 3;
        for (int x = 0; x < w; ++x) {
            dst[3 * x] = src[4 * x];
            dst[3 * x + 1] = src[4 * x + 1];
            dst[3 * x + 2] = src[4 * x + 2];
        }
    }
    return out;
}

}  // namespace tresmic::win32
