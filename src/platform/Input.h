#pragma once
// Synthesised pointer and keyboard input, and the state of the physical mouse.
#include <cstdint>

#include "base/PixelBuffer.h"

namespace tresmic {

// A mouse button; as a click argument it is logical (Left = the primary button), as an Input
// argument it is the physical button.
enum class MouseButton : int { Left = 0, Right = 1, Middle = 2 };

// The full scale of a normalised pointer coordinate: 0 is the first pixel, 65535 the last.
constexpr int kNormalisedPointerMax = 65535;

struct ScreenSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const ScreenSize&, const ScreenSize&) = default;
};

class Input {
  public:
    virtual ~Input() = default;

    // Moves the pointer absolutely; x and y run 0 ... 65535 across the primary screen.
    virtual void MovePointerNormalised(int x, int y) = 0;
    // Injects a press of the physical button at the pointer's position.
    virtual void ButtonDown(MouseButton button) = 0;
    // Injects a release of the physical button at the pointer's position.
    virtual void ButtonUp(MouseButton button) = 0;
    // Injects a key press; keys are numbered as Windows virtual keys (0x11 Ctrl, 0x30 '0').
    virtual void KeyDown(int virtual_key) = 0;
    // Injects a key release.
    virtual void KeyUp(int virtual_key) = 0;
    // The pointer position in screen pixels.
    virtual Point PointerPosition() const = 0;
    // Puts the pointer on a screen pixel at once.
    virtual void SetPointerPosition(Point screen_point) = 0;
    // Whether the physical button is held down right now.
    virtual bool IsButtonHeld(MouseButton button) const = 0;
    // Whether the user swapped the primary and secondary buttons.
    virtual bool ButtonsSwapped() const = 0;
    // The primary screen's size in pixels.
    virtual ScreenSize PrimaryScreenSize() const = 0;
    // Whether the system refused an injected event since the last call, and forgets it. Windows
    // refuses input meant for a window of a higher integrity level (one run as administrator);
    // systems that never refuse report false.
    virtual bool TakeInjectionRefusal() { return false; }
};

// True while the user holds the primary mouse button (the right one when buttons are swapped).
inline bool IsPrimaryButtonDown(const Input& input) {
    return input.IsButtonHeld(input.ButtonsSwapped() ? MouseButton::Right : MouseButton::Left);
}

}  // namespace tresmic
