#pragma once
// The ticker's own entries of Korvane.ini, read apart from LoadSettings.
#include <string>

namespace tresmic {

struct TickerSettingsRecord {
    // "TickerURL:" in "GENERAL": the host the ticker file comes from; empty: no ticker.
    std::string TickerURL;
    // "TickerCAFile:" in "GENERAL": certificate authorities (PEM) to trust instead of the
    // system's; a relative name is taken from the executable's folder. Empty: the system's.
    std::string TickerCAFile;
};

// Reads the two entries; an absent file or entry gives an empty value.
TickerSettingsRecord LoadTickerSettings();

}  // namespace tresmic
