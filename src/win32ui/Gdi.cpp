/*
 * Gives the window its GDI building blocks: bitmap resources, sizes, drawing with white left out,
 * and copying part of a bitmap. PixelsOfBitmap and BitmapOfPixels carry a bitmap out to a
 * PixelBuffer and back, which lets ScaledBitmap run it through ScaleBitmapToDpi. BufferedPaint
 * brackets BeginPaint and EndPaint. It is made in WM_PAINT, drawn into through dc(), and copied to
 * the window when destroyed.
 */
#include "win32ui/Gdi.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "app/DpiScale.h"

namespace tresmic::win32ui {

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

// A 32-bit picture of w x h pixels, rows top-down as in a PixelBuffer.
BITMAPINFO TopDown32(int w, int h) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = w;
    // A negative height makes the rows top-down, so row 0 is the top row, as in a PixelBuffer.
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

}  // namespace

HBITMAP LoadBitmapResource(int id) {
    return static_cast<HBITMAP>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id),
                                           IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
}

SIZE BitmapSize(HBITMAP bitmap) {
    BITMAP info{};
    if (bitmap == nullptr || GetObjectW(bitmap, sizeof info, &info) == 0) {
        return {0, 0};
    }
    return {info.bmWidth, info.bmHeight};
}

void DrawTransparent(HDC dc, HBITMAP bitmap, int x, int y) {
    const SIZE size = BitmapSize(bitmap);
    if (size.cx <= 0 || size.cy <= 0) {
        return;
    }
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(source, bitmap);
    // Pure white source pixels are not copied; everything else is.
    TransparentBlt(dc, x, y, size.cx, size.cy, source, 0, 0, size.cx, size.cy, kWhite);
    SelectObject(source, old);
    DeleteDC(source);
}

PixelBuffer PixelsOfBitmap(HBITMAP bitmap) {
    const SIZE size = BitmapSize(bitmap);
    if (size.cx <= 0 || size.cy <= 0) {
        return {};
    }
    BITMAPINFO info = TopDown32(size.cx, size.cy);
    // 32-bit rows are already DWORD-aligned, so four bytes per pixel needs no row padding.
    std::vector<uint8_t> bits(static_cast<size_t>(size.cx) * static_cast<size_t>(size.cy) * 4);
    HDC screen = GetDC(nullptr);
    const int rows = GetDIBits(screen, bitmap, 0, static_cast<UINT>(size.cy), bits.data(), &info,
                               DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    // Any row count other than the full height counts as failure and gives an empty buffer.
    if (rows != size.cy) {
        return {};
    }
    PixelBuffer pixels(size.cx, size.cy);
    for (int row = 0; row < size.cy; ++row) {
        uint8_t* out = pixels.scanline(row);
        const uint8_t* in = bits.data() + static_cast<size_t>(row) * static_cast<size_t>(size.cx) * 4;
        for (int col = 0; col < size.cx; ++col) {
            // Three of the four bytes of each pixel are kept, in the DIB's blue-green-red order;
            // the fourth is dropped.
            std::copy_n(in + col * 4, 3, out + col * 3);
        }
    }
    return pixels;
}

HBITMAP ScaledBitmap(HBITMAP source, int dpi) {
    // A null source gives empty pixels and so, per BitmapOfPixels, a null bitmap.
    return BitmapOfPixels(ScaleBitmapToDpi(PixelsOfBitmap(source), dpi));
}

void DrawTransparent(HDC dc, const PixelBuffer& pixels, int x, int y) {
    HBITMAP bitmap = BitmapOfPixels(pixels);
    if (bitmap == nullptr) {
        return;
    }
    DrawTransparent(dc, bitmap, x, y);
    // The bitmap is temporary: made for this one draw and deleted after it.
    DeleteObject(bitmap);
}

void DrawPart(HDC dc, HBITMAP bitmap, const RECT& dest, int src_x, int src_y) {
    const SIZE size = BitmapSize(bitmap);
    // Clipped to both the destination and the bitmap. With a 100-pixel-wide bitmap, src_x 80 and a
    // 50-pixel destination, 20 columns are copied.
    const int w = std::min<int>(dest.right - dest.left, size.cx - src_x);
    const int h = std::min<int>(dest.bottom - dest.top, size.cy - src_y);
    if (w <= 0 || h <= 0) {
        return;
    }
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(source, bitmap);
    BitBlt(dc, dest.left, dest.top, w, h, source, src_x, src_y, SRCCOPY);
    SelectObject(source, old);
    DeleteDC(source);
}

std::wstring WideOfBytes(std::string_view bytes) {
    std::wstring text;
    text.reserve(bytes.size());
    for (const char c : bytes) {
        // Going through unsigned char keeps bytes 128 to 255 as U+0080 to U+00FF. A plain char
        // cast would sign-extend them.
        text.push_back(static_cast<wchar_t>(static_cast<unsigned char>(c)));
    }
    return text;
}

BufferedPaint::BufferedPaint(HWND window) : window_(window) {
    target_ = BeginPaint(window, &paint_);
    GetClientRect(window, &client_);
    memory_ = CreateCompatibleDC(target_);
    // At least 1 x 1, so a window with an empty client still gets a bitmap to draw into.
    bitmap_ = CreateCompatibleBitmap(target_, std::max<int>(1, client_.right),
                                     std::max<int>(1, client_.bottom));
    old_ = SelectObject(memory_, bitmap_);
}

BufferedPaint::~BufferedPaint() {
    // The whole client reaches the window in one copy. The old object is selected back first, so
    // the bitmap is no longer selected when it is deleted.
    BitBlt(target_, 0, 0, client_.right, client_.bottom, memory_, 0, 0, SRCCOPY);
    SelectObject(memory_, old_);
    DeleteObject(bitmap_);
    DeleteDC(memory_);
    EndPaint(window_, &paint_);
}

}  // namespace tresmic::win32ui
