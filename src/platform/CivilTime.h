#pragma once
// Calendar arithmetic on the proleptic Gregorian calendar, free of any time zone.
#include <cstdint>

namespace tresmic {

// Days from 1970-01-01 to the civil date year-month-day (month 1..12, day 1..31).
std::int64_t DaysFromCivil(std::int64_t year, unsigned month, unsigned day);

}  // namespace tresmic
