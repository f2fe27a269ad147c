// Finding the scale and phase of a picture scaled with smoothing, and solving the game's pixels
// back from the blend.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <ostream>
#include <random>

#include "../support/ReferenceUnblend.h"
#include "../support/ScaledPicture.h"
#include "vision/Resources.h"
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

// A game's screen: a flat background with small patches of other colours here and there.
PixelBuffer Patches(int w, int h, int patches, unsigned seed) {
    std::mt19937 random(seed);
    PixelBuffer image(w, h);
    image.fill(0x603020);
    for (int n = 0; n < patches; ++n) {
        const int x = static_cast<int>(random() % static_cast<unsigned>(w - 20));
        const int y = static_cast<int>(random() % static_cast<unsigned>(h - 20));
        const int pw = 2 + static_cast<int>(random() % 12);
        const int ph = 2 + static_cast<int>(random() % 12);
        const Colour colour = random() & 0xFFFFFFU;
        for (int j = y; j < y + ph; ++j) {
            for (int i = x; i < x + pw; ++i) {
                image.setPixel(i, j, colour);
            }
        }
    }
    return image;
}

// A window shows the browser's toolbar, drawn at the screen's own pixels and busier than the
// page, above the smoothed page: every column crosses it, and the scale is still found, with
// its phase.
TEST(SmoothScaleTest, ASharpToolbarAboveThePageLeavesTheScaleFound) {
    const PixelBuffer page = ScaleUpSmoothed(Patches(400, 260, 300, 9), 1.25, 0.5, 0.25);
    const PixelBuffer toolbar = Blocks(page.width(), 90, 6);
    PixelBuffer window(page.width(), toolbar.height() + page.height());
    for (int y = 0; y < window.height(); ++y) {
        const PixelBuffer& from = y < toolbar.height() ? toolbar : page;
        const int row = y < toolbar.height() ? y : y - toolbar.height();
        std::copy_n(from.scanline(row), 3 * window.width(), window.scanline(y));
    }
    const std::vector<DisplayScale> found = SmoothScaleCandidates(window);
    ASSERT_FALSE(found.empty());
    EXPECT_DOUBLE_EQ(found.front().factor, 1.25);
    EXPECT_TRUE(NearPhase(found.front().phaseX, 0.5, 1.25)) << found.front().phaseX;
    // The page starts 90 rows down: its phase counted from the window's top.
    EXPECT_TRUE(NearPhase(found.front().phaseY, 90.25, 1.25)) << found.front().phaseY;
}

// The tolerance the nearest match needs at an offset: its largest channel difference.
int ToleranceNeeded(const PixelBuffer& haystack, const PixelBuffer& needle) {
    int least = 256;
    for (int oy = 0; oy + needle.height() <= haystack.height(); ++oy) {
        for (int ox = 0; ox + needle.width() <= haystack.width(); ++ox) {
            int worst = 0;
            for (int y = 0; y < needle.height() && worst < least; ++y) {
                const uint8_t* h = haystack.scanline(oy + y) + 3 * ox;
                const uint8_t* n = needle.scanline(y);
                for (int i = 0; i < 3 * needle.width(); ++i) {
                    worst = std::max(worst, std::abs(h[i] - n[i]));
                }
            }
            least = std::min(least, worst);
        }
    }
    return least;
}

// Each word tile's letter, blended and solved back, passes the reader's tolerance against its
// own tile and no other: the letters stay apart without leaning on which match is nearest.
TEST(SmoothScaleTest, SolvedTileLettersPassTheirOwnTileOnly) {
    const int tile_ids[] = {179, 180, 181, 182, 183, 184, 185, 186, 187, 188, 189, 190, 191,
                            192, 193, 194, 195, 196, 197, 198, 199, 200, 201, 202, 204, 203};
    for (const DisplayScale scale : {DisplayScale{1.25, 0.5, 0.25}, DisplayScale{1.5, 0, 0.5},
                                     DisplayScale{1.75, 0.6, 1.2}}) {
        int worst_own = 0;
        int best_other = 256;
        for (int own : tile_ids) {
            const PixelBuffer tile = LoadResourceBitmap(own);
            ASSERT_FALSE(tile.empty());
            const PixelBuffer back = UnblendSmoothScale(
                ScaleUpSmoothed(tile, scale.factor, scale.phaseX, scale.phaseY), scale,
                tile.width(), tile.height());
            // The part of a tile the reader cuts out: its letter with some white around it.
            PixelBuffer piece(18, 10);
            for (int y = 0; y < piece.height(); ++y) {
                std::copy_n(back.scanline(y + 7) + 3 * 5, 3 * piece.width(), piece.scanline(y));
            }
            for (int other : tile_ids) {
                const int needed = ToleranceNeeded(LoadResourceBitmap(other), piece);
                if (other == own) {
                    worst_own = std::max(worst_own, needed);
                } else {
                    best_other = std::min(best_other, needed);
                }
            }
        }
        std::printf("smoothed %.2f: own tile within %d, nearest other beyond %d, tolerance %d\n",
                    scale.factor, worst_own, best_other, kSmoothedLetterTolerance);
        EXPECT_LE(worst_own, kSmoothedLetterTolerance) << scale.factor;
        EXPECT_GT(best_other, kSmoothedLetterTolerance) << scale.factor;
    }
}

// The solve against the plain dense one on blends of random blocks, the picture's edges and
// corners included: within one level everywhere.
struct AgreeCase {
    double factor;
    double phaseX;
    double phaseY;
    int width;
    int height;
};

void PrintTo(const AgreeCase& c, std::ostream* os) {
    *os << c.factor << " at (" << c.phaseX << ", " << c.phaseY << "), " << c.width << " x "
        << c.height;
}

class SolveAgreesTest : public ::testing::TestWithParam<AgreeCase> {};

TEST_P(SolveAgreesTest, WithThePlainSolveWithinOneLevel) {
    const AgreeCase c = GetParam();
    const PixelBuffer smoothed =
        ScaleUpSmoothed(Blocks(c.width, c.height, 17), c.factor, c.phaseX, c.phaseY);
    const DisplayScale scale{c.factor, c.phaseX, c.phaseY};
    const PixelBuffer fast = UnblendSmoothScale(smoothed, scale, c.width, c.height);
    const PixelBuffer plain = ReferenceUnblend(smoothed, scale, c.width, c.height);
    EXPECT_LE(MostLevelsApart(fast, plain), 1);
}

// Sizes that leave a part block of rows and a part strip of columns, and a picture narrower
// than one strip.
INSTANTIATE_TEST_SUITE_P(Blends, SolveAgreesTest,
                         ::testing::Values(AgreeCase{1.25, 0.5, 0.25, 61, 43},
                                           AgreeCase{1.5, 0, 0.5, 50, 37},
                                           AgreeCase{1.1, 0.3, 0.9, 47, 29},
                                           AgreeCase{4.0 / 3.0, 1.0, 0.2, 40, 30},
                                           AgreeCase{2, 1, 0.4, 13, 9},
                                           AgreeCase{3, 2.5, 0.7, 20, 17}));

// A located game's area is solved at every pass: the kept solve serves the same pixels, scale
// and size again, and anything else is solved afresh.
TEST(SmoothScaleTest, TheKeptSolveServesOnlyTheSamePixelsScaleAndSize) {
    const DisplayScale scale{1.25, 0.5, 0.25};
    PixelBuffer picture = ScaleUpSmoothed(Blocks(60, 40, 5), 1.25, 0.5, 0.25);
    SmoothSolveCache cache;
    EXPECT_EQ(cache.Unblend(picture, scale, 60, 40), UnblendSmoothScale(picture, scale, 60, 40));
    EXPECT_EQ(cache.Unblend(picture, scale, 60, 40), UnblendSmoothScale(picture, scale, 60, 40));
    EXPECT_EQ(cache.solves(), 1);

    picture.setPixel(37, 25, picture.pixel(37, 25) ^ 0x000100);
    EXPECT_EQ(cache.Unblend(picture, scale, 60, 40), UnblendSmoothScale(picture, scale, 60, 40));
    const DisplayScale moved{1.25, 0.5, 0.75};
    EXPECT_EQ(cache.Unblend(picture, moved, 60, 40), UnblendSmoothScale(picture, moved, 60, 40));
    EXPECT_EQ(cache.Unblend(picture, moved, 59, 40), UnblendSmoothScale(picture, moved, 59, 40));
    EXPECT_EQ(cache.Unblend(picture, moved, 59, 41), UnblendSmoothScale(picture, moved, 59, 41));
    EXPECT_EQ(cache.solves(), 5);
}

}  // namespace
}  // namespace tresmic::testing
