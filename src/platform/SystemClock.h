#pragma once
// The machine's own clocks.
#include "platform/Clock.h"

namespace tresmic {

class SystemClock final : public Clock {
  public:
    // Counts from a steady clock, so that changing the wall clock moves no timer.
    std::uint32_t TickCount() const override;
    std::int64_t LocalTimeMs() const override;
    void Sleep(std::uint32_t duration_ms) override;
};

}  // namespace tresmic
