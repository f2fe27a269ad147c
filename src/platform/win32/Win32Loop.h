#pragma once
// Window timers and the message pump of the thread that makes it: SetTimer on a message-only
// window, whose WM_TIMER messages reach the handler from the thread's message loop or from
// PumpMessages.
#include "platform/MessagePump.h"
#include "platform/Timers.h"

namespace tresmic::win32 {

class Win32Loop final : public Timers, public MessagePump {
  public:
    Win32Loop();
    ~Win32Loop() override;
    Win32Loop(const Win32Loop&) = delete;
    Win32Loop& operator=(const Win32Loop&) = delete;

    // False when the message-only window could not be made; timers then never fire.
    bool ok() const { return window_ != nullptr; }

    void SetHandler(Handler handler) override;
    // USER's minimum period (10 ms) applies to shorter ones.
    void Arm(int timer_id, std::uint32_t period_ms) override;
    void Kill(int timer_id) override;
    // PeekMessage with PM_REMOVE, TranslateMessage and DispatchMessage until the queue is empty.
    void PumpMessages() override;

    void Deliver(int timer_id);

  private:
    void* window_ = nullptr;  // HWND
    Handler handler_;
};

}  // namespace tresmic::win32
