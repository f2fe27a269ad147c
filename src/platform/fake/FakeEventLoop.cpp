/*
 * Simulates the user-interface thread's message loop on a FakeClock. Timers live in a map by id,
 * each with a period, a due time and a sequence number; posted messages sit in a vector with a due
 * time and a number from the same counter. PumpMessages runs due posted messages first, then fires
 * due timers one at a time. AdvanceTo moves the clock to each next due moment and pumps there.
 * Every Arm, Kill and firing is appended to a log that tests read.
 */
#include "platform/fake/FakeEventLoop.h"

#include <algorithm>

namespace tresmic {

FakeEventLoop::FakeEventLoop(FakeClock& clock) : clock_(clock) {}

void FakeEventLoop::SetHandler(Handler handler) {
    handler_ = std::move(handler);
}

void FakeEventLoop::Arm(int timer_id, std::uint32_t period_ms) {
    // A zero period would fire at every pump without time passing; window timers have a floor.
    const std::uint32_t period = std::max<std::uint32_t>(period_ms, 1);
    // Re-arming replaces the entry, restarts it from now and gives it a new order. The log keeps
    // the requested period, not the floored one: Arm(5, 0) logs 0 but fires every 1 ms.
    timers_[timer_id] = Timer{period, clock_.elapsed_ms() + period, next_order_++};
    log_.push_back({EventKind::Arm, timer_id, period_ms, clock_.elapsed_ms()});
}

void FakeEventLoop::Kill(int timer_id) {
    // Killing an unknown id erases nothing but is still logged.
    timers_.erase(timer_id);
    log_.push_back({EventKind::Kill, timer_id, 0, clock_.elapsed_ms()});
}

void FakeEventLoop::PumpMessages() {
    ++pump_count_;
    const std::uint64_t now = clock_.elapsed_ms();
    std::vector<Posted> due;
    // Due messages are all taken out before any runs, so one posted with zero delay by a running
    // message waits for the next pump.
    for (auto it = posted_.begin(); it != posted_.end();) {
        if (it->due_ms <= now) {
            due.push_back(std::move(*it));
            it = posted_.erase(it);
        } else {
            ++it;
        }
    }
    // Messages run by due time, and by posting order within one moment.
    std::sort(due.begin(), due.end(), [](const Posted& a, const Posted& b) {
        return a.due_ms != b.due_ms ? a.due_ms < b.due_ms : a.order < b.order;
    });
    for (Posted& p : due) {
        p.message();
    }
    // Each due timer fires once per pump; one that fell behind is rescheduled from now, as a
    // window timer's message is not queued twice.
    while (true) {
        // Re-read on every pass, since a handler may Sleep and move the clock.
        const std::uint64_t at = clock_.elapsed_ms();
        // Picks the earliest due timer, breaking ties by order. After firing, its due time becomes
        // at + period, which is past at because the period is at least 1, so it fires at most once
        // per pump. Example: a period of 10 due at 10, pumped at 35, fires once and is next due at
        // 45.
        auto next = timers_.end();
        for (auto it = timers_.begin(); it != timers_.end(); ++it) {
            if (it->second.due_ms <= at &&
                (next == timers_.end() || it->second.due_ms < next->second.due_ms ||
                 (it->second.due_ms == next->second.due_ms &&
                  it->second.order < next->second.order))) {
                next = it;
            }
        }
        if (next == timers_.end()) {
            break;
        }
        const int id = next->first;
        next->second.due_ms = at + next->second.period_ms;
        log_.push_back({EventKind::Fire, id, 0, at});
        // The map is scanned afresh on each pass, so a handler that arms or kills timers leaves no
        // stale iterator behind.
        if (handler_) {
            handler_(id);
        }
    }
}

void FakeEventLoop::PostAfter(std::uint64_t delay_ms, std::function<void()> message) {
    posted_.push_back({clock_.elapsed_ms() + delay_ms, next_order_++, std::move(message)});
}

std::optional<std::uint64_t> FakeEventLoop::NextDue() const {
    std::optional<std::uint64_t> next;
    for (const auto& [id, timer] : timers_) {
        // The earliest due time across timers and posted messages; none when both are empty.
        if (!next || timer.due_ms < *next) {
            next = timer.due_ms;
        }
    }
    for (const Posted& p : posted_) {
        if (!next || p.due_ms < *next) {
            next = p.due_ms;
        }
    }
    return next;
}

void FakeEventLoop::AdvanceBy(std::uint64_t duration_ms) {
    AdvanceTo(clock_.elapsed_ms() + duration_ms);
}

void FakeEventLoop::AdvanceTo(std::uint64_t target_ms) {
    while (true) {
        const std::optional<std::uint64_t> next = NextDue();
        // Stops once nothing falls due by the target.
        if (!next || *next > target_ms) {
            break;
        }
        // An item that is already overdue is pumped without moving the clock.
        if (*next > clock_.elapsed_ms()) {
            clock_.Advance(*next - clock_.elapsed_ms());
        }
        PumpMessages();
    }
    // The clock is never moved back if a handler's sleep carried it past the target.
    if (clock_.elapsed_ms() < target_ms) {
        clock_.Advance(target_ms - clock_.elapsed_ms());
    }
}

bool FakeEventLoop::IsArmed(int timer_id) const {
    return timers_.count(timer_id) != 0;
}

std::optional<std::uint32_t> FakeEventLoop::PeriodOf(int timer_id) const {
    const auto it = timers_.find(timer_id);
    if (it == timers_.end()) {
        return std::nullopt;
    }
    return it->second.period_ms;
}

std::optional<std::uint64_t> FakeEventLoop::DueAt(int timer_id) const {
    const auto it = timers_.find(timer_id);
    if (it == timers_.end()) {
        return std::nullopt;
    }
    return it->second.due_ms;
}

std::vector<int> FakeEventLoop::ArmedTimers() const {
    std::vector<int> ids;
    for (const auto& [id, timer] : timers_) {
        ids.push_back(id);
    }
    return ids;
}

std::vector<std::uint64_t> FakeEventLoop::FiringsOf(int timer_id) const {
    std::vector<std::uint64_t> at;
    for (const Event& e : log_) {
        if (e.kind == EventKind::Fire && e.timer_id == timer_id) {
            at.push_back(e.at_ms);
        }
    }
    return at;
}

}  // namespace tresmic
