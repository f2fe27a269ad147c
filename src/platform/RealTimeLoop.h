#pragma once
// The user-interface thread's timers and message queue in real time, for programs without a
// window system's loop (the command line). Timer expiries and posted calls run only from
// PumpMessages, as window timer messages do; RunUntil sleeps between them.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>

#include "platform/Clock.h"
#include "platform/MessagePump.h"
#include "platform/Timers.h"

namespace tresmic {

class RealTimeLoop final : public Timers, public MessagePump {
  public:
    // Time is read from clock, which must outlive the loop.
    explicit RealTimeLoop(const Clock& clock);

    void SetHandler(Handler handler) override;
    // A period of 0 counts as 1 ms.
    void Arm(int timer_id, std::uint32_t period_ms) override;
    void Kill(int timer_id) override;
    // Runs the calls posted so far, then delivers each due timer once; a timer that fell
    // behind is rescheduled from now rather than fired twice.
    void PumpMessages() override;

    // Any thread: queues call for the next pump and wakes a RunUntil that sleeps.
    void Post(std::function<void()> call);
    // Pumps until done() holds, checked after every pump; sleeps until the next timer falls
    // due or a call is posted, and at most poll_ms, so that done() may watch a flag that a
    // signal sets.
    void RunUntil(const std::function<bool()>& done, std::uint32_t poll_ms = 50);

    bool IsArmed(int timer_id) const { return timers_.count(timer_id) != 0; }
    // Milliseconds until the next armed timer falls due (0 when overdue); none when none is
    // armed.
    std::optional<std::uint64_t> MsUntilNextTimer() const;
    // Milliseconds since the loop was made, from the clock's wrapping tick.
    std::uint64_t ElapsedMs() const;

  private:
    struct Timer {
        std::uint32_t period_ms;
        std::uint64_t due_ms;
        std::uint64_t order;  // ties at one moment fire in arming order
    };

    const Clock& clock_;
    Handler handler_;
    std::map<int, Timer> timers_;
    std::uint64_t next_order_ = 0;
    mutable std::uint32_t last_tick_;
    mutable std::uint64_t elapsed_ms_ = 0;

    std::mutex mutex_;
    std::condition_variable posted_signal_;
    std::deque<std::function<void()>> posted_;
};

}  // namespace tresmic
