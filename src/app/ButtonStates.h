#pragma once
// The main window's command buttons, as the play controller sees them.
#include "base/PixelBuffer.h"

namespace tresmic {

class ButtonStates {
  public:
    virtual ~ButtonStates() = default;

    // Gives "AutoPlay" its running or stopped faces and enables or disables the hint buttons.
    virtual void ShowAutoPlayState(bool running) = 0;
    // Whether the window under the screen point is the "AutoPlay" button.
    virtual bool IsAutoPlayButtonAt(Point screen_point) const = 0;
};

}  // namespace tresmic
