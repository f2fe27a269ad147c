/*
 * Reads the machine's clocks for the Clock interface: a steady millisecond tick cut to 32 bits,
 * the local wall time in milliseconds with its date turned into a day count by DaysFromCivil, and
 * a sleep that blocks the calling thread.
 */
#include "platform/SystemClock.h"

#include <chrono>
#include <ctime>
#include <thread>

#include "platform/CivilTime.h"

namespace tresmic {

std::uint32_t SystemClock::TickCount() const {
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    // Keeps only the low 32 bits, so the tick wraps every 2^32 ms, about 49.7 days.
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

std::int64_t SystemClock::LocalTimeMs() const {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const std::int64_t ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
        1000;
    // localtime's buffer is shared, but only the user-interface thread asks for the date.
    const std::tm* local = std::localtime(&seconds);
    // If localtime fails, the UTC seconds are used instead, so the result then lacks the zone
    // offset.
    if (local == nullptr) {
        return static_cast<std::int64_t>(seconds) * 1000 + ms;
    }
    const std::int64_t days =
        DaysFromCivil(local->tm_year + 1900, static_cast<unsigned>(local->tm_mon + 1),
                      static_cast<unsigned>(local->tm_mday));
    // Rebuilt from local fields, so the count is local time rather than UTC; ms is the sub-second
    // part taken from the system clock.
    const std::int64_t secs =
        days * 86400 + local->tm_hour * 3600 + local->tm_min * 60 + local->tm_sec;
    return secs * 1000 + ms;
}

void SystemClock::Sleep(std::uint32_t duration_ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(duration_ms));
}

}  // namespace tresmic
