#pragma once
// Reading the ticker file: items of five lines (start, end, duration, key, text).
#include <cstdint>
#include <string_view>
#include <vector>

#include "ticker/TickerItem.h"

namespace tresmic {

// Seconds since 1970-01-01 00:00 on the local calendar of the given fields; out-of-range
// fields carry over as a calendar conversion does (hour 24 is 00 of the next day).
std::int64_t TickerCalendarSeconds(int year, int month, int day, int hour, int minute);

// A start or end line: "month/day/year", separators (spaces or '-'), "hour:minute", optionally
// AM or PM. False when the line has neither a space nor a '-'. Numbers that cannot be read
// count as 0.
bool ReadTickerTime(std::string_view line, std::int64_t& seconds);

// A duration line read like atoi: optional blanks and sign, then the leading digits; 0 when
// there are none.
int ReadTickerDuration(std::string_view line);

// The file's text up to its first zero byte.
std::string_view CutAtZeroByte(std::string_view bytes);

// Replaces items with the complete items of text, in file order. False when a start or end
// line is malformed; the items complete before it stay in the list.
bool ParseTickerFile(std::string_view text, std::vector<TickerItem>& items);

}  // namespace tresmic
