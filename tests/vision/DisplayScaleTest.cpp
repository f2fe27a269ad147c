// Finding the display scale of a pixelated picture and bringing it back to its own pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <random>

#include "../support/ScaledPicture.h"
#include "vision/Capture.h"
#include "vision/DisplayScale.h"

namespace tresmic::testing {
namespace {

TEST(DisplayScaleTest, APictureAtItsOwnPixelsFitsNoScale) {
    EXPECT_TRUE(PixelatedScaleCandidates(Blocks(300, 200, 3)).empty());
    EXPECT_TRUE(PixelatedScaleCandidates(PixelBuffer()).empty());
    PixelBuffer flat(100, 100);
    flat.fill(0x808080);
    EXPECT_TRUE(PixelatedScaleCandidates(flat).empty());
}

TEST(DisplayScaleTest, TheNativeScaleChangesNothing) {
    const DisplayScale native;
    EXPECT_TRUE(native.IsNative());
    EXPECT_EQ(native.ToWindow(Point{17, -3}), (Point{17, -3}));
    EXPECT_EQ(native.ToWindow(Rect{1, 2, 3, 4}), (Rect{1, 2, 3, 4}));
    const PixelBuffer picture = Blocks(40, 30, 5);
    EXPECT_EQ(native.ToGamePixels(picture), picture);
}

struct Case {
    double factor;
    double phaseX;
    double phaseY;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.factor << " at (" << c.phaseX << ", " << c.phaseY << ")";
}

class ScaledBlocksTest : public ::testing::TestWithParam<Case> {};

TEST_P(ScaledBlocksTest, TheScaleIsFoundAndThePixelsComeBackExactly) {
    const Case c = GetParam();
    const PixelBuffer source = Blocks(240, 160, 11);
    const ScaledPicture scaled = ScaleUpPixelated(source, c.factor, c.phaseX, c.phaseY, 7);
    const std::vector<DisplayScale> found = PixelatedScaleCandidates(scaled.image);
    ASSERT_FALSE(found.empty());
    const DisplayScale& best = found.front();
    EXPECT_DOUBLE_EQ(best.factor, c.factor);
    const PixelBuffer back = best.ToGamePixels(scaled.image);
    // Game pixel 0 may be counted from the block before the window's edge when the phase is
    // nearly a whole block; then the picture comes back shifted by that one pixel.
    const int shift = best.phaseX < 0 && c.phaseX > 0 ? 1 : 0;
    const int shift_y = best.phaseY < 0 && c.phaseY > 0 ? 1 : 0;
    ASSERT_GE(back.width(), source.width() - 1);
    ASSERT_GE(back.height(), source.height() - 1);
    EXPECT_EQ(CutArea(back, shift, shift_y, source.width() - 2 + shift, source.height() - 2 + shift_y),
              CutArea(source, 0, 0, source.width() - 2, source.height() - 2));
    // A pointer on the window pixel a game point maps to is over that game point: the
    // browser finds the game pixel from the pixel's corner.
    for (int i = 0; i < source.width() - 1; ++i) {
        const int j = i % (source.height() - 1);
        const Point w = best.ToWindow(Point{i + shift, j + shift_y});
        EXPECT_EQ(static_cast<int>(std::floor((w.x - c.phaseX) / c.factor)), i) << "column " << i;
        EXPECT_EQ(static_cast<int>(std::floor((w.y - c.phaseY) / c.factor)), j) << "row " << j;
    }
}

INSTANTIATE_TEST_SUITE_P(Factors, ScaledBlocksTest,
                         ::testing::Values(Case{1.1, 0, 0}, Case{1.25, 0, 0},
                                           Case{1.25, 0.5, 0.2}, Case{4.0 / 3.0, 0.4, 1.0},
                                           Case{1.5, 0, 0}, Case{1.5, 0.75, 1.25},
                                           Case{1.75, 1.0, 0.5}, Case{2, 0, 0}, Case{2, 1.5, 1},
                                           Case{2.5, 2, 0}, Case{3, 0.5, 2.5}));

}  // namespace
}  // namespace tresmic::testing
