#pragma once
// The text of a bug report, composed for the user to read, edit and pass on.
#include <string>

#include "settings/Settings.h"

namespace tresmic {

struct BugReportFacts {
    std::string version;       // the program's version
    std::string origin;        // where the report was asked for ("hlpmenu")
    bool game_window = false;  // a game window is known
    std::string game_class;    // its class name
    std::string game_title;    // its title
    std::string settings_path;
    SettingsRecord settings;
};

// The report: version, origin, the game window, every setting, and a place for the user's words.
std::string ComposeBugReport(const BugReportFacts& facts);

}  // namespace tresmic
