/*
 * Reads and writes BMP images. DecodeBmp checks the signature, info header size, planes, bit
 * depth, compression, channel masks, size and pixel offset before it allocates anything. It then
 * copies the rows into a 24-bit buffer, flipping bottom-up files. EncodeBmp writes a fixed 54-byte
 * header followed by padded 24-bit bottom-up rows. The file functions wrap these two with
 * ReadFileBytes and WriteFileBytes, and the decode failures go through Fail, which empties the
 * output.
 */
#include "vision/BmpCodec.h"

#include <cstring>

#include "vision/FileBytes.h"

namespace tresmic {

namespace {

// The file header holds the signature, file size, reserved words and, at byte 10, the pixel
// offset.
constexpr size_t kFileHeaderBytes = 14;
// The plain info header: the size EncodeBmp writes, and the point after which bit-field masks
// follow when the header is this short.
constexpr size_t kInfoHeaderBytes = 40;
// Larger than any screen; keeps a forged header from asking for gigabytes.
constexpr int64_t kMaxSide = 1 << 15;

// The compression values DecodeBmp accepts; any other value is refused.
constexpr uint32_t kCompressionNone = 0;
constexpr uint32_t kCompressionBitfields = 3;
constexpr uint32_t kCompressionAlphaBitfields = 6;

// Little-endian reads; the caller has already checked that the bytes exist.
uint16_t ReadU16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
uint32_t ReadU32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
// Reinterprets the bits, so 0xFFFFFFFF reads as -1, which is how a top-down height is stored.
int32_t ReadI32(const uint8_t* p) {
    return static_cast<int32_t>(ReadU32(p));
}

// Little-endian writes; only the low 16 or 32 bits of v are kept.
void PutU16(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}
void PutU32(uint8_t* p, uint32_t v) {
    PutU16(p, v);
    PutU16(p + 2, v >> 16);
}

// Empties out, records why when error is given, and returns false, so each check ends in a single
// return.
bool Fail(std::string* error, PixelBuffer& out, const std::string& why) {
    out = PixelBuffer();
    if (error != nullptr) {
        *error = why;
    }
    return false;
}

// Row size in the file: rows are padded to a multiple of four bytes.
uint64_t FileStride(int64_t width, int bits_per_pixel) {
    // Example: width 3 at 24 bits gives 72 bits, (72 + 31) / 32 = 3 words, so 12 bytes: 9 bytes of
    // pixels and 3 of padding.
    return ((static_cast<uint64_t>(width) * static_cast<uint64_t>(bits_per_pixel) + 31) / 32) * 4;
}

}  // namespace

bool DecodeBmp(const uint8_t* data, size_t size, PixelBuffer& out, std::string* error) {
    // Needs the 14-byte file header plus the 4-byte info header size that is read next.
    if (data == nullptr || size < kFileHeaderBytes + 4) {
        return Fail(error, out, "truncated BMP header");
    }
    if (data[0] != 'B' || data[1] != 'M') {
        return Fail(error, out, "not a BMP file (no 'BM' signature)");
    }
    const uint32_t pixel_offset = ReadU32(data + 10);
    const uint32_t header_bytes = ReadU32(data + 14);
    // The info header and its later versions (V2, V3, V4, V5) all begin with the same fields.
    if (header_bytes != 40 && header_bytes != 52 && header_bytes != 56 && header_bytes != 108 &&
        header_bytes != 124) {
        return Fail(error, out,
                    "unsupported BMP header of " + std::to_string(header_bytes) + " bytes");
    }
    // The whole info header must be present; every field read below lies within its first 20
    // bytes.
    if (size < kFileHeaderBytes + header_bytes) {
        return Fail(error, out, "truncated BMP header");
    }
    const uint8_t* info = data + kFileHeaderBytes;
    // Read as signed 32-bit and widened to 64 bits, so negating the height and the byte products
    // below cannot overflow.
    const int64_t width = ReadI32(info + 4);
    const int64_t raw_height = ReadI32(info + 8);
    const uint16_t planes = ReadU16(info + 12);
    const int bits = ReadU16(info + 14);
    const uint32_t compression = ReadU32(info + 16);

    if (planes != 1) {
        return Fail(error, out, "bad BMP: " + std::to_string(planes) + " planes");
    }
    if (bits != 24 && bits != 32) {
        return Fail(error, out,
                    "unsupported BMP: " + std::to_string(bits) +
                        " bits per pixel (only 24 and 32 are read)");
    }
    // Where the headers end: it grows by the masks when they follow a 40-byte header, and the
    // pixel data may not start before it.
    size_t masks_end = kFileHeaderBytes + header_bytes;
    if (compression == kCompressionBitfields || compression == kCompressionAlphaBitfields) {
        // Bit fields are only accepted when they describe the plain blue-green-red byte order.
        if (bits != 32) {
            return Fail(error, out, "unsupported BMP: bit fields on a 24-bit image");
        }
        // Longer headers hold the masks at offset 40 within themselves and were already
        // size-checked; the 40-byte header is followed by three masks, or four with alpha.
        if (header_bytes == kInfoHeaderBytes) {
            masks_end += compression == kCompressionAlphaBitfields ? 16 : 12;
        }
        if (size < masks_end) {
            return Fail(error, out, "truncated BMP header");
        }
        const uint8_t* masks = info + kInfoHeaderBytes;
        // Red in the third byte, green in the second and blue in the first is the same layout as
        // unmasked pixels, so the copy below needs no masks.
        if (ReadU32(masks) != 0x00FF0000u || ReadU32(masks + 4) != 0x0000FF00u ||
            ReadU32(masks + 8) != 0x000000FFu) {
            return Fail(error, out, "unsupported BMP channel masks");
        }
    } else if (compression != kCompressionNone) {
        return Fail(error, out,
                    "unsupported BMP compression " + std::to_string(compression) +
                        " (only uncompressed images are read)");
    }
    // A negative width is refused; a negative height only means the rows are stored top first.
    if (width <= 0 || raw_height == 0) {
        return Fail(error, out,
                    "bad BMP size " + std::to_string(width) + " x " + std::to_string(raw_height));
    }
    const bool top_down = raw_height < 0;
    const int64_t height = top_down ? -raw_height : raw_height;
    // With both sides at most 32768, the stride and byte counts fit easily in 64 bits and the
    // buffer dimensions fit in int.
    if (width > kMaxSide || height > kMaxSide) {
        return Fail(error, out,
                    "BMP too large: " + std::to_string(width) + " x " + std::to_string(height));
    }
    // The pixels cannot start inside the headers or past the end of the file; this also keeps size
    // - pixel_offset below from underflowing.
    if (pixel_offset < masks_end || pixel_offset > size) {
        return Fail(error, out, "bad BMP pixel data offset " + std::to_string(pixel_offset));
    }
    const uint64_t stride = FileStride(width, bits);
    const int bytes_per_pixel = bits / 8;
    // Some writers leave out the padding of the last row; the pixels themselves must be there.
    const uint64_t needed =
        stride * static_cast<uint64_t>(height - 1) + static_cast<uint64_t>(width) * bytes_per_pixel;
    // Example: width 3, height 2 at 24 bits needs 12 * 1 + 9 = 21 bytes, so an unpadded last row
    // is accepted.
    if (needed > size - pixel_offset) {
        return Fail(error, out,
                    "truncated BMP pixel data: " + std::to_string(needed) + " bytes needed, " +
                        std::to_string(size - pixel_offset) + " present");
    }

    PixelBuffer image(static_cast<int>(width), static_cast<int>(height));
    const uint8_t* pixels = data + pixel_offset;
    for (int64_t y = 0; y < height; ++y) {
        // Bottom-up files store the image's last row first.
        const int64_t file_row = top_down ? y : height - 1 - y;
        const uint8_t* src = pixels + static_cast<uint64_t>(file_row) * stride;
        uint8_t* dst = image.scanline(static_cast<int>(y));
        if (bytes_per_pixel == 3) {
            // 24-bit rows already have the buffer's blue-green-red layout.
            std::memcpy(dst, src, static_cast<size_t>(width) * 3);
        } else {
            for (int64_t x = 0; x < width; ++x) {
                // Keeps the first three bytes of each four; the fourth byte is dropped.
                dst[3 * x] = src[4 * x];
                dst[3 * x + 1] = src[4 * x + 1];
                dst[3 * x + 2] = src[4 * x + 2];
            }
        }
    }
    // On success, out changes only once the whole image has been decoded.
    out = std::move(image);
    return true;
}

std::vector<uint8_t> EncodeBmp(const PixelBuffer& image) {
    // An empty image gives no file; WriteBmpFile reports this as an error.
    if (image.empty()) {
        return {};
    }
    const uint64_t stride = FileStride(image.width(), 24);
    const uint64_t pixel_bytes = stride * static_cast<uint64_t>(image.height());
    // The pixels follow the 54 header bytes directly, with no masks or palette between them.
    const size_t offset = kFileHeaderBytes + kInfoHeaderBytes;
    // Zero-filled, so row padding and the unwritten header fields, including the reserved words
    // and colour counts, stay zero.
    std::vector<uint8_t> file(offset + pixel_bytes, 0);

    uint8_t* h = file.data();
    h[0] = 'B';
    h[1] = 'M';
    PutU32(h + 2, static_cast<uint32_t>(file.size()));
    PutU32(h + 10, static_cast<uint32_t>(offset));
    uint8_t* info = h + kFileHeaderBytes;
    PutU32(info, kInfoHeaderBytes);
    PutU32(info + 4, static_cast<uint32_t>(image.width()));
    PutU32(info + 8, static_cast<uint32_t>(image.height()));  // positive: bottom-up rows
    PutU16(info + 12, 1);
    PutU16(info + 14, 24);
    PutU32(info + 16, kCompressionNone);
    PutU32(info + 20, static_cast<uint32_t>(pixel_bytes));
    PutU32(info + 24, 2835);  // 72 dots per inch, as screen captures are usually tagged
    PutU32(info + 28, 2835);

    const size_t row_bytes = image.stride();
    for (int y = 0; y < image.height(); ++y) {
        // Rows are written last row first, to match the positive height.
        const uint64_t file_row = static_cast<uint64_t>(image.height() - 1 - y);
        std::memcpy(file.data() + offset + file_row * stride, image.scanline(y), row_bytes);
    }
    return file;
}

bool ReadBmpFile(const std::string& path, PixelBuffer& out, std::string* error) {
    std::vector<uint8_t> bytes;
    // A read failure keeps ReadFileBytes's message and leaves out empty.
    if (!ReadFileBytes(path, bytes, error)) {
        out = PixelBuffer();
        return false;
    }
    std::string why;
    if (!DecodeBmp(bytes.data(), bytes.size(), out, &why)) {
        // Decode messages get the path put in front.
        return Fail(error, out, path + ": " + why);
    }
    return true;
}

bool WriteBmpFile(const std::string& path, const PixelBuffer& image, std::string* error) {
    // Checked here to give a message, because EncodeBmp only returns an empty vector.
    if (image.empty()) {
        if (error != nullptr) {
            *error = "cannot write an empty image as BMP";
        }
        return false;
    }
    const std::vector<uint8_t> bytes = EncodeBmp(image);
    return WriteFileBytes(path, bytes.data(), bytes.size(), error);
}

}  // namespace tresmic
