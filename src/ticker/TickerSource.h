#pragma once
// Where the ticker file comes from: a host of the user's settings and a fixed path.
#include <string>
#include <string_view>

namespace tresmic {

inline constexpr std::string_view kTickerPath = "/tickertext/ticker.txt";

// "https://<host>/tickertext/ticker.txt" for a setting of the form host, host:port or
// [v6-address]:port, optionally written with "https://" before it and "/" after it. Empty (the
// ticker stays off) for an empty setting and for anything else, so that a setting can change
// neither the scheme nor the path.
std::string TickerSourceUrl(std::string_view hostSetting);

}  // namespace tresmic
