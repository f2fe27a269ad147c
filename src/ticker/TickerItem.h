#pragma once
// One item of the ticker file.
#include <cstdint>
#include <string>

namespace tresmic {

struct TickerItem {
    // Local calendar date and time, in seconds since 1970-01-01 00:00 on the local calendar.
    std::int64_t start = 0;
    std::int64_t end = 0;
    // Number of rebuilds of the text the item takes part in; 0 or less: never shown.
    int duration = 0;
    std::string key;
    std::string text;
};

}  // namespace tresmic
