#include "base/PixelBuffer.h"

#include <gtest/gtest.h>

#include <vector>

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

// A whole window's picture taken again after the last one was dropped gets the same memory, and
// a picture made black is black whatever that memory held. (Sizes no other test uses.)
TEST(PixelBuffer, APictureOfAFreedPicturesSizeReusesItsMemory) {
    if (!RecycledPixels::kKeeps) {
        GTEST_SKIP() << "the address sanitizer's build keeps no memory";
    }
    const uint8_t* first = nullptr;
    {
        PixelBuffer shot = PixelBuffer::ForOverwrite(641, 479);
        shot.fill(MakeColour(200, 100, 50));
        first = shot.data();
    }
    PixelBuffer again(641, 479);
    EXPECT_EQ(again.data(), first);
    EXPECT_EQ(again.pixel(640, 478), 0u);
    EXPECT_EQ(again.pixel(0, 0), 0u);
    PixelBuffer other = PixelBuffer::ForOverwrite(642, 479);
    EXPECT_NE(other.data(), first);
}

TEST(PixelBuffer, TheBlocksFreedLongestAgoAreGivenUpFirst) {
    if (!RecycledPixels::kKeeps) {
        GTEST_SKIP() << "the address sanitizer's build keeps no memory";
    }
    constexpr int kShots = RecycledPixels::kKept + 2;
    std::vector<PixelBuffer> shots;
    std::vector<const uint8_t*> memory;
    for (int i = 0; i < kShots; ++i) {
        shots.push_back(PixelBuffer::ForOverwrite(403 + i, 297));
        memory.push_back(shots.back().data());
    }
    for (PixelBuffer& shot : shots) {
        shot = PixelBuffer();
    }
    // The last kKept freed are there for pictures of their sizes.
    for (int i = kShots - RecycledPixels::kKept; i < kShots; ++i) {
        const PixelBuffer again = PixelBuffer::ForOverwrite(403 + i, 297);
        EXPECT_EQ(again.data(), memory[static_cast<size_t>(i)]) << "picture " << i;
    }
}

}  // namespace
}  // namespace tresmic
