// PNG files on top of whichever codec the platform decodes and encodes with.
#include "codec/PngCodec.h"
#include "vision/FileBytes.h"

namespace tresmic {

// ReadFileBytes' own message is passed on as it is. Decoder messages get the path in front, for
// example "shot.png: bad PNG: ...".
bool ReadPngFile(const std::string& path, PixelBuffer& out, std::string* error) {
    // out is cleared first, so it is also empty when the file cannot be read.
    out = PixelBuffer();
    std::vector<uint8_t> bytes;
    if (!ReadFileBytes(path, bytes, error)) {
        return false;
    }
    std::string why;
    if (!DecodePng(bytes.data(), bytes.size(), out, &why)) {
        if (error != nullptr) {
            *error = path + ": " + why;
        }
        return false;
    }
    return true;
}

bool WritePngFile(const std::string& path, const PixelBuffer& image, std::string* error) {
    std::vector<uint8_t> bytes;
    // When encoding fails, nothing is written, so any existing file at path is left as it was.
    if (!EncodePng(image, bytes, error)) {
        return false;
    }
    return WriteFileBytes(path, bytes.data(), bytes.size(), error);
}

}  // namespace tresmic
