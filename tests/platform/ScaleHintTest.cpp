// The display scale read from a desktop's DPI setting.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/ScaleHint.h"

namespace tresmic::testing {
namespace {

TEST(ScaleHintTest, XftDpiIsReadFromTheResourceLines) {
    struct Case {
        std::string resources;
        std::optional<double> dpi;
    };
    const Case cases[] = {
        {"Xft.dpi:\t144\n", 144.0},
        {"Xcursor.theme:\tAdwaita\nXft.dpi:\t120\nXft.hinting:\t1\n", 120.0},
        {"Xft.dpi: 96.5", 96.5},             // no final newline, spaces
        {"Xft.dpi:\t144\r\n", 144.0},        // CR LF
        {"Xft.dpix:\t144\nXft.dpi:\t192\n", 192.0},  // only the exact name
        {"Xft.antialias:\t1\n", std::nullopt},
        {"", std::nullopt},
        {"Xft.dpi:\tlarge\n", std::nullopt},
        {"Xft.dpi:\t144dpi\n", std::nullopt},
        {"Xft.dpi:\n", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(XftDpi(c.resources), c.dpi) << c.resources;
    }
}

TEST(ScaleHintTest, ScaleIsTheDpiOverNinetySixWithinWhatScreensHave) {
    EXPECT_EQ(ScaleFromDpi(96), 1.0);
    EXPECT_EQ(ScaleFromDpi(120), 1.25);
    EXPECT_EQ(ScaleFromDpi(144), 1.5);
    EXPECT_EQ(ScaleFromDpi(192), 2.0);
    EXPECT_EQ(ScaleFromDpi(0), std::nullopt);
    EXPECT_EQ(ScaleFromDpi(-96), std::nullopt);
    EXPECT_EQ(ScaleFromDpi(5000), std::nullopt);
}

TEST(ScaleHintTest, ScreenSizeGivesTheDpiWhenTheMillimetresAreKnown) {
    // 1280 pixels over 338.67 mm is 96 DPI: the figure Xvfb and many drivers make up.
    EXPECT_NEAR(*DpiFromScreenSize(1280, 339), 95.9, 0.1);
    EXPECT_NEAR(*DpiFromScreenSize(3840, 508), 192.0, 0.01);
    EXPECT_EQ(DpiFromScreenSize(1280, 0), std::nullopt);
    EXPECT_EQ(DpiFromScreenSize(0, 300), std::nullopt);
}

}  // namespace
}  // namespace tresmic::testing
