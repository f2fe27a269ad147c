// A picture drawn pixelated at any factor from 1.05 to 3, at any phase, gives the factor back
// exactly enough that every one of its pixels is read off the right block.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "../support/ScaledPicture.h"
#include "vision/FineScale.h"

namespace tresmic {
namespace {

// Every pixel its own random colour: each game pixel's edges show, so one phase alone fits. (A
// picture of wide flat blocks may fit several phases at a factor near 1, since nothing shows
// where the one screen pixel of two game pixels lies.)
PixelBuffer Speckles(int w, int h, unsigned seed) {
    std::mt19937 random(seed);
    PixelBuffer image(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            image.setPixel(x, y, random() & 0xFFFFFFU);
        }
    }
    return image;
}

TEST(FineScaleTest, AnyFactorIsFoundPreciselyEnoughToReadEveryPixel) {
    struct Case {
        double factor, phaseX, phaseY;
    };
    const Case cases[] = {{1.05, 0, 0},      {1.07, 0.5, 0.2}, {1.17, 0.3, 0.9}, {1.25, 0, 0},
                          {1.43, 1.1, 0.4},  {1.666, 0.2, 0},  {1.9, 1.5, 0.7},  {2.3, 0.1, 2.0},
                          {2.62, 1.3, 0.6},  {2.85, 2.4, 1.2}, {3.0, 1.5, 2.0}};
    const PixelBuffer source = Speckles(200, 150, 11);
    for (const Case& c : cases) {
        const PixelBuffer scaled =
            testing::ScaleUpPixelated(source, c.factor, c.phaseX, c.phaseY, 4).image;
        const std::vector<DisplayScale> found = FinePixelatedScaleCandidates(scaled);
        ASSERT_FALSE(found.empty()) << c.factor;
        const DisplayScale& s = found.front();
        EXPECT_NEAR(s.factor, c.factor, 0.002) << c.factor;
        const PixelBuffer back = s.ToGamePixels(scaled);
        ASSERT_GE(back.width(), source.width() - 1) << c.factor;
        ASSERT_GE(back.height(), source.height() - 1) << c.factor;
        int wrong = 0;
        for (int y = 0; y < source.height() - 1; ++y) {
            for (int x = 0; x < source.width() - 1; ++x) {
                wrong += back.pixel(x, y) != source.pixel(x, y) ? 1 : 0;
            }
        }
        EXPECT_EQ(wrong, 0) << c.factor << " found " << s.factor << " at (" << s.phaseX << ", "
                            << s.phaseY << ")";
    }
}

TEST(FineScaleTest, NoFactorForAPictureAtItsOwnSizeOrSmoothed) {
    const PixelBuffer source = testing::Blocks(220, 160, 12);
    EXPECT_TRUE(FinePixelatedScaleCandidates(source).empty());
    EXPECT_TRUE(FinePixelatedScaleCandidates(testing::ScaleUpSmoothed(source, 1.6, 0.3, 0.2)).empty());
    EXPECT_TRUE(FinePixelatedScaleCandidates(PixelBuffer(40, 40)).empty());
}

// A smoothed picture's factor and phases put every block edge, out to the far side of the
// picture, within three hundredths of a pixel of where the picture was drawn with it.
TEST(FineScaleTest, AnySmoothedFactorIsFoundToAFractionOfAPixelAcrossThePicture) {
    struct Case {
        double factor, phaseX, phaseY;
    };
    const Case cases[] = {{1.05, 0, 0},     {1.07, 0.5, 0.2},  {1.15, 0.3, 0.9}, {1.37, 0, 0},
                          {1.43, 1.1, 0.4}, {1.666, 0.2, 0},   {1.8, 1.5, 0.7},  {2.2, 0.1, 2.0},
                          {2.62, 1.3, 0.6}, {2.75, 2.4, 1.2},  {3.0, 1.5, 2.0}};
    const PixelBuffer source = testing::Blocks(300, 220, 13);
    for (const Case& c : cases) {
        const PixelBuffer scaled = testing::ScaleUpSmoothed(source, c.factor, c.phaseX, c.phaseY);
        const std::vector<DisplayScale> found = FineSmoothScaleCandidates(scaled);
        ASSERT_FALSE(found.empty()) << c.factor;
        const DisplayScale& s = found.front();
        // The same block edge k under both grids, at both ends of each axis.
        auto off = [&s](double phase, double true_phase, double true_factor, int k) {
            const double want = true_phase + k * true_factor;
            // The found phase may count from another block.
            const double n = std::round((want - phase) / s.factor);
            return std::fabs(phase + n * s.factor - want);
        };
        EXPECT_NEAR(s.factor, c.factor, 0.001) << c.factor;
        for (const int k : {0, source.width() - 1}) {
            EXPECT_LT(off(s.phaseX, c.phaseX, c.factor, k), 0.03) << c.factor << " column edge " << k;
        }
        for (const int k : {0, source.height() - 1}) {
            EXPECT_LT(off(s.phaseY, c.phaseY, c.factor, k), 0.03) << c.factor << " row edge " << k;
        }
    }
}

TEST(FineScaleTest, NoSmoothedFactorForAPictureAtItsOwnSizeOrPixelated) {
    const PixelBuffer source = testing::Blocks(220, 160, 12);
    EXPECT_TRUE(FineSmoothScaleCandidates(source).empty());
    EXPECT_TRUE(
        FineSmoothScaleCandidates(testing::ScaleUpPixelated(source, 1.6, 0.3, 0.2, 4).image).empty());
    EXPECT_TRUE(FineSmoothScaleCandidates(PixelBuffer(40, 40)).empty());
}

}  // namespace
}  // namespace tresmic
