#pragma once
// Windows BMP files: the format of the embedded bitmaps and of the template override folder.
// Reads uncompressed 24- and 32-bit images stored bottom-up or top-down; writes 24-bit only.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/PixelBuffer.h"

namespace tresmic {

// Decodes a BMP file held in memory into out (24-bit; the fourth byte of 32-bit pixels is
// dropped). On failure returns false, leaves out empty and, when error is given, says why.
bool DecodeBmp(const uint8_t* data, size_t size, PixelBuffer& out, std::string* error);

// A 24-bit bottom-up BMP of image; the same image always gives the same bytes. Empty for an
// empty image, which BMP cannot hold.
std::vector<uint8_t> EncodeBmp(const PixelBuffer& image);

// Reads and decodes the BMP file at path; as DecodeBmp.
bool ReadBmpFile(const std::string& path, PixelBuffer& out, std::string* error);

// Encodes image and writes it to path, replacing the file. Fails for an empty image.
bool WriteBmpFile(const std::string& path, const PixelBuffer& image, std::string* error);

}  // namespace tresmic
