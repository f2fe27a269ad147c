#pragma once
// The text of a bug report, composed for the user to read, edit and pass on.
#include <string>
#include <string_view>

#include "base/WindowHandle.h"
#include "platform/Desktop.h"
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

// The facts as they are now: this program's version, the game window's class and title when it
// still exists (kNoWindow: none known), the settings file and the settings in use.
BugReportFacts GatherBugReportFacts(const std::string& origin, WindowHandle game_window,
                                    const Desktop& desktop);

// What saving or copying the report tells the user, under the report.
struct BugReportResult {
    bool done = false;
    std::string text;
};

// Writes the report's UTF-8 bytes to path as a whole; when that fails, a file already there is
// left as it was.
BugReportResult SaveBugReport(const std::string& path, std::string_view utf8_text);
// The report was put on the clipboard.
BugReportResult CopiedBugReport();

}  // namespace tresmic
