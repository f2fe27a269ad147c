#include "base/PixelBuffer.h"

#include <gtest/gtest.h>

namespace tresmic {
namespace {

TEST(PixelBuffer, StoresBlueGreenRedRowsTopDown) {
    PixelBuffer buf(3, 2);
    buf.setPixel(2, 1, MakeColour(0x11, 0x22, 0x33));
    const uint8_t* row = buf.scanline(1);
    EXPECT_EQ(row[6], 0x33);  // blue first
    EXPECT_EQ(row[7], 0x22);
    EXPECT_EQ(row[8], 0x11);
    EXPECT_EQ(buf.pixel(2, 1), 0x332211u);
    EXPECT_EQ(buf.pixel(0, 0), 0u);
}

TEST(PixelBuffer, NonPositiveSizeIsEmpty) {
    EXPECT_TRUE(PixelBuffer(0, 5).empty());
    EXPECT_TRUE(PixelBuffer(5, -1).empty());
    EXPECT_EQ(PixelBuffer(-3, 4).width(), 0);
}

}  // namespace
}  // namespace tresmic
