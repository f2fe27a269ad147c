// The board marker is found under a shift of each channel by a few levels, with the shift it
// shows, and not under a change that is no shift; a frame moved back reads as the original.
#include <gtest/gtest.h>

#include <random>

#include "../support/ScaledPicture.h"
#include "vision/ColourShift.h"
#include "vision/Resources.h"

namespace tresmic {
namespace {

constexpr int kBoardMarker = 157;

// Stored blue, green, red, as the buffer holds them.
PixelBuffer Shifted(const PixelBuffer& image, int red, int green, int blue, int noise = 0,
                    unsigned seed = 1) {
    PixelBuffer out = image;
    std::mt19937 random(seed);
    const int shift[3] = {blue, green, red};
    for (int y = 0; y < out.height(); ++y) {
        for (int i = 0; i < 3 * out.width(); ++i) {
            const int n = noise == 0 ? 0 : static_cast<int>(random() % (2 * noise + 1)) - noise;
            out.scanline(y)[i] = static_cast<uint8_t>(std::clamp(out.scanline(y)[i] + shift[i % 3] + n, 0, 255));
        }
    }
    return out;
}

// The marker at (13, 7) of a busy picture.
PixelBuffer WithMarker(const PixelBuffer& marker) {
    PixelBuffer page = testing::Blocks(60, 40, 3);
    for (int y = 0; y < marker.height(); ++y) {
        for (int x = 0; x < marker.width(); ++x) {
            page.setPixel(13 + x, 7 + y, marker.pixel(x, y));
        }
    }
    return page;
}

TEST(ColourShiftTest, MarkerFoundUnderAShiftWithTheShiftItShows) {
    const PixelBuffer marker = LoadResourceBitmap(kBoardMarker);
    ASSERT_FALSE(marker.empty());
    const Point centre{13 + marker.width() / 2, 7 + marker.height() / 2};
    struct Case {
        int red, green, blue, noise;
        bool found;
    };
    const Case cases[] = {
        {0, 0, 0, 0, true},   {2, 2, 2, 0, true},    {-4, 3, 0, 0, true},  {4, 4, 4, 0, true},
        {-4, -4, -4, 0, true}, {0, 0, 0, 1, true},   {3, -1, 2, 1, true},
        {5, 0, 0, 0, false},  // beyond the shifts a profile makes
        {0, -6, 0, 0, false},
        {0, 0, 0, 3, false},  // noise beyond what is read
    };
    for (const Case& c : cases) {
        const PixelBuffer page = Shifted(WithMarker(marker), c.red, c.green, c.blue, c.noise);
        const auto match = FindShiftedTemplate(page, marker, Rect{0, 0, 59, 39}, kMaxColourShift,
                                               kMaxColourNoise);
        ASSERT_EQ(match.has_value(), c.found) << c.red << " " << c.green << " " << c.blue << " ~" << c.noise;
        if (match) {
            EXPECT_EQ(match->centre, centre);
            EXPECT_LE(match->residual, c.noise);
            if (c.noise == 0) {
                EXPECT_EQ(match->offset, (ChannelOffset{c.red, c.green, c.blue}));
            }
        }
    }
}

TEST(ColourShiftTest, AChangeThatIsNoShiftIsNotTakenForOne) {
    const PixelBuffer marker = LoadResourceBitmap(kBoardMarker);
    // The left half brightened, the right half darkened: each within 4, but no one shift.
    PixelBuffer page = WithMarker(marker);
    for (int y = 7; y < 7 + marker.height(); ++y) {
        for (int x = 13; x < 13 + marker.width(); ++x) {
            uint8_t* p = page.scanline(y) + 3 * x;
            for (int c = 0; c < 3; ++c) {
                p[c] = static_cast<uint8_t>(std::clamp(p[c] + (x < 13 + marker.width() / 2 ? 4 : -4), 0, 255));
            }
        }
    }
    EXPECT_FALSE(FindShiftedTemplate(page, marker, Rect{0, 0, 59, 39}, kMaxColourShift, kMaxColourNoise));
}

TEST(ColourShiftTest, TheNeedleMustLieInsideTheRegion) {
    const PixelBuffer marker = LoadResourceBitmap(kBoardMarker);
    const PixelBuffer page = WithMarker(marker);
    const int right = 13 + marker.width() - 1;
    const int bottom = 7 + marker.height() - 1;
    EXPECT_TRUE(FindShiftedTemplate(page, marker, Rect{13, 7, right, bottom}, 4, 2));
    EXPECT_FALSE(FindShiftedTemplate(page, marker, Rect{13, 7, right - 1, bottom}, 4, 2));
    EXPECT_FALSE(FindShiftedTemplate(page, marker, Rect{14, 7, right + 5, bottom}, 4, 2));
}

TEST(ColourShiftTest, SaturatedChannelsStillMatchAndComeBack) {
    // Pure white, black and orange: every channel at a limit somewhere.
    PixelBuffer needle(6, 3);
    const Colour colours[] = {0xFFFFFF, 0x000000, 0x0096FF, 0x604020, 0xFAFAFA, 0x212121};
    for (int i = 0; i < 18; ++i) {
        needle.setPixel(i % 6, i / 6, colours[(i + i / 6) % 6]);
    }
    for (const int s : {3, -3}) {
        const PixelBuffer shifted = Shifted(needle, s, s, s);
        const auto match = FindShiftedTemplate(shifted, needle, Rect{0, 0, 5, 2}, 4, 0);
        ASSERT_TRUE(match) << s;
        EXPECT_EQ(match->offset, (ChannelOffset{s, s, s}));
        EXPECT_EQ(UndoColourShift(shifted, match->offset), needle) << s;
    }
}

TEST(ColourShiftTest, UndoMovesEveryLevelBackButTheLimits) {
    PixelBuffer ramp(256, 1);
    for (int v = 0; v < 256; ++v) {
        ramp.setPixel(v, 0, MakeColour(static_cast<uint8_t>(v), static_cast<uint8_t>(v), static_cast<uint8_t>(v)));
    }
    const PixelBuffer back = UndoColourShift(ramp, ChannelOffset{2, -3, 0});
    EXPECT_EQ(back.pixel(100, 0), MakeColour(98, 103, 100));
    EXPECT_EQ(back.pixel(255, 0), MakeColour(255, 255, 255));  // red at the limit it was pushed to
    EXPECT_EQ(back.pixel(0, 0), MakeColour(0, 0, 0));          // green likewise
    EXPECT_EQ(back.pixel(1, 0), MakeColour(0, 4, 1));
    EXPECT_EQ(UndoColourShift(ramp, ChannelOffset{}), ramp);
}

}  // namespace
}  // namespace tresmic

namespace tresmic {
namespace {

constexpr int kStartCaption = 211;

// The caption's ink (every channel at most 0x60) moved by levels in the left or right half.
PixelBuffer RedrawnInk(const PixelBuffer& caption, int left_levels, int right_levels) {
    PixelBuffer out = caption;
    for (int y = 0; y < out.height(); ++y) {
        for (int x = 0; x < out.width(); ++x) {
            uint8_t* p = out.scanline(y) + 3 * x;
            if (std::max({p[0], p[1], p[2]}) <= 0x60) {
                const int levels = x < out.width() / 2 ? left_levels : right_levels;
                for (int c = 0; c < 3; ++c) {
                    p[c] = static_cast<uint8_t>(std::clamp(p[c] + levels, 0, 255));
                }
            }
        }
    }
    return out;
}

TEST(InkShiftTest, ACaptionDrawnLighterOrDarkerIsFoundWithItsShift) {
    const PixelBuffer caption = LoadResourceBitmap(kStartCaption);
    ASSERT_FALSE(caption.empty());
    const Rect whole{0, 0, caption.width() - 1, caption.height() - 1};
    struct Case {
        int left, right;
        bool found;
    };
    const Case cases[] = {{0, 0, true},     {26, 26, true},  {40, 40, true},  {-26, -26, true},
                          {-40, -40, true}, {60, 60, false},  // beyond another rendering
                          {40, -40, false},                   // no one shift: another shape
                          {40, 0, false}};
    for (const Case& c : cases) {
        const auto match =
            FindInkShiftedTemplate(RedrawnInk(caption, c.left, c.right), caption, whole, 25, kMaxInkShift);
        ASSERT_EQ(match.has_value(), c.found) << c.left << " " << c.right;
    }
    // The ground alone, without the caption's ink, is no caption.
    PixelBuffer ground = caption;
    ground.fill(caption.pixel(0, 0));
    EXPECT_FALSE(FindInkShiftedTemplate(ground, caption, whole, 25, kMaxInkShift));
}

}  // namespace
}  // namespace tresmic
