#pragma once
// The screen that pixels are read from, seen from below the platform layer: the snapshot and the
// desktop window's captures go through it, and the platform layer installs the platform's own.
#include <optional>

#include "base/PixelBuffer.h"
#include "base/WindowHandle.h"

namespace tresmic {

class ScreenSource {
  public:
    virtual ~ScreenSource() = default;
    virtual WindowHandle DesktopWindow() const = 0;
    virtual std::optional<Rect> WindowRect(WindowHandle window) const = 0;
    virtual PixelBuffer CaptureScreen(const Rect& screen_rect) const = 0;
};

// The source must outlive its use; nullptr goes back to no screen, where no window is known and a
// snapshot fails, as on a desktop with no windows.
void SetScreenSource(const ScreenSource* source);
const ScreenSource* InstalledScreenSource();

}  // namespace tresmic
