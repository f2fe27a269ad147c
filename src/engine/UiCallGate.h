#pragma once
// Synchronous calls from one worker thread onto the user-interface thread, with cancellation:
// the worker waits for each call, and Cancel releases it at once, so an owner that goes away
// while its worker waits for a dead or busy UI thread neither hangs nor leaves a call behind
// that touches freed state.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

#include "engine/UiDispatcher.h"

namespace tresmic {

class UiCallGate {
  public:
    // dispatcher must outlive the gate and every call posted through it.
    explicit UiCallGate(UiDispatcher& dispatcher);
    ~UiCallGate();
    UiCallGate(const UiCallGate&) = delete;
    UiCallGate& operator=(const UiCallGate&) = delete;

    // Worker thread: runs call on the user-interface thread and waits until it has run. Returns
    // false, without running it, once the gate is cancelled. One caller thread at a time.
    bool RunSync(const std::function<void()>& call);
    // Any thread but the worker: drops the pending call and refuses every later one. A call that
    // has already started on the user-interface thread is waited for by RunSync, not dropped.
    void Cancel();
    bool cancelled() const;

  private:
    enum class Phase { Idle, Queued, Running, Done };
    struct State {
        mutable std::mutex mutex;
        std::condition_variable changed;
        bool cancelled = false;
        Phase phase = Phase::Idle;
        uint64_t call_id = 0;
        const std::function<void()>* call = nullptr;
    };
    static void RunQueued(const std::shared_ptr<State>& state, uint64_t call_id);

    UiDispatcher& dispatcher_;
    // Shared with the queued closures, which may run (and find nothing to do) after the gate died.
    std::shared_ptr<State> state_;
};

}  // namespace tresmic
