#pragma once
// The main window's command buttons, as the play controller sees them.
#include "base/PixelBuffer.h"

namespace tresmic {

// What "AutoPlay" and the two hint buttons look like: running, "AutoPlay" shows its Stop faces and
// neither hint can be asked for; stopped, Play Hint is on and Show Hint only while the window is
// expanded (collapsed, there is no board to show a hint on).
struct AutoPlayLook {
    bool running_faces = false;
    bool play_hint_enabled = true;
    bool show_hint_enabled = true;
};

constexpr AutoPlayLook LookOfAutoPlay(bool running, bool expanded) {
    return running ? AutoPlayLook{true, false, false} : AutoPlayLook{false, true, expanded};
}

class ButtonStates {
  public:
    virtual ~ButtonStates() = default;

    // Gives "AutoPlay" its running or stopped faces and enables or disables the hint buttons.
    virtual void ShowAutoPlayState(bool running) = 0;
    // Whether the window under the screen point is the "AutoPlay" button.
    virtual bool IsAutoPlayButtonAt(Point screen_point) const = 0;
};

}  // namespace tresmic
