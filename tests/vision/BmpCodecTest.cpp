/*
 * Tests the BMP encoder and decoder. The tests cover round trips of random images, byte equality
 * with a fixture written by another program, decoding hand-built layouts, rejecting damaged input
 * with specific error text, random mutation, and the file wrappers. BuildBmp assembles files byte
 * by byte from a Layout, so header variants can be tested without a fixture for each one.
 * SixColours is the picture that the fixtures hold.
 */
#include "vision/BmpCodec.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "../support/CodecTesting.h"
#include "vision/FileBytes.h"

namespace tresmic {
namespace {

using codec_testing::Noise;

const std::string kData = TRESMIC_TEST_DATA_DIR "/bmp/";

// The picture of every fixture in tests/data/bmp: 3 x 2, so 24-bit rows need padding.
PixelBuffer SixColours() {
    PixelBuffer image(3, 2);
    image.setPixel(0, 0, MakeColour(255, 0, 0));
    image.setPixel(1, 0, MakeColour(0, 255, 0));
    image.setPixel(2, 0, MakeColour(0, 0, 255));
    image.setPixel(0, 1, MakeColour(10, 20, 30));
    image.setPixel(1, 1, MakeColour(200, 150, 100));
    image.setPixel(2, 1, MakeColour(255, 255, 255));
    return image;
}

// Stores value little-endian at byte offset at. For example, 0x00FF0000 becomes the bytes 00 00 FF
// 00. There is no bounds check, so at + 3 must lie inside v.
void Put32(std::vector<uint8_t>& v, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        v[at + i] = static_cast<uint8_t>(value >> (8 * i));
    }
}

// A hand-built BMP of image in one of the layouts other writers produce.
struct Layout {
    // 40 is the plain info header; the layouts below also use 108 and 124.
    uint32_t header_bytes = 40;
    int bits = 24;
    // 3 selects bit fields, with the masks written at bytes 54 to 65.
    uint32_t compression = 0;
    // Stores the height as a negative number and writes the rows in top-to-bottom order.
    bool top_down = false;
    bool drop_last_padding = false;
};

// The pixel offset is the 14-byte file header plus the info header, plus 12 mask bytes only when
// bit fields follow a 40-byte header. Rows are padded to a multiple of 4 bytes, so a 3-pixel
// 24-bit row of 9 bytes takes 12.
std::vector<uint8_t> BuildBmp(const PixelBuffer& image, const Layout& layout) {
    const bool masks_after_header = layout.compression == 3 && layout.header_bytes == 40;
    const size_t offset = 14 + layout.header_bytes + (masks_after_header ? 12 : 0);
    const size_t bpp = static_cast<size_t>(layout.bits) / 8;
    const size_t stride = (image.width() * bpp + 3) / 4 * 4;
    std::vector<uint8_t> file(offset + stride * image.height(), 0);
    file[0] = 'B';
    file[1] = 'M';
    Put32(file, 2, static_cast<uint32_t>(file.size()));
    Put32(file, 10, static_cast<uint32_t>(offset));
    Put32(file, 14, layout.header_bytes);
    Put32(file, 18, static_cast<uint32_t>(image.width()));
    // For top-down layouts the negative height wraps on the cast, for example -2 becomes
    // 0xFFFFFFFE.
    Put32(file, 22, static_cast<uint32_t>(layout.top_down ? -image.height() : image.height()));
    file[26] = 1;
    file[28] = static_cast<uint8_t>(layout.bits);
    Put32(file, 30, layout.compression);
    if (layout.compression == 3) {
        // Byte 54 is just past a 40-byte header, so the same offsets serve as the trailing masks
        // there and as the mask fields inside the 108- and 124-byte headers.
        Put32(file, 54, 0x00FF0000);
        Put32(file, 58, 0x0000FF00);
        Put32(file, 62, 0x000000FF);
    }
    for (int y = 0; y < image.height(); ++y) {
        // In bottom-up files, image row 0 is written as the last row.
        const int row = layout.top_down ? y : image.height() - 1 - y;
        uint8_t* dst = file.data() + offset + stride * row;
        for (int x = 0; x < image.width(); ++x) {
            std::memcpy(dst + bpp * x, image.scanline(y) + 3 * x, 3);
            if (bpp == 4) {
                dst[bpp * x + 3] = 0x7F;  // alpha or filler: must be ignored
            }
        }
    }
    // For width 3 at 24 bits this removes 12 - 9 = 3 bytes. At 32 bits the padding is 0, so
    // nothing is removed.
    if (layout.drop_last_padding) {
        const size_t padding = stride - image.width() * bpp;
        file.erase(file.end() - static_cast<long>(padding), file.end());
    }
    return file;
}

TEST(BmpCodec, RoundTripsImagesOfEveryRowPadding) {
    // These widths cover every remainder of width * 3 modulo 4, so each amount of row padding is
    // exercised. Each width also seeds its own noise.
    for (int width : {1, 2, 3, 4, 5, 17}) {
        const PixelBuffer image = Noise(width, 3, static_cast<uint32_t>(width));
        const std::vector<uint8_t> bytes = EncodeBmp(image);
        PixelBuffer back;
        std::string error;
        ASSERT_TRUE(DecodeBmp(bytes.data(), bytes.size(), back, &error)) << width << error;
        EXPECT_EQ(back, image) << width;
    }
}

TEST(BmpCodec, WritesTheBytesOtherReadersExpect) {
    // Python Imaging wrote this fixture from the same six colours; our writer must agree with
    // it on every pixel and padding byte.
    std::vector<uint8_t> fixture;
    ASSERT_TRUE(ReadFileBytes(kData + "rgb_3x2_24bit_bottom_up.bmp", fixture, nullptr));
    const std::vector<uint8_t> ours = EncodeBmp(SixColours());
    ASSERT_EQ(ours.size(), fixture.size());
    // Bytes 34 to 53, the rest of the info header, are left out of the comparison.
    EXPECT_TRUE(std::equal(ours.begin(), ours.begin() + 34, fixture.begin()));     // headers
    EXPECT_TRUE(std::equal(ours.begin() + 54, ours.end(), fixture.begin() + 54));  // pixels
    // Encoding the same picture twice must give identical bytes.
    EXPECT_EQ(EncodeBmp(SixColours()), ours);
}

TEST(BmpCodec, ReadsFilesOfOtherWriters) {
    for (const char* name : {"rgb_3x2_24bit_bottom_up.bmp", "rgba_3x2_32bit.bmp"}) {
        PixelBuffer image;
        std::string error;
        ASSERT_TRUE(ReadBmpFile(kData + name, image, &error)) << error;
        EXPECT_EQ(image, SixColours()) << name;
    }
}

TEST(BmpCodec, ReadsEveryAcceptedLayout) {
    const Layout layouts[] = {
        {40, 24, 0, true, false},    // top-down rows
        {40, 24, 0, false, true},    // last row's padding left out
        {40, 32, 0, false, false},   // 32-bit, fourth byte ignored
        {40, 32, 0, true, false},    // 32-bit top-down
        {40, 32, 3, false, false},   // 32-bit with plain bit fields after the header
        {124, 32, 3, true, false},   // V5 header, bit fields inside it
        {108, 24, 0, false, false},  // V4 header
    };
    // At width 5 a 24-bit row holds 15 bytes and is padded to 16, so the padding handling is
    // exercised.
    const PixelBuffer image = Noise(5, 4, 7);
    for (const Layout& layout : layouts) {
        const std::vector<uint8_t> bytes = BuildBmp(image, layout);
        PixelBuffer back;
        std::string error;
        ASSERT_TRUE(DecodeBmp(bytes.data(), bytes.size(), back, &error))
            << layout.header_bytes << "/" << layout.bits << ": " << error;
        EXPECT_EQ(back, image) << layout.header_bytes << "/" << layout.bits;
    }
}

TEST(BmpCodec, RejectsWhatItCannotRead) {
    const PixelBuffer image = Noise(3, 2, 1);
    // Each case copies this 24-bit file and changes one header field. The fields are the pixel
    // offset at byte 10, header size at 14, width at 18, height at 22, planes at 26, bits at 28
    // and compression at 30.
    const std::vector<uint8_t> good = BuildBmp(image, {});
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* error;
    };
    auto with = [&](auto change) {
        std::vector<uint8_t> b = good;
        change(b);
        return b;
    };
    std::vector<uint8_t> bitfields = BuildBmp(image, {40, 32, 3, false, false});
    // Writing blue's mask into the red slot gives masks the decoder does not accept.
    Put32(bitfields, 54, 0x000000FF);  // red and blue swapped
    std::vector<uint8_t> palette;
    ASSERT_TRUE(ReadFileBytes(kData + "palette_3x2_8bit.bmp", palette, nullptr));
    const std::vector<Case> cases = {
        {"empty", {}, "truncated BMP header"},
        {"header cut", std::vector<uint8_t>(good.begin(), good.begin() + 30),
         "truncated BMP header"},
        {"not BMP", with([](auto& b) { b[0] = 'P'; }), "no 'BM' signature"},
        {"OS/2 header", with([](auto& b) { Put32(b, 14, 12); }), "header of 12 bytes"},
        {"8-bit palette", palette, "8 bits per pixel"},
        {"16-bit", with([](auto& b) { b[28] = 16; }), "16 bits per pixel"},
        {"run-length", with([](auto& b) { Put32(b, 30, 1); }), "compression 1"},
        {"bit fields on 24-bit", with([](auto& b) { Put32(b, 30, 3); }), "bit fields"},
        {"other masks", bitfields, "channel masks"},
        {"two planes", with([](auto& b) { b[26] = 2; }), "2 planes"},
        {"zero width", with([](auto& b) { Put32(b, 18, 0); }), "bad BMP size"},
        {"negative width", with([](auto& b) { Put32(b, 18, 0xFFFFFFFD); }), "bad BMP size"},
        {"zero height", with([](auto& b) { Put32(b, 22, 0); }), "bad BMP size"},
        {"huge", with([](auto& b) { Put32(b, 18, 1 << 20); }), "too large"},
        {"most negative height", with([](auto& b) { Put32(b, 22, 0x80000000); }), "too large"},
        {"offset past end", with([](auto& b) { Put32(b, 10, 0xFFFFFFF0); }), "offset"},
        {"offset inside header", with([](auto& b) { Put32(b, 10, 20); }), "offset"},
        {"pixels cut", std::vector<uint8_t>(good.begin(), good.end() - 4), "truncated BMP pixel"},
        {"lies about height", with([](auto& b) { Put32(b, 22, 300); }), "truncated BMP pixel"},
    };
    for (const Case& c : cases) {
        // The output starts as 2 x 2, so the last check proves that a failed decode empties it.
        PixelBuffer out(2, 2);
        std::string error;
        EXPECT_FALSE(DecodeBmp(c.bytes.data(), c.bytes.size(), out, &error)) << c.what;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
        EXPECT_TRUE(out.empty()) << c.what;
    }
}

TEST(BmpCodec, SurvivesRandomMutations) {
    const std::vector<std::vector<uint8_t>> seeds = {
        BuildBmp(Noise(7, 5, 3), {}), BuildBmp(Noise(4, 3, 4), {124, 32, 3, true, false})};
    // Runs 4000 mutated decodes. The return value counts how many of them succeeded.
    const int decoded = codec_testing::FuzzDecoder(seeds, 4000, 0, DecodeBmp, nullptr);
    EXPECT_GT(decoded, 0);  // the loop also reached the pixel copy, not only header checks
}

TEST(BmpCodec, WritesAndReadsFiles) {
    codec_testing::ExpectFileFunctionsWork(WriteBmpFile, ReadBmpFile, "bmp");
}

}  // namespace
}  // namespace tresmic
