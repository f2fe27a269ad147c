#pragma once
// The user-interface thread's Qt event loop as the core's message pump and as the dispatcher
// the engine's worker queues its list calls through.
#include <QObject>

#include "engine/UiDispatcher.h"
#include "platform/MessagePump.h"

namespace tresmic::ui {

class QtMessagePump final : public MessagePump {
  public:
    // Handles the events waiting now, timers, input and paints included.
    void PumpMessages() override;
};

// Each posted call is queued to the event loop and runs on the thread of target (the candidate
// list); the engine's UiCallGate makes the worker wait for it. Calls still queued when target
// is destroyed are dropped with its events.
class QtUiDispatcher final : public UiDispatcher {
  public:
    // target may be set later, on the user-interface thread, before any worker starts.
    explicit QtUiDispatcher(QObject* target = nullptr) : target_(target) {}
    void SetTarget(QObject* target) { target_ = target; }
    void Post(std::function<void()> call) override;

  private:
    QObject* target_;
};

}  // namespace tresmic::ui
