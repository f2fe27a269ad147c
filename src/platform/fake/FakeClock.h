#pragma once
// Manual time: nothing moves until a test (or a sleep) moves it.
#include <cstdint>

#include "platform/Clock.h"

namespace tresmic {

class FakeClock : public Clock {
  public:
    // start_tick lets a test start near the 32-bit wrap.
    explicit FakeClock(std::uint32_t start_tick = 0,
                       std::int64_t start_local_ms = 1'700'000'000'000);

    std::uint32_t TickCount() const override;
    std::int64_t LocalTimeMs() const override;
    // Moves time forward by duration_ms; no timer fires during a sleep.
    void Sleep(std::uint32_t duration_ms) override;

    // Milliseconds since construction; never wraps.
    std::uint64_t elapsed_ms() const { return elapsed_ms_; }
    // Moves time forward.
    void Advance(std::uint64_t duration_ms) { elapsed_ms_ += duration_ms; }
    // Total time spent in Sleep.
    std::uint64_t slept_ms() const { return slept_ms_; }
    // Sets the local date and time from now on, as when the user changes the clock.
    void SetLocalTimeMs(std::int64_t local_ms);

  private:
    std::uint32_t start_tick_;
    std::int64_t local_offset_ms_;
    std::uint64_t elapsed_ms_ = 0;
    std::uint64_t slept_ms_ = 0;
};

}  // namespace tresmic
