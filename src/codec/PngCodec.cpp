/*
 * Decodes and encodes PNG in memory with libpng, using read and write callbacks instead of files.
 * DecodePng checks the signature, then DecodeWithLibpng converts every layout to 8-bit BGR or BGRA
 * and flattens alpha onto white. The error callbacks record text in an ErrorState and longjmp back
 * to the setjmp in DecodeWithLibpng or EncodeWithLibpng. Buffers with destructors are owned by the
 * outer callers, so the jump skips none of them, and those callers destroy the libpng structs on
 * both success and failure. Both encoders fill an EncodeSource and share Encode, which appends
 * libpng's output to a vector.
 */
#include "codec/PngCodec.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>


namespace tresmic {

namespace {

// Larger than any screen; keeps a forged header from asking for gigabytes.
constexpr png_uint_32 kMaxSide = 1 << 15;
// Deflate cannot expand data by more than about 1032 to 1: an image needing more than that many
// times the file's size is lying about its size.
constexpr uint64_t kMaxInflateRatio = 1032;

// libpng reports errors through a callback that must not return; it jumps back into the
// function that called setjmp. Everything reachable across that jump is trivially destructible.
struct ErrorState {
    // Filled by OnError, truncated to 255 characters, and read by the callers after a failed
    // decode or encode.
    char message[256];
    char first_warning[256];  // libpng often says why only in a warning before the error
};

struct MemorySource {
    const uint8_t* data;
    size_t size;
    // Bytes consumed so far; ReadFromMemory keeps it at or below size.
    size_t position;
};

// libpng requires this not to return: png_longjmp goes back to the setjmp of the function that
// started the libpng work.
[[noreturn]] void OnError(png_structp png, png_const_charp message) {
    auto* state = static_cast<ErrorState*>(png_get_error_ptr(png));
    std::snprintf(state->message, sizeof state->message, "%s", message);
    png_longjmp(png, 1);
}

void OnWarning(png_structp png, png_const_charp message) {
    auto* state = static_cast<ErrorState*>(png_get_error_ptr(png));
    // Only the first warning is kept; later warnings are ignored and decoding goes on.
    if (state->first_warning[0] == '\0') {
        std::snprintf(state->first_warning, sizeof state->first_warning, "%s", message);
    }
}

void ReadFromMemory(png_structp png, png_bytep out, size_t length) {
    auto* source = static_cast<MemorySource*>(png_get_io_ptr(png));
    // Compared against the bytes remaining, so the check cannot overflow as position + length
    // could.
    if (length > source->size - source->position) {
        png_error(png, "truncated PNG file");
    }
    std::memcpy(out, source->data + source->position, length);
    source->position += length;
}

void WriteToVector(png_structp png, png_bytep data, size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Output goes straight into the vector, so there is nothing to flush.
void FlushNothing(png_structp /*png*/) {}

uint8_t OnWhite(uint8_t value, uint8_t alpha) {
    // Blends value over white with rounding. Alpha 255 keeps value exactly, alpha 0 gives 255, and
    // value 0 at alpha 128 gives (0 + 255*127 + 127) / 255 = 127.
    return static_cast<uint8_t>((value * alpha + 255 * (255 - alpha) + 127) / 255);
}

// Decodes into out by way of the scratch buffer pixels (both owned by the caller, so that the
// error jump skips no destructor). Returns false after a libpng error.
bool DecodeWithLibpng(png_structp png, png_infop info, MemorySource* source, PixelBuffer* out,
                      std::vector<uint8_t>* pixels) {
    // setjmp returns nonzero when OnError jumps back; a libpng error in any step below lands here.
    if (setjmp(png_jmpbuf(png)) != 0) {
        return false;
    }
    png_set_read_fn(png, source, ReadFromMemory);
    // A header with a side above kMaxSide makes png_read_info raise an error before any pixel
    // buffer is sized.
    png_set_user_limits(png, kMaxSide, kMaxSide);
    png_read_info(png, info);

    png_set_expand(png);  // palette to colour, grey below 8 bits to 8, transparency to alpha
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    // Swaps to the blue-green-red byte order that PixelBuffer rows hold.
    png_set_bgr(png);
    // An interlaced image needs several passes; each row is read once per pass and libpng merges
    // the passes into the same buffer.
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);

    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    const int channels = png_get_channels(png, info);
    const size_t row_bytes = png_get_rowbytes(png, info);
    // After the transforms above, only 8-bit BGR or BGRA should remain, with rows exactly width *
    // channels bytes long.
    if ((channels != 3 && channels != 4) || row_bytes != size_t{width} * channels) {
        png_error(png, "unexpected PNG layout after conversion");
    }
    // Each row costs a filter byte plus its pixels. A 32768 x 32768 BGRA image would need about
    // 4.3 GB, so it is refused unless the file is at least about 4.2 MB.
    if ((uint64_t{row_bytes} + 1) * height > kMaxInflateRatio * source->size) {
        png_error(png, "PNG image data too short for the size in its header");
    }
    // Zero-filled and sized once, so every interlace pass writes into the same rows.
    pixels->assign(row_bytes * height, 0);
    for (int pass = 0; pass < passes; ++pass) {
        for (png_uint_32 y = 0; y < height; ++y) {
            png_read_row(png, pixels->data() + row_bytes * y, nullptr);
        }
    }
    // Reads the chunks after the image data; errors found here jump back to the setjmp too.
    png_read_end(png, nullptr);

    *out = PixelBuffer(static_cast<int>(width), static_cast<int>(height));
    for (png_uint_32 y = 0; y < height; ++y) {
        const uint8_t* src = pixels->data() + row_bytes * y;
        uint8_t* dst = out->scanline(static_cast<int>(y));
        if (channels == 3) {
            // Three channels are already BGR in PixelBuffer's layout, so the row is copied as it
            // is.
            std::memcpy(dst, src, row_bytes);
            continue;
        }
        for (png_uint_32 x = 0; x < width; ++x) {
            const uint8_t alpha = src[4 * x + 3];
            dst[3 * x] = OnWhite(src[4 * x], alpha);
            dst[3 * x + 1] = OnWhite(src[4 * x + 1], alpha);
            dst[3 * x + 2] = OnWhite(src[4 * x + 2], alpha);
        }
    }
    return true;
}

// Rows to encode: 24-bit BGR (PixelBuffer) or 32-bit RGBA, top-down.
struct EncodeSource {
    png_uint_32 width;
    png_uint_32 height;
    int colorType;  // PNG_COLOR_TYPE_RGB (stored BGR) or PNG_COLOR_TYPE_RGB_ALPHA
    const uint8_t* rows;
    size_t stride;
};

bool EncodeWithLibpng(png_structp png, png_infop info, const EncodeSource* image,
                      std::vector<uint8_t>* out) {
    // Encoding gets its own setjmp, because the jump target must be a frame that is still active
    // when libpng fails.
    if (setjmp(png_jmpbuf(png)) != 0) {
        return false;
    }
    png_set_write_fn(png, out, WriteToVector, FlushNothing);
    png_set_IHDR(png, info, image->width, image->height, 8, image->colorType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    if (image->colorType == PNG_COLOR_TYPE_RGB) {
        // Set only for PixelBuffer rows stored as BGR; RGBA input is already in PNG's order.
        png_set_bgr(png);
    }
    for (png_uint_32 y = 0; y < image->height; ++y) {
        // Rows are stepped by stride, which may exceed the bytes of pixels in a row.
        png_write_row(png, image->rows + y * image->stride);
    }
    png_write_end(png, nullptr);
    return true;
}

// Always returns false, so callers can write "return Fail(...)".
bool Fail(std::string* error, const std::string& why) {
    if (error != nullptr) {
        *error = why;
    }
    return false;
}

bool Encode(const EncodeSource& image, std::vector<uint8_t>& out, std::string* error) {
    // Zero-initialised, so message is an empty string if no error was recorded.
    ErrorState state{};
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &state, OnError, OnWarning);
    if (png == nullptr) {
        return Fail(error, "cannot set up the PNG writer");
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        // Only the write struct exists at this point, so only it is destroyed.
        png_destroy_write_struct(&png, nullptr);
        return Fail(error, "cannot set up the PNG writer");
    }
    const bool ok = EncodeWithLibpng(png, info, &image, &out);
    png_destroy_write_struct(&png, &info);
    if (!ok) {
        // Bytes written before the error are discarded, so failure leaves out empty.
        out.clear();
        return Fail(error, std::string("cannot encode PNG: ") + state.message);
    }
    return true;
}

}  // namespace

bool DecodePng(const uint8_t* data, size_t size, PixelBuffer& out, std::string* error) {
    out = PixelBuffer();
    // png_sig_cmp needs at least the 8 signature bytes.
    if (data == nullptr || size < 8 || png_sig_cmp(data, 0, 8) != 0) {
        return Fail(error, "not a PNG file (no PNG signature)");
    }
    ErrorState state{};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &state, OnError, OnWarning);
    if (png == nullptr) {
        return Fail(error, "cannot set up the PNG reader");
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return Fail(error, "cannot set up the PNG reader");
    }
    MemorySource source{data, size, 0};
    std::vector<uint8_t> pixels;
    PixelBuffer image;
    // Decoded into a local and moved into out only on success, so any failure leaves out empty as
    // the header promises.
    const bool ok = DecodeWithLibpng(png, info, &source, &image, &pixels);
    png_destroy_read_struct(&png, &info, nullptr);
    if (!ok) {
        std::string why = std::string("bad PNG: ") + state.message;
        // The first warning often says what the error message does not, so it is appended in
        // parentheses.
        if (state.first_warning[0] != '\0') {
            why += std::string(" (") + state.first_warning + ")";
        }
        return Fail(error, why);
    }
    out = std::move(image);
    return true;
}

bool EncodePng(const PixelBuffer& image, std::vector<uint8_t>& out, std::string* error) {
    out.clear();
    if (image.empty()) {
        return Fail(error, "cannot write an empty image as PNG");
    }
    return Encode({static_cast<png_uint_32>(image.width()), static_cast<png_uint_32>(image.height()),
                   PNG_COLOR_TYPE_RGB, image.scanline(0), image.stride()},
                  out, error);
}

bool EncodePngRgba(int width, int height, const std::vector<uint8_t>& rgba,
                   std::vector<uint8_t>& out, std::string* error) {
    out.clear();
    if (width <= 0 || height <= 0) {
        return Fail(error, "cannot write an empty image as PNG");
    }
    const size_t stride = static_cast<size_t>(width) * 4;
    // Four bytes per pixel: a 16 x 16 icon needs exactly 1024 bytes.
    if (rgba.size() != stride * static_cast<size_t>(height)) {
        return Fail(error, "RGBA pixels do not match the image size");
    }
    return Encode({static_cast<png_uint_32>(width), static_cast<png_uint_32>(height),
                   PNG_COLOR_TYPE_RGB_ALPHA, rgba.data(), stride},
                  out, error);
}

}  // namespace tresmic
