#pragma once
// Input for a program without desktop access: sends nothing, and no button is ever held.
#include "platform/Input.h"

namespace tresmic::ui {

class NoInput final : public Input {
  public:
    void MovePointerNormalised(int, int) override {}
    void ButtonDown(MouseButton) override {}
    void ButtonUp(MouseButton) override {}
    void KeyDown(int) override {}
    void KeyUp(int) override {}
    Point PointerPosition() const override { return pointer_; }
    void SetPointerPosition(Point screen_point) override { pointer_ = screen_point; }
    bool IsButtonHeld(MouseButton) const override { return false; }
    bool ButtonsSwapped() const override { return false; }
    ScreenSize PrimaryScreenSize() const override { return {0, 0}; }

  private:
    Point pointer_{0, 0};
};

}  // namespace tresmic::ui
