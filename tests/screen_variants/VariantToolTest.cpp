// The variant tool makes what it says: shifts that saturate, noise of the amplitude asked and
// the same on every run, ink redrawn inside its area only, blocks of the factor asked.
#include <gtest/gtest.h>

#include <cstdlib>

#include "ScreenVariants.h"

namespace tresmic::variants {
namespace {

PixelBuffer Picture() {
    PixelBuffer image(6, 4);
    const Colour colours[] = {0x000000, 0xFFFFFF, 0x212121, 0x0096FF, 0x808080, 0xFAFAFA};
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 6; ++x) {
            image.setPixel(x, y, colours[(x + y) % 6]);
        }
    }
    return image;
}

TEST(VariantToolTest, ColourShiftSaturatesAtTheLimits) {
    const PixelBuffer shifted = ShiftColours(Picture(), 3, -2, 4);
    EXPECT_EQ(shifted.pixel(0, 0), MakeColour(3, 0, 4));        // black
    EXPECT_EQ(shifted.pixel(1, 0), MakeColour(255, 253, 255));  // white
    EXPECT_EQ(shifted.pixel(3, 0), MakeColour(255, 148, 4));    // orange
}

TEST(VariantToolTest, NoiseStaysWithinItsAmplitudeAndRepeatsPerSeed) {
    PixelBuffer grey(64, 64);
    grey.fill(0x808080);
    const PixelBuffer a = AddNoise(grey, 2, 5);
    EXPECT_EQ(a, AddNoise(grey, 2, 5));
    EXPECT_NE(a, AddNoise(grey, 2, 6));
    int largest = 0;
    for (int y = 0; y < 64; ++y) {
        for (int i = 0; i < 3 * 64; ++i) {
            largest = std::max(largest, std::abs(a.scanline(y)[i] - 0x80));
        }
    }
    EXPECT_EQ(largest, 2);
}

TEST(VariantToolTest, InkIsRedrawnInsideItsAreaOnly) {
    const PixelBuffer image = Picture();
    const PixelBuffer lighter = RedrawInk(image, Rect{1, 0, 5, 1}, 26);
    EXPECT_EQ(lighter.pixel(2, 0), 0x3B3B3B);  // 0x21 + 26
    EXPECT_EQ(lighter.pixel(0, 0), 0x000000);  // outside the area
    EXPECT_EQ(lighter.pixel(1, 0), 0xFFFFFF);  // paper, not ink
    EXPECT_EQ(lighter.pixel(3, 0), 0x0096FF);  // the orange rim is no ink
    EXPECT_EQ(RedrawInk(image, Rect{1, 0, 5, 1}, -40).pixel(2, 0), 0x000000);
}

TEST(VariantToolTest, PixelatedScaleRepeatsEachPixelOverItsBlock) {
    const PixelBuffer image = Picture();
    const PixelBuffer twice = ScaleUp(image, Scaling::Pixelated, 2.0, 0, 0);
    ASSERT_EQ(twice.width(), 12);
    ASSERT_EQ(twice.height(), 8);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 12; ++x) {
            EXPECT_EQ(twice.pixel(x, y), image.pixel(x / 2, y / 2)) << x << "," << y;
        }
    }
    // Smoothed, a pixel between two blocks is their blend.
    const PixelBuffer smooth = ScaleUp(image, Scaling::Smoothed, 2.0, 0, 0);
    EXPECT_EQ(RedOf(smooth.pixel(2, 0)), 191);  // a quarter black, three quarters white
}

TEST(VariantToolTest, NamesAreDistinct) {
    std::vector<std::string> names;
    for (const Variant& v : ColourVariants()) names.push_back(v.Name());
    for (const Variant& v : TooNoisyVariants()) names.push_back(v.Name());
    for (const Variant& v : InkVariants()) names.push_back(v.Name());
    for (const Variant& v : ScaleVariants(Scaling::Pixelated)) names.push_back(v.Name());
    for (const Variant& v : ScaleVariants(Scaling::Smoothed)) names.push_back(v.Name());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
}

}  // namespace
}  // namespace tresmic::variants
