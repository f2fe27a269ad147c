// The window probe over a desktop: exact class and title, any top-level window.
#include <gtest/gtest.h>

#include "app/DesktopWindowProbe.h"
#include "app/ProgramWindowProbe.h"
#include "platform/fake/FakeDesktop.h"

namespace tresmic {
namespace {

// Each case changes one thing from a real pair: a trailing space, a shortened or lower-cased
// class, or the other window's title. Only exact pairs match.
TEST(DesktopWindowProbe, MatchesClassAndTitleExactly) {
    FakeDesktop desktop(800, 600);
    // The first window is added with both of its flags false.
    desktop.AddWindow(0, 0, PixelBuffer(10, 10), {"Send Bug Report", "libBRDlg", false, false});
    desktop.AddWindow(0, 0, PixelBuffer(10, 10), {"Other", "Browser"});
    const DesktopWindowProbe probe(desktop);
    struct Case {
        const char* klass;
        const char* title;
        bool exists;
    };
    const Case cases[] = {
        {"libBRDlg", "Send Bug Report", true},  // hidden windows count too
        {"libBRDlg", "Send Bug Report ", false}, {"libBRDl", "Send Bug Report", false},
        {"libbrdlg", "Send Bug Report", false},  {"Browser", "Other", true},
        {"Browser", "Send Bug Report", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(probe.TopLevelWindowExists(c.klass, c.title), c.exists)
            << c.klass << " / " << c.title;
    }
}

// This probe also reports the program's own bug report while any OpenBugReport object lives.
// Nesting two shows that the report stays open until the last one is destroyed.
TEST(ProgramWindowProbe, SeesTheProgramsOwnReportWhileOneIsOpen) {
    FakeDesktop desktop(800, 600);
    desktop.AddWindow(0, 0, PixelBuffer(10, 10), {"Other", "Browser"});
    const ProgramWindowProbe probe(desktop);
    EXPECT_FALSE(BugReportOpen());
    EXPECT_FALSE(probe.TopLevelWindowExists("libBRDlg", "Send Bug Report"));
    {
        const OpenBugReport first;
        {
            const OpenBugReport second;
            EXPECT_TRUE(probe.TopLevelWindowExists("libBRDlg", "Send Bug Report"));
        }
        // One of two closed: the other is still open.
        EXPECT_TRUE(BugReportOpen());
        EXPECT_TRUE(probe.TopLevelWindowExists("libBRDlg", "Send Bug Report"));
        // Only the report's exact class and title are added to what the desktop holds; that class
        // with another title is still not found.
        EXPECT_FALSE(probe.TopLevelWindowExists("libBRDlg", "Other"));
        // Windows really on the desktop are still found alongside the report.
        EXPECT_TRUE(probe.TopLevelWindowExists("Browser", "Other"));
    }
    EXPECT_FALSE(BugReportOpen());
    EXPECT_FALSE(probe.TopLevelWindowExists("libBRDlg", "Send Bug Report"));
}

}  // namespace
}  // namespace tresmic
