/*
 * Counts the program's own open bug-report windows in an atomic counter that each OpenBugReport
 * raises for its lifetime; the probe answers yes for the bug-report class and title while any is
 * counted, and otherwise asks the desktop.
 */
#include "app/ProgramWindowProbe.h"

#include <atomic>

#include "app/PlayController.h"

namespace tresmic {

namespace {
std::atomic<int> g_open_reports{0};
}  // namespace

OpenBugReport::OpenBugReport() {
    ++g_open_reports;
}

OpenBugReport::~OpenBugReport() {
    --g_open_reports;
}

bool BugReportOpen() {
    return g_open_reports.load() > 0;
}

bool ProgramWindowProbe::TopLevelWindowExists(std::string_view class_name,
                                              std::string_view title) const {
    if (class_name == kBugReportClass && title == kBugReportTitle && BugReportOpen()) {
        return true;
    }
    return desktop_.TopLevelWindowExists(class_name, title);
}

}  // namespace tresmic
