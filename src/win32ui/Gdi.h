#pragma once
// GDI helpers of the window: the program's bitmaps from the resources, drawing with white as the
// transparent colour, and the list's single-byte words as UTF-16.
#include <windows.h>

#include <string>
#include <string_view>

#include "base/PixelBuffer.h"
#include "win32ui/DialogHost.h"  // WindowDpi, BitmapOfPixels

namespace tresmic::win32ui {

// A bitmap resource of the executable as a DIB section; null when it is missing.
HBITMAP LoadBitmapResource(int id);
// The size of a bitmap, (0, 0) for null.
SIZE BitmapSize(HBITMAP bitmap);
// Copies bitmap to (x, y), its white pixels left out.
void DrawTransparent(HDC dc, HBITMAP bitmap, int x, int y);
// Copies the pixels to (x, y), white left out.
void DrawTransparent(HDC dc, const PixelBuffer& pixels, int x, int y);
// The pixels of a bitmap; empty for null.
PixelBuffer PixelsOfBitmap(HBITMAP bitmap);
// A bitmap drawn for 96 dpi made for dpi (ScaleBitmapToDpi); a new bitmap the caller owns, null
// when source is.
HBITMAP ScaledBitmap(HBITMAP source, int dpi);
// Copies the part of bitmap at (src_x, src_y) over the whole of dest (clipped to the bitmap).
void DrawPart(HDC dc, HBITMAP bitmap, const RECT& dest, int src_x, int src_y);

// Words are single bytes per letter: each byte is one character.
std::wstring WideOfBytes(std::string_view bytes);

// A memory DC over a window's paint: the paint goes to a bitmap and reaches the screen in one
// copy, so that nothing flickers.
class BufferedPaint {
  public:
    explicit BufferedPaint(HWND window);
    ~BufferedPaint();
    BufferedPaint(const BufferedPaint&) = delete;
    BufferedPaint& operator=(const BufferedPaint&) = delete;

    HDC dc() const { return memory_; }
    const RECT& client() const { return client_; }

  private:
    HWND window_;
    PAINTSTRUCT paint_{};
    HDC target_ = nullptr;
    HDC memory_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ old_ = nullptr;
    RECT client_{};
};

}  // namespace tresmic::win32ui
