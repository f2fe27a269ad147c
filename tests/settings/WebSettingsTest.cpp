/*
 * Checks how web addresses are built from a base and a word or room, and that LoadWebSettings
 * takes entries from the settings file and keeps defaults for the rest.
 */
#include <gtest/gtest.h>

#include "../common/ScratchDir.h"
#include "settings/Config.h"
#include "settings/WebSettings.h"

namespace tresmic::testing {
namespace {

// The word is percent-encoded: letters, digits and -_.~ stay as they are, while space, &, =, #, /
// and ? become %XX. Bytes above 0x7F are encoded one by one (\xE9 becomes %E9). A trailing slash
// on the base is not doubled.
TEST(WebSettingsTest, AddressesKeepThePathsAndEncodeTheWord) {
    struct Case {
        const char* word;
        const char* address;
    };
    for (const Case& c : {Case{"fox", "https://d.example/search?q=fox"},
                          Case{"Fox-1_a.b~", "https://d.example/search?q=Fox-1_a.b~"},
                          Case{"a b&c=d#e", "https://d.example/search?q=a%20b%26c%3Dd%23e"},
                          Case{"\xE9t\xE9/?", "https://d.example/search?q=%E9t%E9%2F%3F"}}) {
        EXPECT_EQ(DefinitionAddress("https://d.example", c.word), c.address) << c.word;
    }
    EXPECT_EQ(RoomAddress("https://g.example", "50"), "https://g.example/games/hangman?tab=50");
    EXPECT_EQ(RoomAddress("https://g.example/", "teens"),
              "https://g.example/games/hangman?tab=teens");
}

// Only SiteURL is in the file. The override is removed right after loading, before the checks, so
// later tests read the normal path.
TEST(WebSettingsTest, EntriesOfTheFileReplaceTheDefaults) {
    ScratchDir scratch;
    const std::string ini = scratch.file("Korvane.ini");
    WriteBytes(ini, "[GENERAL]\r\nSiteURL:=https://games.example\r\n");
    SetSettingsFilePath(ini);
    const WebSettingsRecord r = LoadWebSettings();
    SetSettingsFilePath("");
    EXPECT_EQ(r.SiteURL, "https://games.example");
    EXPECT_EQ(r.DictionaryURL, DefaultWebSettings().DictionaryURL);
    EXPECT_EQ(r.ContactURL, DefaultWebSettings().ContactURL);
}

}  // namespace
}  // namespace tresmic::testing
