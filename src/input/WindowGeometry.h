#pragma once
// The geometry of top-level windows, as the clicks need it.
#include <optional>

#include "platform/Window.h"
#include "vision/PixelBuffer.h"

namespace tresmic {

class WindowGeometry {
  public:
    virtual ~WindowGeometry() = default;

    // The window's outer rectangle in screen coordinates, right and bottom one past its last
    // column and row; none for a window that no longer exists.
    virtual std::optional<Rect> WindowRect(WindowHandle window) const = 0;
};

}  // namespace tresmic
