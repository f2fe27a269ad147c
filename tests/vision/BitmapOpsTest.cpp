/*
 * Tests for drawing a bitmap onto a target with pure white treated as transparent, for how that
 * drawing is clipped at the target's edges, and for reading a buffer's size. Every target is first
 * filled with kTarget, so any pixel the drawing leaves alone can be told apart.
 */
#include "vision/BitmapOps.h"

#include <gtest/gtest.h>

namespace tresmic {
namespace {

constexpr Colour kTarget = 0x404040;

TEST(DrawTransparent, LeavesOnlyExactWhiteOut) {
    // Only the first colour is exact white. The next three differ from white by one step in a
    // single channel, so they prove that the transparency test is an exact match and not a
    // threshold.
    const Colour colours[] = {0xFFFFFF,
                              MakeColour(254, 255, 255),
                              MakeColour(255, 254, 255),
                              MakeColour(255, 255, 254),
                              0x000000,
                              0x123456};
    PixelBuffer bitmap(6, 1);
    for (int x = 0; x < 6; ++x) {
        bitmap.setPixel(x, 0, colours[x]);
    }
    PixelBuffer target(8, 3);
    target.fill(kTarget);
    // Drawn at (1, 1), so bitmap pixel x lands at target (1 + x, 1). The four checks after the
    // loop confirm that nothing outside that row was touched.
    DrawTransparent(bitmap, target, 1, 1);
    EXPECT_EQ(target.pixel(1, 1), kTarget);  // white: the target shows through
    for (int x = 1; x < 6; ++x) {
        EXPECT_EQ(target.pixel(1 + x, 1), colours[x]) << x;
    }
    EXPECT_EQ(target.pixel(0, 1), kTarget);
    EXPECT_EQ(target.pixel(7, 1), kTarget);
    EXPECT_EQ(target.pixel(3, 0), kTarget);
    EXPECT_EQ(target.pixel(3, 2), kTarget);
}

TEST(DrawTransparent, ClipsAtEveryEdge) {
    PixelBuffer bitmap(3, 3);
    bitmap.fill(0x0000FF);
    // Each offset pushes the 3 x 3 bitmap over a different edge of the 4 x 4 target. At (-2, -2)
    // only target (0, 0) is covered, at (3, 3) only (3, 3), and at (100, 0) or (0, -9) nothing at
    // all.
    for (const Point at : {Point{-2, -2}, Point{3, 3}, Point{-1, 3}, Point{100, 0}, Point{0, -9}}) {
        PixelBuffer target(4, 4);
        target.fill(kTarget);
        DrawTransparent(bitmap, target, at.x, at.y);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 4; ++x) {
                const bool covered = x >= at.x && x < at.x + 3 && y >= at.y && y < at.y + 3;
                EXPECT_EQ(target.pixel(x, y), covered ? 0x0000FFu : kTarget)
                    << at.x << "," << at.y << " at " << x << "," << y;
            }
        }
    }
}

TEST(GetBitmapSize, GivesWidthAndHeight) {
    EXPECT_EQ(GetBitmapSize(PixelBuffer(7, 25)), (BitmapSize{7, 25}));
    // A default-constructed buffer reports a size of 0 x 0.
    EXPECT_EQ(GetBitmapSize(PixelBuffer()), (BitmapSize{0, 0}));
}

}  // namespace
}  // namespace tresmic
