#pragma once
// Shared by the BMP and PNG codec tests: random images, a bounded mutation fuzz loop and the
// file round trip.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "base/PixelBuffer.h"

namespace tresmic::codec_testing {

inline PixelBuffer Noise(int width, int height, uint32_t seed) {
    PixelBuffer image(width, height);
    std::mt19937 rng(seed);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.setPixel(x, y, rng() & 0xFFFFFF);
        }
    }
    return image;
}

using Decoder = std::function<bool(const uint8_t*, size_t, PixelBuffer&, std::string*)>;

// Feeds decode `rounds` mutations of the seeds (bytes replaced, bits flipped, cuts, insertions;
// never in the first keep_prefix bytes), each passed through repair first when given. Every
// answer must be an image or an error text; under the sanitizers any bad access fails the test.
// Returns how many mutations decoded.
inline int FuzzDecoder(const std::vector<std::vector<uint8_t>>& seeds, int rounds,
                       size_t keep_prefix, const Decoder& decode,
                       const std::function<void(std::vector<uint8_t>&, std::mt19937&)>& repair) {
    std::mt19937 rng(20240601);
    int decoded = 0;
    for (int round = 0; round < rounds; ++round) {
        std::vector<uint8_t> bytes = seeds[static_cast<size_t>(round) % seeds.size()];
        const int edits = 1 + static_cast<int>(rng() % 4);
        for (int e = 0; e < edits && bytes.size() > keep_prefix; ++e) {
            const size_t at = keep_prefix + rng() % (bytes.size() - keep_prefix);
            switch (rng() % 4) {
                case 0:
                    bytes[at] = static_cast<uint8_t>(rng());
                    break;
                case 1:
                    bytes[at] ^= static_cast<uint8_t>(1u << (rng() % 8));
                    break;
                case 2:
                    bytes.resize(at);
                    break;
                default:
                    bytes.insert(bytes.begin() + static_cast<long>(at),
                                 static_cast<uint8_t>(rng()));
                    break;
            }
        }
        if (repair) {
            repair(bytes, rng);
        }
        PixelBuffer out;
        std::string error;
        if (decode(bytes.data(), bytes.size(), out, &error)) {
            ++decoded;
            EXPECT_FALSE(out.empty()) << "round " << round;
        } else {
            EXPECT_FALSE(error.empty()) << "round " << round;
            EXPECT_TRUE(out.empty()) << "round " << round;
        }
    }
    return decoded;
}

using FileWriter = std::function<bool(const std::string&, const PixelBuffer&, std::string*)>;
using FileReader = std::function<bool(const std::string&, PixelBuffer&, std::string*)>;

// Writes and reads back a file in the build folder, then checks the errors for an empty image,
// a missing file and a folder that does not exist.
inline void ExpectFileFunctionsWork(const FileWriter& write, const FileReader& read,
                                    const std::string& extension) {
    const std::string path = TRESMIC_BINARY_DIR "/codec_test." + extension;
    const PixelBuffer image = Noise(9, 4, 5);
    std::string error;
    ASSERT_TRUE(write(path, image, &error)) << error;
    PixelBuffer back;
    ASSERT_TRUE(read(path, back, &error)) << error;
    EXPECT_EQ(back, image);
    std::remove(path.c_str());

    EXPECT_FALSE(write(path, PixelBuffer(), &error));
    EXPECT_NE(error.find("empty"), std::string::npos) << error;
    EXPECT_FALSE(read(TRESMIC_BINARY_DIR "/no_such_file." + extension, back, &error));
    EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
    EXPECT_TRUE(back.empty());
    EXPECT_FALSE(write(TRESMIC_BINARY_DIR "/no_such_dir/x." + extension, image, &error));
    EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
}

}  // namespace tresmic::codec_testing
