#include "engine/UiCallGate.h"

namespace tresmic {

UiCallGate::UiCallGate(UiDispatcher& dispatcher)
    : dispatcher_(dispatcher), state_(std::make_shared<State>()) {}

UiCallGate::~UiCallGate() {
    Cancel();
}

bool UiCallGate::RunSync(const std::function<void()>& call) {
    uint64_t call_id = 0;
    {
        const std::lock_guard lock(state_->mutex);
        if (state_->cancelled) {
            return false;
        }
        call_id = ++state_->call_id;
        state_->call = &call;
        state_->phase = Phase::Queued;
    }
    // Posted without the lock held: a dispatcher that is on the UI thread may run it at once.
    dispatcher_.Post([state = state_, call_id] { RunQueued(state, call_id); });

    std::unique_lock lock(state_->mutex);
    state_->changed.wait(lock, [&] {
        return state_->phase == Phase::Done ||
               (state_->cancelled && state_->phase == Phase::Queued);
    });
    const bool ran = state_->phase == Phase::Done;
    state_->phase = Phase::Idle;
    state_->call = nullptr;
    return ran;
}

void UiCallGate::RunQueued(const std::shared_ptr<State>& state, uint64_t call_id) {
    std::unique_lock lock(state->mutex);
    // A stale closure (its RunSync gave up after Cancel) finds another id or no queued call.
    if (state->cancelled || state->call_id != call_id || state->phase != Phase::Queued) {
        return;
    }
    state->phase = Phase::Running;
    const std::function<void()>* call = state->call;
    lock.unlock();
    (*call)();
    lock.lock();
    state->phase = Phase::Done;
    state->changed.notify_all();
}

void UiCallGate::Cancel() {
    const std::lock_guard lock(state_->mutex);
    state_->cancelled = true;
    state_->changed.notify_all();
}

bool UiCallGate::cancelled() const {
    const std::lock_guard lock(state_->mutex);
    return state_->cancelled;
}

}  // namespace tresmic
