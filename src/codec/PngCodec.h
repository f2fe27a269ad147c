#pragma once
// PNG files, for screenshots and fixtures. Any PNG reads as a 24-bit image: palettes and grey
// expand to colour, 16-bit channels scale to 8 bits, and alpha is composited on white (so that a
// transparent pixel becomes DrawTransparent's transparent white). Stored values are taken as they
// are: no gamma or colour-profile conversion.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/PixelBuffer.h"

namespace tresmic {

// Decodes a PNG file held in memory into out. On failure returns false, leaves out empty and,
// when error is given, says why.
bool DecodePng(const uint8_t* data, size_t size, PixelBuffer& out, std::string* error);

// An 8-bit RGB PNG of image without any time stamp or text, so the same image always gives the
// same bytes. Returns false for an empty image, which PNG cannot hold.
bool EncodePng(const PixelBuffer& image, std::vector<uint8_t>& out, std::string* error);

// An 8-bit RGBA PNG (icons), rgba holding width x height pixels of R, G, B, A bytes, top-down;
// no time stamp or text either. Fails for an empty image or pixels of the wrong count.
bool EncodePngRgba(int width, int height, const std::vector<uint8_t>& rgba,
                   std::vector<uint8_t>& out, std::string* error);

// Reads and decodes the PNG file at path; as DecodePng.
bool ReadPngFile(const std::string& path, PixelBuffer& out, std::string* error);

// Encodes image and writes it to path, replacing the file.
bool WritePngFile(const std::string& path, const PixelBuffer& image, std::string* error);

}  // namespace tresmic
