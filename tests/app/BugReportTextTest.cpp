/*
 * Tests how a bug report is composed, gathered and saved. ComposeBugReport gets hand-filled facts
 * and is checked for its header, the quoted and escaped window strings, each setting line and the
 * settings path. GatherBugReportFacts is run against a fake desktop, so the game window counts
 * only while that desktop still holds it. SaveBugReport is checked for the exact bytes written and
 * for its result text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>

#include "app/BugReportText.h"
#include "platform/fake/FakeDesktop.h"
#include "settings/Config.h"

namespace tresmic::testing {
namespace {

TEST(BugReportTextTest, NamesTheVersionTheGameWindowAndEverySetting) {
    BugReportFacts f;
    f.version = "1.3.0";
    f.origin = "hlpmenu";
    f.game_window = true;
    f.game_class = "chromium.Chromium";
    // The quote and newline in the title must come out escaped inside the quoted title, as the
    // expectation below spells out.
    f.game_title = "Hangman \"Rooms\"\nnext";
    f.settings_path = "/home/u/.config/tresmic/Korvane.ini";
    f.settings.PlaySpeed = 9;
    f.settings.Dictionary = "/data/words.dat";
    const std::string text = ComposeBugReport(f);
    // rfind with position 0 only matches at the start, so this checks the report begins with these
    // two lines.
    EXPECT_EQ(text.rfind("Tresmic 1.3.0 bug report\nAsked for from: hlpmenu\n", 0), 0u) << text;
    EXPECT_NE(text.find("Game window: class \"chromium.Chromium\", title "
                        "\"Hangman \\\"Rooms\\\"\\nnext\"\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("  PlaySpeed: 9\n"), std::string::npos);
    EXPECT_NE(text.find("  Dictionary: \"/data/words.dat\"\n"), std::string::npos);
    EXPECT_NE(text.find("(/home/u/.config/tresmic/Korvane.ini)"), std::string::npos);

    f.game_window = false;
    EXPECT_NE(ComposeBugReport(f).find("Game window: none found\n"), std::string::npos);
}

TEST(BugReportTextTest, GathersTheGameWindowOnlyWhileItExists) {
    FakeDesktop desktop(800, 600);
    const WindowHandle game =
        desktop.AddWindow(0, 0, PixelBuffer(10, 10), {"Hangman - Chromium", "chromium.Chromium"});
    SetSettingsFilePath("/tmp/report-test/K.ini");
    // The global Settings and the settings path are put back before any expectation, so a failed
    // check cannot leave them changed for later tests.
    const SettingsRecord saved = Settings;
    Settings.PlaySpeed = 4;
    BugReportFacts f = GatherBugReportFacts("hlpmenu", game, desktop);
    Settings = saved;
    SetSettingsFilePath("");
    EXPECT_TRUE(std::regex_match(f.version, std::regex(R"(\d+\.\d+\.\d+)"))) << f.version;
    EXPECT_EQ(f.origin, "hlpmenu");
    EXPECT_TRUE(f.game_window);
    EXPECT_EQ(f.game_class, "chromium.Chromium");
    EXPECT_EQ(f.game_title, "Hangman - Chromium");
    EXPECT_EQ(f.settings_path, "/tmp/report-test/K.ini");
    EXPECT_EQ(f.settings.PlaySpeed, 4);

    // The same handle, once its window is closed, gives no window and an empty class, as does
    // kNoWindow.
    ASSERT_TRUE(desktop.CloseWindow(game));
    f = GatherBugReportFacts("hlpmenu", game, desktop);
    EXPECT_FALSE(f.game_window);
    EXPECT_EQ(f.game_class, "");
    EXPECT_FALSE(GatherBugReportFacts("hlpmenu", kNoWindow, desktop).game_window);
}

std::string FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // Binary mode keeps CR LF and multibyte bytes as they are, so the comparison is byte for byte.
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

TEST(BugReportTextTest, SavesTheBytesAsGivenOrSaysWhereItCouldNot) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / "tresmic-bug-report-save";
    // Clears what an earlier run may have left.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "a-folder");
    const std::string report = "Tresmic report\r\nWort: \xc3\xa4\xe2\x82\xac\n";
    const std::string path = (dir / "report.txt").string();

    BugReportResult r = SaveBugReport(path, report);
    EXPECT_TRUE(r.done);
    EXPECT_EQ(r.text, "Saved to " + path);
    EXPECT_EQ(FileBytes(path), report);
    // A second save replaces the first as a whole.
    EXPECT_TRUE(SaveBugReport(path, "short").done);
    EXPECT_EQ(FileBytes(path), "short");

    struct Case {
        std::filesystem::path target;
    };
    // One target has a missing parent folder and the other is an existing directory, so both saves
    // must fail.
    for (const Case& c : {Case{dir / "missing" / "r.txt"}, Case{dir / "a-folder"}}) {
        r = SaveBugReport(c.target.string(), report);
        EXPECT_FALSE(r.done) << c.target;
        EXPECT_EQ(r.text, "Could not save the report to " + c.target.string());
    }
    // The failed save must not remove or replace the directory.
    EXPECT_TRUE(std::filesystem::is_directory(dir / "a-folder"));
    EXPECT_EQ(CopiedBugReport().text, "Copied to the clipboard");
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tresmic::testing
