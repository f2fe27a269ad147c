#pragma once
// A scripted desktop for tests and simulation: top-level windows with pixel images, stacked in
// Z order over a plain background, and a screen composed from them.
#include <vector>

#include "platform/Capture.h"
#include "platform/Desktop.h"

namespace tresmic {

class FakeDesktop final : public Desktop, public Capture {
  public:
    // The handle of the window that stands for the whole screen.
    static constexpr WindowHandle kDesktopHandle = 0x10;

    // A screen of screen_width x screen_height pixels showing background and no window.
    FakeDesktop(int screen_width, int screen_height, Colour background = 0x000000);

    // Opens a window on top of all others, its outer rectangle at (left, top) in screen
    // coordinates and of the image's size; returns its new handle.
    WindowHandle AddWindow(int left, int top, PixelBuffer image);
    // Moves a window's top-left corner to (left, top); false for an unknown window.
    bool MoveWindow(WindowHandle window, int left, int top);
    // Replaces a window's picture; its rectangle takes the new image's size. False if unknown.
    bool SetWindowImage(WindowHandle window, PixelBuffer image);
    // Puts a window on top of all others; false for an unknown window.
    bool RaiseWindow(WindowHandle window);
    // Removes a window; false for an unknown window.
    bool CloseWindow(WindowHandle window);
    // The open windows, topmost first.
    std::vector<WindowHandle> WindowsInZOrder() const;

    void SetBackground(Colour background) { background_ = background; }
    int screen_width() const { return screen_width_; }
    int screen_height() const { return screen_height_; }
    // How many times the screen has been read, to check that a pass reads it only once.
    int screen_reads() const { return screen_reads_; }

    WindowHandle DesktopWindow() const override { return kDesktopHandle; }
    std::optional<Rect> WindowRect(WindowHandle window) const override;
    PixelBuffer CaptureScreen(const Rect& screen_rect) override;

  private:
    struct FakeWindow {
        WindowHandle handle = kNoWindow;
        int left = 0;
        int top = 0;
        PixelBuffer image;
    };
    FakeWindow* Find(WindowHandle window);
    const FakeWindow* Find(WindowHandle window) const;

    int screen_width_;
    int screen_height_;
    Colour background_;
    std::vector<FakeWindow> windows_;  // topmost first
    WindowHandle next_handle_ = 0x100;
    int screen_reads_ = 0;
};

}  // namespace tresmic
