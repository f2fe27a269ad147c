#pragma once
// Window timers of the user-interface thread, identified by number.
#include <cstdint>
#include <functional>

namespace tresmic {

class Timers {
  public:
    using Handler = std::function<void(int timer_id)>;

    virtual ~Timers() = default;

    // Sets the one function every expiry is delivered to, on the user-interface thread; an
    // empty handler drops expiries.
    virtual void SetHandler(Handler handler) = 0;
    // Arms timer_id to fire every period_ms from now; re-arming an armed id replaces its
    // period and restarts its countdown.
    virtual void Arm(int timer_id, std::uint32_t period_ms) = 0;
    // Disarms timer_id; it never fires again until it is armed anew. Unknown ids are ignored.
    virtual void Kill(int timer_id) = 0;
};

}  // namespace tresmic
