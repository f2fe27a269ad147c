#pragma once
// The user-interface thread's timers and message queue on manual time. Expiries reach the
// registered handler only from PumpMessages (directly, or as AdvanceBy moves time), as window
// timer messages do: a sleep inside a handler delays them, a wait that pumps delivers them.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "platform/MessagePump.h"
#include "platform/Timers.h"
#include "platform/fake/FakeClock.h"

namespace tresmic {

class FakeEventLoop : public Timers, public MessagePump {
  public:
    enum class EventKind { Arm, Kill, Fire };
    struct Event {
        EventKind kind;
        int timer_id;
        std::uint32_t period_ms;  // Arm only
        std::uint64_t at_ms;      // clock's elapsed time
        friend bool operator==(const Event&, const Event&) = default;
    };

    explicit FakeEventLoop(FakeClock& clock);

    void SetHandler(Handler handler) override;
    void Arm(int timer_id, std::uint32_t period_ms) override;
    void Kill(int timer_id) override;
    // Runs the posted messages that are due, then delivers each due timer once.
    void PumpMessages() override;

    // Queues a message (a user's command, say) for the first pump at or after delay_ms.
    void PostAfter(std::uint64_t delay_ms, std::function<void()> message);
    // Moves time forward by duration_ms, pumping at every moment something falls due.
    void AdvanceBy(std::uint64_t duration_ms);
    // AdvanceBy up to the clock's elapsed time target_ms.
    void AdvanceTo(std::uint64_t target_ms);

    bool IsArmed(int timer_id) const;
    // The period of an armed timer.
    std::optional<std::uint32_t> PeriodOf(int timer_id) const;
    // When an armed timer fires next, in the clock's elapsed time.
    std::optional<std::uint64_t> DueAt(int timer_id) const;
    // The armed timer ids, ascending.
    std::vector<int> ArmedTimers() const;

    const std::vector<Event>& log() const { return log_; }
    void ClearLog() { log_.clear(); }
    // The elapsed times at which timer_id fired, from the log.
    std::vector<std::uint64_t> FiringsOf(int timer_id) const;
    // How often PumpMessages ran.
    std::uint64_t pump_count() const { return pump_count_; }

  private:
    struct Timer {
        std::uint32_t period_ms;
        std::uint64_t due_ms;
        std::uint64_t order;  // ties at one moment fire in arming order
    };
    struct Posted {
        std::uint64_t due_ms;
        std::uint64_t order;
        std::function<void()> message;
    };
    std::optional<std::uint64_t> NextDue() const;

    FakeClock& clock_;
    Handler handler_;
    std::map<int, Timer> timers_;
    std::vector<Posted> posted_;
    std::vector<Event> log_;
    std::uint64_t next_order_ = 0;
    std::uint64_t pump_count_ = 0;
};

}  // namespace tresmic
