#pragma once
// The heartbeat pauses while a bug-report window is open, the program's own as well as another
// program's: this probe sees both.
#include <string_view>

#include "app/DesktopWindowProbe.h"
#include "app/WindowProbe.h"
#include "platform/Desktop.h"

namespace tresmic {

// Held by the program's bug-report window for as long as it is open.
class OpenBugReport {
  public:
    OpenBugReport();
    ~OpenBugReport();
    OpenBugReport(const OpenBugReport&) = delete;
    OpenBugReport& operator=(const OpenBugReport&) = delete;
};

// Whether one of the program's bug-report windows is open now.
bool BugReportOpen();

class ProgramWindowProbe final : public WindowProbe {
  public:
    explicit ProgramWindowProbe(const Desktop& desktop) : desktop_(desktop) {}
    bool TopLevelWindowExists(std::string_view class_name, std::string_view title) const override;

  private:
    DesktopWindowProbe desktop_;
};

}  // namespace tresmic
