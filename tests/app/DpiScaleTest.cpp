#include <gtest/gtest.h>

#include <vector>

#include "app/DpiScale.h"
#include "app/MainLayout.h"

namespace tresmic::testing {
namespace {

constexpr Colour kWhite = 0xFFFFFF;
constexpr Colour kBlack = 0x000000;

TEST(DpiScaleTest, LengthsRoundToTheNearestPixelAtEachDensity) {
    struct Case {
        int px, at120, at144, at192;
    };
    const std::vector<Case> cases = {
        {0, 0, 0, 0},         {1, 1, 2, 2},         {2, 3, 3, 4},        {3, 4, 5, 6},
        {13, 16, 20, 26},     {227, 284, 341, 454}, {328, 410, 492, 656}, {232, 290, 348, 464},
        {-232, -290, -348, -464}, {-3, -4, -5, -6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.px);
        EXPECT_EQ(ScaleToDpi(c.px, 96), c.px);
        EXPECT_EQ(ScaleToDpi(c.px, 120), c.at120);
        EXPECT_EQ(ScaleToDpi(c.px, 144), c.at144);
        EXPECT_EQ(ScaleToDpi(c.px, 192), c.at192);
    }
    // A density that could not be read, or one below Windows' least, is the base one.
    EXPECT_EQ(ScaleToDpi(227, 0), 227);
    EXPECT_EQ(ScaleToDpi(227, 72), 227);
}

TEST(DpiScaleTest, BoxesThatTouchStillTouchAndNoneOverlaps) {
    // Every pair of neighbours across the skin's width, for each density: scaling each box's
    // size on its own would open gaps or overlaps of a pixel here and there.
    for (const int dpi : {96, 120, 144, 168, 192}) {
        SCOPED_TRACE(dpi);
        for (int left = 0; left < 120; ++left) {
            for (int width = 1; width < 40; ++width) {
                const ControlBox a = ScaleToDpi(ControlBox{left, left / 3, width, width + 1}, dpi);
                const ControlBox b =
                    ScaleToDpi(ControlBox{left + width, left / 3 + width + 1, 7, 5}, dpi);
                ASSERT_EQ(a.right(), b.left) << left << "+" << width;
                ASSERT_EQ(a.bottom(), b.top) << left << "+" << width;
                ASSERT_GE(a.width, width) << left << "+" << width;
            }
        }
    }
}

TEST(DpiScaleTest, MainWindowAtEachDensity) {
    EXPECT_EQ(LayOutMainWindowAtDpi(kMainClientWidth, kMainClientHeight, 96).auto_play,
              LayOutMainWindow().auto_play);
    struct Case {
        int dpi;
        ControlBox auto_play, status_line, order_random;
    };
    const std::vector<Case> cases = {
        {96, {123, 234, 93, 32}, {9, 307, 143, 17}, {148, 87, 71, 15}},
        {120, {154, 293, 116, 40}, {11, 384, 179, 21}, {185, 109, 89, 19}},
        {144, {185, 351, 139, 48}, {14, 461, 214, 25}, {222, 131, 107, 22}},
        {192, {246, 468, 186, 64}, {18, 614, 286, 34}, {296, 174, 142, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dpi);
        const MainLayout l = LayOutMainWindowAtDpi(kMainClientWidth, kMainClientHeight, c.dpi);
        EXPECT_EQ(l.auto_play, c.auto_play);
        EXPECT_EQ(l.panes[0], c.status_line);
        EXPECT_EQ(l.order_buttons[2], c.order_random);
        const int width = ScaleToDpi(kMainClientWidth, c.dpi);
        EXPECT_EQ(l.panes[1].right(), width);
        EXPECT_EQ(l.order_buttons[0].right(), l.order_buttons[1].left);
        EXPECT_EQ(l.order_buttons[1].right(), l.order_buttons[2].left);
        EXPECT_EQ(l.order_buttons[2].bottom(), l.candidate_list.top);
        EXPECT_EQ(l.panes[2].bottom(), l.panes[4].top);
        // A pixel apart at 96 dpi, apart at every density.
        EXPECT_LT(l.panes[2].right(), l.panes[3].left);
        // The ticker's host stays on the status bar's right end.
        EXPECT_EQ(l.ticker_host.left, l.panes[0].right());
    }
    // Collapsed, the status bar keeps to the shorter client's bottom.
    const MainLayout low = LayOutMainWindowAtDpi(kMainClientWidth, 96, 144);
    EXPECT_EQ(low.panes[0].bottom(), ScaleToDpi(96 - 4, 144));
}

TEST(DpiScaleTest, FontsFollowTheDensity) {
    struct Case {
        int points, dpi, height;
    };
    for (const Case& c : std::vector<Case>{{10, 96, -13}, {10, 120, -17}, {10, 144, -20},
                                           {10, 192, -27}, {8, 96, -11}, {8, 144, -16},
                                           {10, 0, -13}}) {
        EXPECT_EQ(FontHeightForDpi(c.points, c.dpi), c.height) << c.points << " at " << c.dpi;
    }
}

PixelBuffer Filled(int w, int h, Colour c) {
    PixelBuffer b(w, h);
    b.fill(c);
    return b;
}

TEST(DpiScaleTest, BitmapsRepeatPixelsAtWholeFactors) {
    PixelBuffer checker(2, 2);
    checker.setPixel(0, 0, kWhite);
    checker.setPixel(1, 1, kWhite);
    checker.setPixel(1, 0, 0x0000FF);
    const PixelBuffer twice = ScaleBitmapToDpi(checker, 192);
    ASSERT_EQ(twice.width(), 4);
    ASSERT_EQ(twice.height(), 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            EXPECT_EQ(twice.pixel(x, y), checker.pixel(x / 2, y / 2)) << x << "," << y;
        }
    }
    EXPECT_EQ(ScaleBitmapToDpi(checker, 96), checker);
    EXPECT_TRUE(ScaleBitmapToDpi(PixelBuffer(), 144).empty());
}

TEST(DpiScaleTest, BitmapsAverageTheAreaBetweenWholeFactors) {
    // A one-pixel black line on white, four pixels wide, at 150 %: six pixels, the line one
    // full black pixel and one half grey; the white around it exactly white, so that a picture
    // drawn with white transparent keeps its outline.
    PixelBuffer line = Filled(4, 2, kWhite);
    line.setPixel(1, 0, kBlack);
    line.setPixel(1, 1, kBlack);
    const PixelBuffer at144 = ScaleBitmapToDpi(line, 144);
    ASSERT_EQ(at144.width(), 6);
    ASSERT_EQ(at144.height(), 3);
    const std::vector<Colour> row = {kWhite, 0x808080, kBlack, kWhite, kWhite, kWhite};
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 6; ++x) {
            EXPECT_EQ(at144.pixel(x, y), row[static_cast<size_t>(x)]) << x << "," << y;
        }
    }
    // The skin's size, and a flat colour stays exactly that colour, at 125 % too.
    const PixelBuffer skin = ScaleBitmapToDpi(Filled(227, 328, 0x3366CC), 120);
    EXPECT_EQ(skin.width(), 284);
    EXPECT_EQ(skin.height(), 410);
    EXPECT_EQ(skin, Filled(284, 410, 0x3366CC));
    // The ink is kept: a column of 8 grey levels blended, never brighter or darker overall.
    PixelBuffer ramp(1, 8);
    long long sum96 = 0;
    for (int y = 0; y < 8; ++y) {
        const auto level = static_cast<uint8_t>(y * 36);
        ramp.setPixel(0, y, MakeColour(level, level, level));
        sum96 += level;
    }
    const PixelBuffer ramp120 = ScaleBitmapToDpi(ramp, 120);
    ASSERT_EQ(ramp120.height(), 10);
    long long sum120 = 0;
    for (int y = 0; y < 10; ++y) {
        sum120 += RedOf(ramp120.pixel(0, y));
    }
    EXPECT_NEAR(static_cast<double>(sum120), static_cast<double>(sum96) * 1.25, 5.0);
}

}  // namespace
}  // namespace tresmic::testing
