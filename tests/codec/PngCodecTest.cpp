#include "codec/PngCodec.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cstdio>
#include <random>

#include "../support/CodecTesting.h"
#include "vision/FileBytes.h"

namespace tresmic {
namespace {

using codec_testing::Noise;

const std::string kData = TRESMIC_TEST_DATA_DIR "/png/";

PixelBuffer FromRows(int width, const std::vector<Colour>& pixels) {
    const int height = static_cast<int>(pixels.size()) / width;
    PixelBuffer image(width, height);
    for (int i = 0; i < width * height; ++i) {
        image.setPixel(i % width, i / width, pixels[i]);
    }
    return image;
}

std::vector<uint8_t> Bytes(const std::string& name) {
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(ReadFileBytes(kData + name, bytes, nullptr)) << name;
    return bytes;
}

uint32_t Get32(const std::vector<uint8_t>& b, size_t at) {
    return static_cast<uint32_t>(b[at]) << 24 | static_cast<uint32_t>(b[at + 1]) << 16 |
           static_cast<uint32_t>(b[at + 2]) << 8 | b[at + 3];
}

void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        b[at + i] = static_cast<uint8_t>(v >> (24 - 8 * i));
    }
}

// Recomputes the checksum of every whole chunk, so that mutated files get past the CRC checks
// and reach the decoder proper.
void FixChecksums(std::vector<uint8_t>& b) {
    size_t at = 8;
    while (at + 12 <= b.size()) {
        const uint32_t length = Get32(b, at);
        if (length > b.size() - at - 12) {
            break;
        }
        const uLong crc = crc32(0, b.data() + at + 4, 4 + length);
        Put32(b, at + 8 + length, static_cast<uint32_t>(crc));
        at += 12 + length;
    }
}

// A 16-bit, interlaced RGB file, made with libpng directly: a layout our writer never makes.
std::vector<uint8_t> Interlaced16Bit(const PixelBuffer& image) {
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, size_t n) {
            auto* v = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(p));
            v->insert(v->end(), data, data + n);
        },
        nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width()),
                 static_cast<png_uint_32>(image.height()), 16, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_ADAM7, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<std::vector<uint8_t>> rows(image.height());
    std::vector<png_bytep> pointers;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const Colour c = image.pixel(x, y);
            for (uint8_t v : {RedOf(c), GreenOf(c), BlueOf(c)}) {
                rows[y].push_back(v);  // high byte
                rows[y].push_back(v);  // low byte: v * 257 scales back to v
            }
        }
        pointers.push_back(rows[y].data());
    }
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

TEST(PngCodec, RoundTripsAndWritesTheSameBytesEachTime) {
    for (const auto& [w, h] : {std::pair{1, 1}, {3, 2}, {17, 5}, {64, 40}}) {
        const PixelBuffer image = Noise(w, h, static_cast<uint32_t>(w * 100 + h));
        std::vector<uint8_t> bytes;
        std::vector<uint8_t> again;
        std::string error;
        ASSERT_TRUE(EncodePng(image, bytes, &error)) << error;
        ASSERT_TRUE(EncodePng(image, again, &error)) << error;
        EXPECT_EQ(bytes, again);
        PixelBuffer back;
        ASSERT_TRUE(DecodePng(bytes.data(), bytes.size(), back, &error)) << error;
        EXPECT_EQ(back, image) << w << " x " << h;
    }
}

TEST(PngCodec, ReadsEveryColourTypeAsColour) {
    const Colour white = 0xFFFFFF;
    const PixelBuffer six =
        FromRows(3, {MakeColour(255, 0, 0), MakeColour(0, 255, 0), MakeColour(0, 0, 255),
                     MakeColour(10, 20, 30), MakeColour(200, 150, 100), white});
    PixelBuffer blue_gone = six;
    blue_gone.setPixel(2, 0, white);
    auto grey = [](uint8_t v) { return MakeColour(v, v, v); };
    const PixelBuffer greys =
        FromRows(3, {grey(0), grey(50), grey(100), grey(150), grey(200), grey(255)});
    // Alpha on white: 128 over 0 gives 127, 0 gives white, 10 over (200, 150, 100) nearly white.
    const PixelBuffer on_white =
        FromRows(3, {MakeColour(255, 0, 0), MakeColour(127, 255, 127), white,
                     MakeColour(10, 20, 30), MakeColour(253, 251, 249), white});
    const std::vector<uint8_t> interlaced = Interlaced16Bit(six);
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        PixelBuffer expected;
    } cases[] = {
        {"palette with a transparent entry", Bytes("palette_3x2_blue_transparent.png"), blue_gone},
        {"8-bit grey", Bytes("grey_3x2_8bit.png"), greys},
        {"16-bit grey", Bytes("grey_3x2_16bit.png"), greys},
        {"colour with alpha", Bytes("rgba_3x2.png"), on_white},
        {"16-bit colour, interlaced", interlaced, six},
    };
    for (const auto& c : cases) {
        PixelBuffer image;
        std::string error;
        ASSERT_TRUE(DecodePng(c.bytes.data(), c.bytes.size(), image, &error))
            << c.what << ": " << error;
        EXPECT_EQ(image, c.expected) << c.what;
    }
}

TEST(PngCodec, RejectsDamagedAndForeignFiles) {
    std::vector<uint8_t> good;
    ASSERT_TRUE(EncodePng(Noise(20, 10, 1), good, nullptr));
    auto with = [&](auto change) {
        std::vector<uint8_t> b = good;
        change(b);
        return b;
    };
    auto cut = [&](size_t n) { return std::vector<uint8_t>(good.begin(), good.begin() + n); };
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* error;
    } cases[] = {
        {"empty", {}, "not a PNG"},
        {"text", Bytes("not_a_png.txt"), "not a PNG"},
        {"a BMP", {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "not a PNG"},
        {"signature only", cut(8), "truncated"},
        {"inside the header", cut(20), "truncated"},
        {"inside the image data", cut(good.size() / 2), "bad PNG"},
        {"without the end chunk", cut(good.size() - 12), "truncated"},
        {"header checksum wrong", with([](auto& b) { b[29] ^= 1; }), "CRC"},
        {"width beyond the limit", with([](auto& b) {
             Put32(b, 16, 100000);
             FixChecksums(b);
         }),
         "width"},
        {"claims 30000 x 30000", with([](auto& b) {
             Put32(b, 16, 30000);
             Put32(b, 20, 30000);
             FixChecksums(b);
         }),
         "too short"},
        {"claims more rows than it holds", with([](auto& b) {
             Put32(b, 20, 40);
             FixChecksums(b);
         }),
         "bad PNG"},
        {"bad bit depth", with([](auto& b) {
             b[24] = 7;
             FixChecksums(b);
         }),
         "bad PNG"},
    };
    for (const auto& c : cases) {
        PixelBuffer out(3, 3);
        std::string error;
        EXPECT_FALSE(DecodePng(c.bytes.data(), c.bytes.size(), out, &error)) << c.what;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
        EXPECT_TRUE(out.empty()) << c.what;
    }
}

TEST(PngCodec, SurvivesRandomMutations) {
    std::vector<std::vector<uint8_t>> seeds = {Bytes("palette_3x2_blue_transparent.png"),
                                               Bytes("rgba_3x2.png"),
                                               Interlaced16Bit(Noise(9, 7, 2))};
    seeds.emplace_back();
    ASSERT_TRUE(EncodePng(Noise(12, 6, 3), seeds.back(), nullptr));
    // Checksums are mostly repaired after a mutation so that inputs reach the header checks and
    // the inflater; the signature is kept for the same reason.
    const int decoded = codec_testing::FuzzDecoder(
        seeds, 3000, 8, DecodePng, [](std::vector<uint8_t>& bytes, std::mt19937& rng) {
            if (rng() % 8 != 0) {
                FixChecksums(bytes);
            }
        });
    EXPECT_GT(decoded, 0);
}

TEST(PngCodec, WritesAndReadsFiles) {
    codec_testing::ExpectFileFunctionsWork(WritePngFile, ReadPngFile, "png");
    PixelBuffer image;
    std::string error;
    EXPECT_FALSE(ReadPngFile(kData + "not_a_png.txt", image, &error));
    EXPECT_NE(error.find("not_a_png.txt: not a PNG"), std::string::npos) << error;
}

}  // namespace
}  // namespace tresmic
