#pragma once
// Synthesised input on an X display through the XTest extension, and the state of the real
// pointer.
#include "platform/Input.h"
#include "platform/x11/X11Connection.h"

namespace tresmic::x11 {

// The X keysym of a Windows virtual key, 0 for a key this backend does not know.
unsigned long KeysymOfVirtualKey(int virtual_key);

// The screen pixel whose normalised coordinate is `normalised`, clamped to the screen: the
// inverse of truncate(65535 / (extent - 1) * pixel).
int PixelOfNormalised(int normalised, int extent);

class X11Input final : public Input {
  public:
    // The connection must outlive the input and have XTest.
    explicit X11Input(X11Connection& connection);

    void MovePointerNormalised(int x, int y) override;
    void ButtonDown(MouseButton button) override;
    void ButtonUp(MouseButton button) override;
    void KeyDown(int virtual_key) override;
    void KeyUp(int virtual_key) override;
    Point PointerPosition() const override;
    void SetPointerPosition(Point screen_point) override;
    // From the pointer's logical button mask, through the pointer mapping.
    bool IsButtonHeld(MouseButton button) const override;
    // Whether the pointer mapping exchanges buttons 1 and 3.
    bool ButtonsSwapped() const override;
    ScreenSize PrimaryScreenSize() const override;

  private:
    void Button(MouseButton button, bool press);
    void Key(int virtual_key, bool press);

    X11Connection& x_;
};

}  // namespace tresmic::x11
