#pragma once
// Time as the core sees it: a wrapping millisecond tick, the local date and time, and sleeping.
#include <cstdint>

namespace tresmic {

class Clock {
  public:
    virtual ~Clock() = default;

    // Milliseconds since an arbitrary start; wraps around at 2^32, so compare by unsigned
    // difference.
    virtual std::uint32_t TickCount() const = 0;
    // The local date and time in milliseconds since 1970-01-01 00:00 local time.
    virtual std::int64_t LocalTimeMs() const = 0;
    // Blocks the calling thread for about duration_ms without handling any message.
    virtual void Sleep(std::uint32_t duration_ms) = 0;
};

}  // namespace tresmic
