/*
 * Manual clock for tests: the tick and the local time both come from one elapsed counter, which
 * only Sleep and Advance move, each added to its own starting offset.
 */
#include "platform/fake/FakeClock.h"

namespace tresmic {

FakeClock::FakeClock(std::uint32_t start_tick, std::int64_t start_local_ms)
    : start_tick_(start_tick), local_offset_ms_(start_local_ms) {}

std::uint32_t FakeClock::TickCount() const {
    // Wraps in 32 bits like the real tick: a start of 0xFFFFFFF0 plus 32 ms gives 0x10.
    return start_tick_ + static_cast<std::uint32_t>(elapsed_ms_);
}

std::int64_t FakeClock::LocalTimeMs() const {
    return local_offset_ms_ + static_cast<std::int64_t>(elapsed_ms_);
}

void FakeClock::Sleep(std::uint32_t duration_ms) {
    elapsed_ms_ += duration_ms;
    slept_ms_ += duration_ms;
}

void FakeClock::SetLocalTimeMs(std::int64_t local_ms) {
    // The offset is recomputed so that LocalTimeMs returns local_ms now and keeps moving with
    // later elapsed time.
    local_offset_ms_ = local_ms - static_cast<std::int64_t>(elapsed_ms_);
}

}  // namespace tresmic
