// Finding the scale and phase of a picture scaled with smoothing, and solving the game's pixels
// back from the blend.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <random>

#include "../support/ScaledPicture.h"
#include "vision/SmoothScale.h"

namespace tresmic::testing {
namespace {

struct Case {
    double factor;
    double phaseX;
    double phaseY;
    // The most levels a solved pixel may miss by: the browser's rounding of each blend, worst
    // at 110 %, where eleven screen pixels carry ten game pixels.
    int maxMiss = 3;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.factor << " at (" << c.phaseX << ", " << c.phaseY << ")";
}

// The phase along one axis lies within a sixteenth of a pixel of the true one, modulo a block.
bool NearPhase(double found, double truth, double factor) {
    const double d = std::fmod(std::fabs(found - truth), factor);
    return std::min(d, factor - d) <= 1.0 / 16;
}

class SmoothedBlocksTest : public ::testing::TestWithParam<Case> {};

TEST_P(SmoothedBlocksTest, TheScaleIsFoundAndThePixelsComeBackWithinAFewLevels) {
    const Case c = GetParam();
    const PixelBuffer source = Blocks(240, 160, 11);
    const PixelBuffer smoothed = ScaleUpSmoothed(source, c.factor, c.phaseX, c.phaseY);
    const std::vector<DisplayScale> found = SmoothScaleCandidates(smoothed);
    ASSERT_FALSE(found.empty());
    EXPECT_DOUBLE_EQ(found.front().factor, c.factor);
    EXPECT_TRUE(NearPhase(found.front().phaseX, c.phaseX, c.factor)) << found.front().phaseX;
    EXPECT_TRUE(NearPhase(found.front().phaseY, c.phaseY, c.factor)) << found.front().phaseY;

    const DisplayScale truth{c.factor, c.phaseX, c.phaseY};
    const PixelBuffer back =
        UnblendSmoothScale(smoothed, truth, source.width(), source.height());
    ASSERT_EQ(back.width(), source.width());
    ASSERT_EQ(back.height(), source.height());
    int worst = 0;
    long exact = 0;
    for (int y = 1; y + 1 < source.height(); ++y) {
        for (int x = 1; x + 1 < source.width(); ++x) {
            int miss = 0;
            for (int ch = 0; ch < 3; ++ch) {
                miss = std::max(miss, std::abs(back.scanline(y)[3 * x + ch] -
                                               source.scanline(y)[3 * x + ch]));
            }
            worst = std::max(worst, miss);
            exact += miss == 0 ? 1 : 0;
        }
    }
    const double pixels = (source.width() - 2.0) * (source.height() - 2.0);
    EXPECT_LE(worst, c.maxMiss);
    EXPECT_GE(static_cast<double>(exact) / pixels, 0.5);
}

INSTANTIATE_TEST_SUITE_P(UsualFactors, SmoothedBlocksTest,
                         ::testing::Values(Case{1.25, 0.5, 0.25}, Case{1.5, 0, 0.5},
                                           Case{1.1, 0.3, 0.9, 16}, Case{4.0 / 3.0, 1.0, 0.2},
                                           Case{1.75, 0.6, 1.2}, Case{2, 1, 0.4},
                                           Case{3, 2.5, 0.7}));

// Sharp edges are no blend: a picture at its own pixels, or scaled pixelated, fits no smoothed
// scale, and neither does a flat one.
TEST(SmoothScaleTest, SharpOrFlatPicturesFitNoSmoothedScale) {
    const PixelBuffer source = Blocks(240, 160, 3);
    EXPECT_TRUE(SmoothScaleCandidates(source).empty());
    EXPECT_TRUE(SmoothScaleCandidates(ScaleUpPixelated(source, 1.5, 0, 0).image).empty());
    EXPECT_TRUE(SmoothScaleCandidates(ScaleUpPixelated(source, 1.25, 0.5, 0.75).image).empty());
    PixelBuffer flat(200, 150);
    flat.fill(0x808080);
    EXPECT_TRUE(SmoothScaleCandidates(flat).empty());
    EXPECT_TRUE(SmoothScaleCandidates(PixelBuffer()).empty());
}

}  // namespace
}  // namespace tresmic::testing
