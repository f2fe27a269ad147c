// PNG and BMP files: whatever decodes encodes again and decodes to the same pixels.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "codec/PngCodec.h"
#include "vision/BmpCodec.h"
#include "base/PixelBuffer.h"

using namespace tresmic;

namespace {

// Dimensions are compared first, so the pixel loops only run when both buffers have the same width
// and height and never read past the smaller one.
bool SamePixels(const PixelBuffer& a, const PixelBuffer& b) {
    if (a.width() != b.width() || a.height() != b.height()) {
        return false;
    }
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    PixelBuffer png;
    // A decode that succeeds must give pixels that survive an encode and decode round trip
    // unchanged.
    if (DecodePng(data, size, png, &error)) {
        FUZZ_CHECK(!png.empty());
        std::vector<uint8_t> encoded;
        FUZZ_CHECK(EncodePng(png, encoded, &error));
        PixelBuffer again;
        FUZZ_CHECK(DecodePng(encoded.data(), encoded.size(), again, &error));
        FUZZ_CHECK(SamePixels(png, again));
    } else {
        // A refused input must come with a message saying why.
        FUZZ_CHECK(!error.empty());
    }
    PixelBuffer bmp;
    // Cleared so that a leftover PNG message cannot satisfy the BMP failure check below.
    error.clear();
    if (DecodeBmp(data, size, bmp, &error)) {
        // EncodeBmp returns its bytes with no failure result, so only the decode of them is
        // checked.
        const std::vector<uint8_t> encoded = EncodeBmp(bmp);
        PixelBuffer again;
        FUZZ_CHECK(DecodeBmp(encoded.data(), encoded.size(), again, &error));
        FUZZ_CHECK(SamePixels(bmp, again));
    } else {
        FUZZ_CHECK(!error.empty());
    }
    return 0;
}
