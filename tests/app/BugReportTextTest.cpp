#include <gtest/gtest.h>

#include "app/BugReportText.h"

namespace tresmic::testing {
namespace {

TEST(BugReportTextTest, NamesTheVersionTheGameWindowAndEverySetting) {
    BugReportFacts f;
    f.version = "1.3.0";
    f.origin = "hlpmenu";
    f.game_window = true;
    f.game_class = "chromium.Chromium";
    f.game_title = "Hangman \"Rooms\"\nnext";
    f.settings_path = "/home/u/.config/tresmic/Korvane.ini";
    f.settings.PlaySpeed = 9;
    f.settings.Dictionary = "/data/words.dat";
    const std::string text = ComposeBugReport(f);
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

}  // namespace
}  // namespace tresmic::testing
