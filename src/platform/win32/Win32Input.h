#pragma once
// Synthesised input through SendInput and the state of the real mouse through USER.
#include <cstdint>

#include "platform/Input.h"

namespace tresmic::win32 {

class Win32Input final : public Input {
  public:
    // Absolute move: 0 ... 65535 spans the primary screen, as SendInput takes it.
    void MovePointerNormalised(int x, int y) override;
    void ButtonDown(MouseButton button) override;
    void ButtonUp(MouseButton button) override;
    void KeyDown(int virtual_key) override;
    void KeyUp(int virtual_key) override;
    Point PointerPosition() const override;
    void SetPointerPosition(Point screen_point) override;
    // GetAsyncKeyState of the physical button.
    bool IsButtonHeld(MouseButton button) const override;
    bool ButtonsSwapped() const override;
    ScreenSize PrimaryScreenSize() const override;
    bool TakeInjectionRefusal() override;

    // The Win32 error of the last injection SendInput refused (ERROR_ACCESS_DENIED when the
    // target runs at a higher integrity level), 0 when the last one went through.
    std::uint32_t last_injection_error() const { return last_injection_error_; }

  private:
    void Send(void* input);

    std::uint32_t last_injection_error_ = 0;
    bool refused_ = false;  // since the last TakeInjectionRefusal
};

}  // namespace tresmic::win32
