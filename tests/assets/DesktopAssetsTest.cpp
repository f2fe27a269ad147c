#include "DesktopAssets.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "vision/BitmapOps.h"
#include "vision/Resources.h"

namespace tresmic::assets {
namespace {

struct Rgba {
    int r, g, b, a;
    bool operator==(const Rgba&) const = default;
};

Rgba At(const RgbaImage& image, int x, int y) {
    const uint8_t* p = &image.pixels[(static_cast<size_t>(y) * image.size + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// A 4 x 4 picture: a transparent white left half, a red top right and a blue bottom right.
PixelBuffer Quadrants() {
    PixelBuffer image(4, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            image.setPixel(x, y,
                           x < 2 ? kTransparentColour
                                 : (y < 2 ? MakeColour(200, 0, 0) : MakeColour(0, 0, 100)));
        }
    }
    return image;
}

TEST(ScaleIcon, WholeMultiplesRepeatPixelsAndWhiteIsTransparent) {
    const RgbaImage big = ScaleIcon(Quadrants(), 8);
    ASSERT_EQ(big.size, 8);
    ASSERT_EQ(big.pixels.size(), 8u * 8u * 4u);
    EXPECT_EQ(At(big, 0, 0).a, 0);
    EXPECT_EQ(At(big, 3, 7).a, 0);
    EXPECT_EQ(At(big, 4, 0), (Rgba{200, 0, 0, 255}));
    EXPECT_EQ(At(big, 7, 3), (Rgba{200, 0, 0, 255}));
    EXPECT_EQ(At(big, 4, 4), (Rgba{0, 0, 100, 255}));
    EXPECT_EQ(At(big, 7, 7), (Rgba{0, 0, 100, 255}));
}

TEST(ScaleIcon, ShrinkingAveragesWithoutLighteningTheEdges) {
    const struct {
        int size;
        int x, y;
        Rgba want;
    } cases[] = {
        // 2 x 2: each pixel is one quadrant.
        {2, 0, 0, {0, 0, 0, 0}},
        {2, 1, 0, {200, 0, 0, 255}},
        {2, 1, 1, {0, 0, 100, 255}},
        // 1 x 1: half transparent; the colour is the mean of the opaque half, not washed white.
        {1, 0, 0, {100, 0, 50, 128}},
        // 3 x 3: the top middle pixel covers as much transparent white as red; the middle right
        // one as much red as blue, all opaque.
        {3, 1, 0, {200, 0, 0, 128}},
        {3, 2, 1, {100, 0, 50, 255}},
    };
    for (const auto& c : cases) {
        const RgbaImage image = ScaleIcon(Quadrants(), c.size);
        ASSERT_EQ(image.size, c.size);
        const Rgba got = At(image, c.x, c.y);
        // Within one step: an exact half may round either way.
        const bool near = std::abs(got.r - c.want.r) <= 1 && std::abs(got.g - c.want.g) <= 1 &&
                          std::abs(got.b - c.want.b) <= 1 && std::abs(got.a - c.want.a) <= 1;
        EXPECT_TRUE(near) << c.size << " at " << c.x << "," << c.y << ": " << got.r << " "
                               << got.g << " " << got.b << " " << got.a;
    }
}

TEST(ScaleIcon, EmptyInputOrSizeGivesNothing) {
    EXPECT_EQ(ScaleIcon(PixelBuffer(), 16).size, 0);
    EXPECT_TRUE(ScaleIcon(Quadrants(), 0).pixels.empty());
}

TEST(ScaleIcon, TheProgramIconKeepsItsTransparentCorners) {
    const PixelBuffer icon = LoadResourceBitmap(128);
    ASSERT_FALSE(icon.empty());
    ASSERT_EQ(icon.pixel(0, 0), kTransparentColour);
    for (const int size : {16, 48, 256}) {
        const RgbaImage image = ScaleIcon(icon, size);
        EXPECT_EQ(At(image, 0, 0).a, 0) << size;
        EXPECT_EQ(At(image, size / 2, size / 2).a, 255) << size;
    }
}

uint32_t Le(const std::vector<uint8_t>& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) {
        v = v << 8 | b[at + static_cast<size_t>(i)];
    }
    return v;
}

TEST(ChimeWav, IsAPlayablePcmFileWithSound) {
    const std::vector<uint8_t> wav = ChimeWav();
    ASSERT_GT(wav.size(), 44u);
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    EXPECT_EQ(Le(wav, 4, 4), wav.size() - 8);
    EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(Le(wav, 16, 4), 16u);  // fmt chunk size
    EXPECT_EQ(Le(wav, 20, 2), 1u);   // PCM
    EXPECT_EQ(Le(wav, 22, 2), 1u);   // mono
    EXPECT_EQ(Le(wav, 24, 4), static_cast<uint32_t>(kChimeSampleRate));
    EXPECT_EQ(Le(wav, 28, 4), static_cast<uint32_t>(kChimeSampleRate * 2));
    EXPECT_EQ(Le(wav, 32, 2), 2u);
    EXPECT_EQ(Le(wav, 34, 2), 16u);
    EXPECT_EQ(std::string(wav.begin() + 36, wav.begin() + 40), "data");
    EXPECT_EQ(Le(wav, 40, 4), wav.size() - 44);
    // Between a quarter and two seconds, loud somewhere, and not clipped flat.
    const size_t samples = (wav.size() - 44) / 2;
    EXPECT_GT(samples, static_cast<size_t>(kChimeSampleRate / 4));
    EXPECT_LT(samples, static_cast<size_t>(kChimeSampleRate * 2));
    int peak = 0;
    int atLimit = 0;
    for (size_t i = 0; i < samples; ++i) {
        const int s = static_cast<int16_t>(Le(wav, 44 + 2 * i, 2));
        peak = std::max(peak, std::abs(s));
        atLimit += std::abs(s) >= 32767 ? 1 : 0;
    }
    EXPECT_GT(peak, 8000);
    EXPECT_EQ(atLimit, 0);
    EXPECT_EQ(ChimeWav(), wav) << "the same bytes every time";
}

}  // namespace
}  // namespace tresmic::assets
