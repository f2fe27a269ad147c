#pragma once
// The top-level windows of the platform's desktop.
#include <optional>

#include "platform/Window.h"
#include "vision/PixelBuffer.h"

namespace tresmic {

class Desktop {
  public:
    virtual ~Desktop() = default;

    // The window that stands for the whole screen; its rectangle is the screen's.
    virtual WindowHandle DesktopWindow() const = 0;
    // The window's outer rectangle (frame and caption included) in screen coordinates, with
    // right and bottom one past its last column and row; none for a window that does not exist.
    virtual std::optional<Rect> WindowRect(WindowHandle window) const = 0;
};

}  // namespace tresmic
