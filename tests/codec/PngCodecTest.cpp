/*
 * Tests the PNG codec: round trips through EncodePng and DecodePng, decoding of several colour
 * types from fixture files and from an interlaced 16-bit file built here by hand, rejection of
 * damaged input with a named error, a mutation fuzz run and the file wrappers. The helpers at the
 * top work on raw chunk bytes. Get32 and Put32 read and write big-endian words, and the checksum
 * helpers let a test edit a chunk and still pass the CRC check. PutChunk appends length, type,
 * body and checksum in that order. Failed decodes are expected to leave the output image empty.
 */
#include "codec/PngCodec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>

#include "../support/CodecTesting.h"
#include "vision/FileBytes.h"

namespace tresmic {
namespace {

using codec_testing::Noise;

// Fixture folder; each name passed to Bytes is appended after the slash.
const std::string kData = TRESMIC_TEST_DATA_DIR "/png/";

// Lays the colours out row by row: pixel i goes to (i % width, i / width). Height is size / width,
// so with width 3 six colours give a 3 x 2 image.
PixelBuffer FromRows(int width, const std::vector<Colour>& pixels) {
    const int height = static_cast<int>(pixels.size()) / width;
    PixelBuffer image(width, height);
    for (int i = 0; i < width * height; ++i) {
        image.setPixel(i % width, i / width, pixels[i]);
    }
    return image;
}

// A fixture that cannot be read fails the current test, naming the file.
std::vector<uint8_t> Bytes(const std::string& name) {
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(ReadFileBytes(kData + name, bytes, nullptr)) << name;
    return bytes;
}

// Big-endian, the byte order PNG uses for lengths, dimensions and checksums.
uint32_t Get32(const std::vector<uint8_t>& b, size_t at) {
    return static_cast<uint32_t>(b[at]) << 24 | static_cast<uint32_t>(b[at + 1]) << 16 |
           static_cast<uint32_t>(b[at + 2]) << 8 | b[at + 3];
}

void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        b[at + i] = static_cast<uint8_t>(v >> (24 - 8 * i));
    }
}

// Bitwise CRC-32 over the reflected polynomial, the checksum PNG stores after each chunk's type
// and body.
uint32_t Crc32(const uint8_t* data, size_t size) {
    uint32_t c = 0xFFFFFFFFU;
    for (size_t i = 0; i < size; ++i) {
        c ^= data[i];
        for (int k = 0; k < 8; ++k) {
            c = (c & 1U) != 0 ? 0xEDB88320U ^ (c >> 1) : c >> 1;
        }
    }
    return c ^ 0xFFFFFFFFU;
}

// Recomputes the checksum of every whole chunk, so that mutated files get past the CRC checks
// and reach the decoder proper.
void FixChecksums(std::vector<uint8_t>& b) {
    // Chunks begin after the eight-byte signature, and each takes 4 length + 4 type + body + 4
    // checksum = 12 + length bytes. For the header chunk, with length 13 at offset 8, the checksum
    // lands at 8 + 8 + 13 = 29.
    size_t at = 8;
    while (at + 12 <= b.size()) {
        const uint32_t length = Get32(b, at);
        // A length running past the end stops the walk, so a truncated tail is left as it is
        // instead of being written out of bounds.
        if (length > b.size() - at - 12) {
            break;
        }
        // The checksum covers the type and the body, starting 4 bytes into the chunk.
        Put32(b, at + 8 + length, Crc32(b.data() + at + 4, 4 + length));
        at += 12 + length;
    }
}

void PutChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& body) {
    const size_t at = out.size();
    out.resize(at + 4);
    Put32(out, at, static_cast<uint32_t>(body.size()));
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), body.begin(), body.end());
    out.resize(out.size() + 4);
    Put32(out, out.size() - 4, Crc32(out.data() + at + 4, 4 + body.size()));
}

// A 16-bit, Adam7-interlaced RGB file, written here byte by byte with stored (uncompressed)
// deflate blocks: a layout our writer never makes, and independent of any PNG library.
std::vector<uint8_t> Interlaced16Bit(const PixelBuffer& image) {
    // Adam7 passes as {first column, first row, column step, row step}. For the 3 x 2 test image,
    // passes 1, 4, 6 and 7 hold 1, 1, 1 and 3 pixels, and the other passes are empty.
    static constexpr int kPass[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                        {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    std::vector<uint8_t> raw;  // each pass's rows, each behind filter type 0
    for (const auto& [x0, y0, dx, dy] : kPass) {
        for (int y = y0; y < image.height(); y += dy) {
            // A pass with no column inside the image has no rows at all, not even filter bytes, so
            // the whole pass is skipped.
            if (x0 >= image.width()) {
                break;
            }
            raw.push_back(0);
            for (int x = x0; x < image.width(); x += dx) {
                const Colour c = image.pixel(x, y);
                for (uint8_t v : {RedOf(c), GreenOf(c), BlueOf(c)}) {
                    raw.push_back(v);  // high byte
                    raw.push_back(v);  // low byte: v * 257 scales back to v
                }
            }
        }
    }
    // zlib header, then stored blocks of at most 65535 bytes: a final-block flag, then the length
    // and its one's complement, both little-endian, then the bytes themselves.
    std::vector<uint8_t> z = {0x78, 0x01};
    for (size_t at = 0; at < raw.size(); at += 65535) {
        const size_t n = std::min<size_t>(65535, raw.size() - at);
        z.push_back(at + n == raw.size() ? 1 : 0);
        z.insert(z.end(), {static_cast<uint8_t>(n), static_cast<uint8_t>(n >> 8),
                           static_cast<uint8_t>(~n), static_cast<uint8_t>(~n >> 8)});
        z.insert(z.end(), raw.begin() + static_cast<long>(at), raw.begin() + static_cast<long>(at + n));
    }
    // Adler-32 of the uncompressed bytes, modulo 65521, written big-endian after the last block.
    uint32_t a = 1;
    uint32_t b = 0;
    for (uint8_t v : raw) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    z.resize(z.size() + 4);
    Put32(z, z.size() - 4, b << 16 | a);

    // PNG signature. Bytes 10 and 11 of the header, the compression and filter methods, stay 0.
    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header(13);
    Put32(header, 0, static_cast<uint32_t>(image.width()));
    Put32(header, 4, static_cast<uint32_t>(image.height()));
    header[8] = 16;  // bit depth
    header[9] = 2;   // colour
    header[12] = 1;  // Adam7
    PutChunk(out, "IHDR", header);
    PutChunk(out, "IDAT", z);
    PutChunk(out, "IEND", {});
    return out;
}

// The seed w * 100 + h gives each size its own noise; for example, 17 x 5 uses 1705. Encoding
// twice must give identical bytes.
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
    // Built from the six-colour image, so it must decode to those same colours once the 16-bit
    // values are scaled back.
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
    // cut(n) keeps the first n bytes. The end chunk is 12 bytes with an empty body, so cutting 12
    // removes exactly it. cut(20) stops inside the header chunk, which ends at byte 33, and offset
    // 29 is the first byte of that chunk's checksum.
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
             // Offsets 16, 20 and 24 are the header's width, height and bit depth. Each edit then
             // recomputes the checksums, so the decoder's own checks reject the file rather than
             // the CRC check.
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
        // Starts non-empty so each case can check that a failed decode empties the output.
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
            // One mutated input in eight keeps its stale checksums, so the CRC rejection path is
            // exercised as well.
            if (rng() % 8 != 0) {
                FixChecksums(bytes);
            }
        });
    // The count returned must be above zero: some mutated inputs still decode.
    EXPECT_GT(decoded, 0);
}

TEST(PngCodec, WritesAndReadsFiles) {
    codec_testing::ExpectFileFunctionsWork(WritePngFile, ReadPngFile, "png");
    PixelBuffer image;
    std::string error;
    EXPECT_FALSE(ReadPngFile(kData + "not_a_png.txt", image, &error));
    // The error names the file before the reason.
    EXPECT_NE(error.find("not_a_png.txt: not a PNG"), std::string::npos) << error;
}

}  // namespace
}  // namespace tresmic
