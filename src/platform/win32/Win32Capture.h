#pragma once
// Screen reads through GDI: BitBlt from the screen's device context into a DIB section that is
// kept and grown between captures. Coordinates are virtual-screen ones, so monitors left of or
// above the primary one have negative coordinates.
#include "platform/Capture.h"
#include "platform/win32/VirtualScreen.h"

namespace tresmic::win32 {

// The virtual screen as the system reports it now.
VirtualScreen TheVirtualScreen();

class Win32Capture final : public Capture {
  public:
    Win32Capture() = default;
    ~Win32Capture() override;
    Win32Capture(const Win32Capture&) = delete;
    Win32Capture& operator=(const Win32Capture&) = delete;

    // The part of the rectangle on the virtual screen is read; the rest stays black.
    PixelBuffer CaptureScreen(const Rect& screen_rect) override;

  private:
    bool EnsureSection(int width, int height);
    void Release();

    void* memory_dc_ = nullptr;  // HDC
    void* section_ = nullptr;    // HBITMAP
    void* old_bitmap_ = nullptr;
    void* bits_ = nullptr;
    int section_width_ = 0;
    int section_height_ = 0;
};

}  // namespace tresmic::win32
