#pragma once
// The user-interface thread's message queue, for waits that must keep the window responsive.
namespace tresmic {

class MessagePump {
  public:
    virtual ~MessagePump() = default;

    // Handles every message waiting now (timer expiries, commands, paints) once, then returns.
    virtual void PumpMessages() = 0;
};

}  // namespace tresmic
