/*
 * Checks how the ticker host setting becomes the download address, and how the host and CA file
 * are read from the settings file. The URL table pairs each setting with the address
 * TickerSourceUrl must return, and an empty address means the ticker stays off. The settings test
 * points the settings path at a scratch file, reads once before the file exists and once after
 * writing it, then resets the path.
 */
#include "ticker/TickerSource.h"

#include <gtest/gtest.h>

#include <string>

#include "../common/ScratchDir.h"
#include "settings/Config.h"
#include "settings/Paths.h"
#include "settings/TickerSettings.h"

namespace tresmic {
namespace {

TEST(TickerSourceUrl, BuildsTheFixedPathOnTheHostOrStaysOff) {
    const struct {
        const char* setting;
        const char* url;
    } cases[] = {
        {"news.example.com", "https://news.example.com/tickertext/ticker.txt"},
        {"127.0.0.1:8443", "https://127.0.0.1:8443/tickertext/ticker.txt"},
        {"https://news.example.com/", "https://news.example.com/tickertext/ticker.txt"},
        {"HTTPS://news.example.com", "https://news.example.com/tickertext/ticker.txt"},
        {"[::1]:8443", "https://[::1]:8443/tickertext/ticker.txt"},
        {"", ""},
        {"https://", ""},
        {"http://news.example.com", ""},
        {"news.example.com/other/path", ""},
        {"news.example.com?q=1", ""},
        {"user@news.example.com", ""},
        {"news example.com", ""},
        {"news.example.com:0", ""},
        {"news.example.com:65536", ""},
        {"news.example.com:", ""},
        {"news.example.com:80a", ""},
        {"-flag", ""},
        {"[::1", ""},
        {"[::1]x", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TickerSourceUrl(c.setting), c.url) << c.setting;
    }
}

TEST(LoadTickerSettings, ReadsHostAndCaFileOfGeneral) {
    testing::ScratchDir scratch;
    SetSettingsFilePath(scratch.file("Korvane.ini"));
    // Before the file is written, both fields read as empty.
    EXPECT_EQ(LoadTickerSettings().TickerURL, "");
    EXPECT_EQ(LoadTickerSettings().TickerCAFile, "");

    testing::WriteBytes(scratch.file("Korvane.ini"),
                        "[general]\r\nTickerURL:=news.example.com\r\nTickerCAFile:=ca.pem\r\n");
    const TickerSettingsRecord record = LoadTickerSettings();
    EXPECT_EQ(record.TickerURL, "news.example.com");
    // A relative CA file name comes back joined to the module directory, not as written.
    EXPECT_EQ(record.TickerCAFile, MakeFullPath(GetModuleDir(), "ca.pem"));
    // Resetting the path keeps later tests from reading this test's settings file.
    SetSettingsFilePath("");
}

}  // namespace
}  // namespace tresmic
