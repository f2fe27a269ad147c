/*
 * Runs timers and posted calls on one thread from a wrapping clock tick. ElapsedMs folds each tick
 * reading into a 64-bit running total that every due time is measured against. Arm sets a due time
 * one period ahead, PumpMessages runs the posted calls and then each due timer once, and RunUntil
 * alternates pumping with a wait bounded by the next due time and poll_ms. Only the posted queue
 * sits under the mutex.
 */
#include "platform/RealTimeLoop.h"

#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>

namespace tresmic {

RealTimeLoop::RealTimeLoop(const Clock& clock) : clock_(clock), last_tick_(clock.TickCount()) {}

std::uint64_t RealTimeLoop::ElapsedMs() const {
    // The tick wraps at 2^32; the unsigned difference of two readings is right across a wrap.
    const std::uint32_t tick = clock_.TickCount();
    // Tick 0x10 after 0xFFFFFFF0 adds 0x20 = 32 ms; this holds only if readings come less than
    // 2^32 ms apart.
    elapsed_ms_ += static_cast<std::uint32_t>(tick - last_tick_);
    last_tick_ = tick;
    return elapsed_ms_;
}

void RealTimeLoop::SetHandler(Handler handler) {
    handler_ = std::move(handler);
}

void RealTimeLoop::Arm(int timer_id, std::uint32_t period_ms) {
    const std::uint32_t period = std::max<std::uint32_t>(period_ms, 1);
    timers_[timer_id] = Timer{period, ElapsedMs() + period, next_order_++};
}

void RealTimeLoop::Kill(int timer_id) {
    timers_.erase(timer_id);
}

void RealTimeLoop::Post(std::function<void()> call) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        posted_.push_back(std::move(call));
    }
    posted_signal_.notify_one();
}

void RealTimeLoop::PumpMessages() {
    std::deque<std::function<void()>> calls;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Swapping the queue out lets the calls run unlocked; a call that posts again is run on
        // the next pump.
        calls.swap(posted_);
    }
    for (auto& call : calls) {
        call();
    }
    // One expiry per due timer; a handler may kill or re-arm any timer, so look again after
    // each.
    std::vector<int> fired;
    while (true) {
        const std::uint64_t now = ElapsedMs();
        auto next = timers_.end();
        for (auto it = timers_.begin(); it != timers_.end(); ++it) {
            // A timer already delivered in this pump is passed over even if its handler re-armed
            // it as due now.
            if (it->second.due_ms > now ||
                std::find(fired.begin(), fired.end(), it->first) != fired.end()) {
                continue;
            }
            if (next == timers_.end() || it->second.due_ms < next->second.due_ms ||
                (it->second.due_ms == next->second.due_ms &&
                 it->second.order < next->second.order)) {
                next = it;
            }
        }
        if (next == timers_.end()) {
            break;
        }
        // The id is copied because the handler may kill the timer and invalidate next.
        const int id = next->first;
        // Due 100, now 350, period 100 gives a new due time of 450: one expiry, not three. It is
        // set before the handler runs, so an Arm inside the handler wins.
        next->second.due_ms = now + next->second.period_ms;
        fired.push_back(id);
        if (handler_) {
            handler_(id);
        }
    }
}

std::optional<std::uint64_t> RealTimeLoop::MsUntilNextTimer() const {
    std::optional<std::uint64_t> due;
    for (const auto& [id, timer] : timers_) {
        if (!due || timer.due_ms < *due) {
            due = timer.due_ms;
        }
    }
    if (!due) {
        return std::nullopt;
    }
    const std::uint64_t now = ElapsedMs();
    return *due > now ? *due - now : 0;
}

void RealTimeLoop::RunUntil(const std::function<bool()>& done, std::uint32_t poll_ms) {
    while (!done()) {
        PumpMessages();
        if (done()) {
            return;
        }
        std::uint64_t wait_ms = poll_ms;
        if (const auto next = MsUntilNextTimer()) {
            wait_ms = std::min(wait_ms, *next);
        }
        std::unique_lock<std::mutex> lock(mutex_);
        // The predicate is checked under the lock, so a call posted after the pump but before the
        // wait ends the wait at once.
        posted_signal_.wait_for(lock, std::chrono::milliseconds(wait_ms),
                                [this] { return !posted_.empty(); });
    }
}

}  // namespace tresmic
