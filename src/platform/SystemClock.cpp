#include "platform/SystemClock.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace tresmic {

namespace {

// Days from 1970-01-01 to the civil date (proleptic Gregorian).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

}  // namespace

std::uint32_t SystemClock::TickCount() const {
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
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
    if (local == nullptr) {
        return static_cast<std::int64_t>(seconds) * 1000 + ms;
    }
    const std::int64_t days =
        DaysFromCivil(local->tm_year + 1900, static_cast<unsigned>(local->tm_mon + 1),
                      static_cast<unsigned>(local->tm_mday));
    const std::int64_t secs =
        days * 86400 + local->tm_hour * 3600 + local->tm_min * 60 + local->tm_sec;
    return secs * 1000 + ms;
}

void SystemClock::Sleep(std::uint32_t duration_ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(duration_ms));
}

}  // namespace tresmic
