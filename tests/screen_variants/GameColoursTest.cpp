// The cheap test before the other views' tries: every practice screen, under every view and
// colour shift the reader reads, shows the game's colours; the ordinary pages Chromium shows
// (a file listing, a text page with its scrollbar, the new-tab page) do not, so a browser
// without the game is not searched under every view at every cycle.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../screen_read/ReaderFixture.h"
#include "ScreenVariants.h"
#include "codec/PngCodec.h"
#include "screen/GameColours.h"
#include "screen/GameLocator.h"

namespace tresmic::testing {
namespace {

const char* const kScreens[] = {"board-column", "board-rows", "dialog1", "dialog2", "over-0",
                                "over-1", "over-2", "over-yellow", "start", "start-hover"};
const char* const kViews[] = {"", "z80/", "z90/", "x125/", "x150/", "s125/", "s150/"};

TEST(GameColoursTest, EveryPracticeScreenUnderEveryViewShowsThem) {
    for (const char* view : kViews) {
        for (const char* screen : kScreens) {
            const std::string name = std::string(view) + screen;
            if (!std::filesystem::exists(std::string(TRESMIC_TEST_DATA_DIR) + "/practice/" +
                                         name + ".png")) {
                continue;  // the zooms have no start screen
            }
            const PixelBuffer picture = PracticeScreen(name);
            EXPECT_TRUE(ShowsGameColours(picture)) << name;
            for (const variants::Variant& v : variants::ColourVariants()) {
                EXPECT_TRUE(ShowsGameColours(variants::MakeVariant(picture, v, Rect{})))
                    << name << " " << v.Name();
            }
        }
    }
}

TEST(GameColoursTest, OrdinaryPagesDoNot) {
    for (const char* name : {"file-listing", "text-page", "new-tab"}) {
        PixelBuffer image;
        std::string error;
        ASSERT_TRUE(ReadPngFile(std::string(TRESMIC_TEST_DATA_DIR) + "/ordinary/" + name + ".png",
                                image, &error))
            << error;
        EXPECT_FALSE(ShowsGameColours(image)) << name;
    }
}

// Strips of the tiles' white as wide as the given number of pixels, on a white page.
PixelBuffer Strips(int width, int rows) {
    PixelBuffer page(400, 300);
    page.fill(0xFFFFFF);
    for (int y = 10; y < 10 + rows; ++y) {
        for (int x = 0; x < width; ++x) {
            page.setPixel(385 + x - width + 15, y, kTileColour);
        }
    }
    return page;
}

TEST(GameColoursTest, AScrollbarsWidthOfTheTilesWhiteIsNoTile) {
    struct Case {
        int width;
        int rows;
        bool shows;
    };
    const Case cases[] = {
        {15, 280, false},  // Chromium's scrollbar track, however tall
        {16, 16, true},    // a tile's white at 80 %
        {16, 15, false},   // less than a tile's worth
        {40, 10, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShowsGameColours(Strips(c.width, c.rows)), c.shows) << c.width << "x" << c.rows;
    }
}

TEST(GameColoursTest, TheRimsOrangeAloneIsEnough) {
    PixelBuffer page(200, 100);
    page.fill(0xFFFFFF);
    for (int x = 0; x < kRimPixels; ++x) {
        page.setPixel(50 + x, 50, MakeColour(250, 148, 4));
    }
    EXPECT_TRUE(ShowsGameColours(page));
    page.setPixel(50, 50, 0xFFFFFF);
    EXPECT_FALSE(ShowsGameColours(page));
}

}  // namespace
}  // namespace tresmic::testing
