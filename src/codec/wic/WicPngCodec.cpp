// PNG through the Windows Imaging Component, where libpng is not at hand. The file's structure
// (chunk lengths, checksums, header fields, the size its data can hold) is checked here first:
// WIC's errors do not say what is wrong, and a forged header must not ask for gigabytes.
#include <objbase.h>
#include <wincodec.h>
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "codec/PngCodec.h"

namespace tresmic {

namespace {

// The same limits as the libpng codec, so both builds accept and refuse the same headers.
constexpr uint32_t kMaxSide = 1 << 15;
constexpr uint64_t kMaxInflateRatio = 1032;
constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Owns one COM reference.
template <typename T>
class ComRef {
  public:
    ComRef() = default;
    ~ComRef() {
        if (p_ != nullptr) {
            p_->Release();
        }
    }
    ComRef(const ComRef&) = delete;
    ComRef& operator=(const ComRef&) = delete;
    // Hands the pointer's address to a COM creation call; here it is called only on a fresh
    // ComRef.
    T** Out() { return &p_; }
    T* operator->() const { return p_; }
    T* get() const { return p_; }

  private:
    T* p_ = nullptr;
};

// COM for the calling thread, for as long as the codec call runs; a thread already in another
// apartment keeps it.
class ComScope {
  public:
    // If the thread already belongs to another apartment, this fails and the destructor skips
    // CoUninitialize. S_FALSE counts as success and is balanced.
    ComScope() : hr_(CoInitializeEx(nullptr, COINIT_MULTITHREADED)) {}
    ~ComScope() {
        if (SUCCEEDED(hr_)) {
            CoUninitialize();
        }
    }
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;

  private:
    HRESULT hr_;
};

bool Fail(std::string* error, const std::string& why) {
    if (error != nullptr) {
        *error = why;
    }
    return false;
}

std::string Hresult(const char* what, HRESULT hr) {
    char text[96];
    // Appends the HRESULT as eight hex digits, so the code can be looked up even though WIC's text
    // says little.
    std::snprintf(text, sizeof text, "%s (error 0x%08lX)", what, static_cast<unsigned long>(hr));
    return text;
}

// PNG stores lengths, CRCs and header fields big-endian.
uint32_t Get32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
           static_cast<uint32_t>(p[2]) << 8 | p[3];
}

uint32_t Crc32(const uint8_t* data, size_t size) {
    // The table for the reflected CRC-32 that PNG chunks use is built once, on the first call.
    static const auto table = [] {
        struct Table {
            uint32_t v[256];
        } t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) {
                c = (c & 1U) != 0 ? 0xEDB88320U ^ (c >> 1) : c >> 1;
            }
            t.v[n] = c;
        }
        return t;
    }();
    uint32_t c = 0xFFFFFFFFU;
    for (size_t i = 0; i < size; ++i) {
        c = table.v[(c ^ data[i]) & 0xFFU] ^ (c >> 8);
    }
    return c ^ 0xFFFFFFFFU;
}

// Depths the PNG format allows for each colour type: 0 grey, 2 colour, 3 palette, 4 grey with
// alpha, 6 colour with alpha.
bool ValidDepth(uint8_t colour_type, uint8_t depth) {
    switch (colour_type) {
        case 0:
            return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
        case 3:
            return depth == 1 || depth == 2 || depth == 4 || depth == 8;
        case 2:
        case 4:
        case 6:
            return depth == 8 || depth == 16;
        default:
            return false;
    }
}

// Walks the chunks up to IEND; the reason when the file cannot be a sound PNG.
std::string CheckStructure(const uint8_t* data, size_t size, uint32_t& width, uint32_t& height) {
    // Chunks start right after the 8-byte signature.
    size_t at = 8;
    bool header_seen = false;
    while (true) {
        // Every chunk has 12 bytes of framing: its length, its type and its CRC.
        if (size - at < 12) {
            return "truncated PNG file";
        }
        const uint32_t length = Get32(data + at);
        // Compared against what remains, so a huge length cannot overflow at + length.
        if (length > size - at - 12) {
            return "truncated PNG file";
        }
        char type[5] = {};
        std::memcpy(type, data + at + 4, 4);
        // The CRC covers the type and the data, not the length field.
        if (Crc32(data + at + 4, 4 + size_t{length}) != Get32(data + at + 8 + length)) {
            return std::string(type) + ": CRC error";
        }
        const uint8_t* body = data + at + 8;
        if (!header_seen) {
            // The first chunk must be an IHDR with exactly 13 bytes of body.
            if (std::strcmp(type, "IHDR") != 0 || length != 13) {
                return "missing IHDR";
            }
            width = Get32(body);
            height = Get32(body + 4);
            if (width == 0 || width > kMaxSide) {
                return "image width is zero or beyond the limit";
            }
            if (height == 0 || height > kMaxSide) {
                return "image height is zero or beyond the limit";
            }
            // body[8] is the bit depth and body[9] the colour type. Compression and filter method
            // must be 0, and interlace must be 0 or 1.
            if (!ValidDepth(body[9], body[8]) || body[10] != 0 || body[11] != 0 || body[12] > 1) {
                return "invalid bit depth, colour type or method in IHDR";
            }
            header_seen = true;
        } else if (std::strcmp(type, "IEND") == 0) {
            // An empty reason means the file is sound; anything after IEND is not inspected. A
            // file without IEND ends in "truncated PNG file".
            return {};
        }
        at += 12 + size_t{length};
    }
}

uint8_t OnWhite(uint8_t value, uint8_t alpha) {
    return static_cast<uint8_t>((value * alpha + 255 * (255 - alpha) + 127) / 255);
}


bool MakeFactory(ComRef<IWICImagingFactory>& factory, std::string* error) {
    const HRESULT hr = CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                        IID_IWICImagingFactory,
                                        reinterpret_cast<void**>(factory.Out()));
    if (FAILED(hr)) {
        return Fail(error, Hresult("cannot start the Windows Imaging Component", hr));
    }
    return true;
}

}  // namespace

bool DecodePng(const uint8_t* data, size_t size, PixelBuffer& out, std::string* error) {
    out = PixelBuffer();
    if (data == nullptr || size < 8 || std::memcmp(data, kSignature, 8) != 0) {
        return Fail(error, "not a PNG file (no PNG signature)");
    }
    uint32_t width = 0;
    uint32_t height = 0;
    if (const std::string why = CheckStructure(data, size, width, height); !why.empty()) {
        return Fail(error, "bad PNG: " + why);
    }
    // Bounds the data with one filter byte plus 4 bytes per pixel per row. A 1000 x 1000 image
    // needs a file of at least 3877 bytes.
    if ((uint64_t{width} * 4 + 1) * height > kMaxInflateRatio * size) {
        return Fail(error, "bad PNG: PNG image data too short for the size in its header");
    }
    // InitializeFromMemory takes a 32-bit DWORD size.
    if (size > 0xFFFFFFFFU) {
        return Fail(error, "bad PNG: file too large");
    }
    // The ComRefs are declared after com, so they are released before CoUninitialize runs.
    ComScope com;
    ComRef<IWICImagingFactory> factory;
    if (!MakeFactory(factory, error)) {
        return false;
    }
    ComRef<IWICStream> stream;
    ComRef<IWICBitmapDecoder> decoder;
    ComRef<IWICBitmapFrameDecode> frame;
    ComRef<IWICFormatConverter> converter;
    // Each step runs only if the previous one succeeded; the first failure is carried in hr to the
    // single check below.
    HRESULT hr = factory->CreateStream(stream.Out());
    if (SUCCEEDED(hr)) {
        hr = stream->InitializeFromMemory(const_cast<BYTE*>(data), static_cast<DWORD>(size));
    }
    if (SUCCEEDED(hr)) {
        hr = factory->CreateDecoder(GUID_ContainerFormatPng, nullptr, decoder.Out());
    }
    if (SUCCEEDED(hr)) {
        hr = decoder->Initialize(stream.get(), WICDecodeMetadataCacheOnDemand);
    }
    if (SUCCEEDED(hr)) {
        hr = decoder->GetFrame(0, frame.Out());
    }
    if (SUCCEEDED(hr)) {
        hr = factory->CreateFormatConverter(converter.Out());
    }
    if (SUCCEEDED(hr)) {
        // Whatever the file's format, WIC converts it to 32-bit BGRA; alpha is then flattened onto
        // white as in the libpng codec.
        hr = converter->Initialize(frame.get(), GUID_WICPixelFormat32bppBGRA,
                                   WICBitmapDitherTypeNone, nullptr, 0.0,
                                   WICBitmapPaletteTypeCustom);
    }
    // width is at most 32768, so the stride of at most 131072 bytes fits in a UINT.
    const UINT stride = width * 4;
    std::vector<uint8_t> pixels;
    if (SUCCEEDED(hr)) {
        pixels.assign(size_t{stride} * height, 0);
        hr = converter->CopyPixels(nullptr, stride, static_cast<UINT>(pixels.size()),
                                   pixels.data());
    }
    if (FAILED(hr)) {
        return Fail(error, Hresult("bad PNG: the image data cannot be decoded", hr));
    }
    PixelBuffer image(static_cast<int>(width), static_cast<int>(height));
    for (uint32_t y = 0; y < height; ++y) {
        const uint8_t* src = pixels.data() + size_t{stride} * y;
        uint8_t* dst = image.scanline(static_cast<int>(y));
        for (uint32_t x = 0; x < width; ++x) {
            const uint8_t alpha = src[4 * x + 3];
            dst[3 * x] = OnWhite(src[4 * x], alpha);
            dst[3 * x + 1] = OnWhite(src[4 * x + 1], alpha);
            dst[3 * x + 2] = OnWhite(src[4 * x + 2], alpha);
        }
    }
    out = std::move(image);
    return true;
}

bool EncodePng(const PixelBuffer& image, std::vector<uint8_t>& out, std::string* error) {
    out.clear();
    if (image.empty()) {
        return Fail(error, "cannot write an empty image as PNG");
    }
    ComScope com;
    ComRef<IWICImagingFactory> factory;
    if (!MakeFactory(factory, error)) {
        return false;
    }
    ComRef<IStream> stream;
    ComRef<IWICBitmapEncoder> encoder;
    ComRef<IWICBitmapFrameEncode> frame;
    ComRef<IPropertyBag2> options;
    // The stream grows in memory as the encoder writes, and TRUE frees that memory when the stream
    // is released.
    HRESULT hr = CreateStreamOnHGlobal(nullptr, TRUE, stream.Out());
    if (SUCCEEDED(hr)) {
        hr = factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, encoder.Out());
    }
    if (SUCCEEDED(hr)) {
        hr = encoder->Initialize(stream.get(), WICBitmapEncoderNoCache);
    }
    if (SUCCEEDED(hr)) {
        hr = encoder->CreateNewFrame(frame.Out(), options.Out());
    }
    if (SUCCEEDED(hr)) {
        hr = frame->Initialize(options.get());
    }
    if (SUCCEEDED(hr)) {
        hr = frame->SetSize(static_cast<UINT>(image.width()), static_cast<UINT>(image.height()));
    }
    // SetPixelFormat may replace the format with the nearest one the encoder supports, which is
    // why it is checked next.
    WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
    if (SUCCEEDED(hr)) {
        hr = frame->SetPixelFormat(&format);
    }
    if (SUCCEEDED(hr) && !IsEqualGUID(format, GUID_WICPixelFormat24bppBGR)) {
        hr = WINCODEC_ERR_UNSUPPORTEDPIXELFORMAT;
    }
    if (SUCCEEDED(hr)) {
        // The rows are copied: WritePixels takes a mutable pointer.
        std::vector<uint8_t> rows(image.data(), image.data() + image.stride() * image.height());
        // The copied rows keep the image's stride, padding included.
        hr = frame->WritePixels(static_cast<UINT>(image.height()),
                                static_cast<UINT>(image.stride()),
                                static_cast<UINT>(rows.size()), rows.data());
    }
    if (SUCCEEDED(hr)) {
        hr = frame->Commit();
    }
    if (SUCCEEDED(hr)) {
        hr = encoder->Commit();
    }
    ULARGE_INTEGER end = {};
    if (SUCCEEDED(hr)) {
        // Seeking by zero from the current position returns the number of bytes written. The
        // global block may be larger than that, so the size is taken from the position.
        hr = stream->Seek(LARGE_INTEGER{}, STREAM_SEEK_CUR, &end);
    }
    HGLOBAL memory = nullptr;
    if (SUCCEEDED(hr)) {
        hr = GetHGlobalFromStream(stream.get(), &memory);
    }
    if (FAILED(hr)) {
        return Fail(error, Hresult("cannot encode PNG", hr));
    }
    // The bytes are copied before the unlock; the memory itself is freed when the stream is
    // released on return.
    const auto* bytes = static_cast<const uint8_t*>(GlobalLock(memory));
    if (bytes == nullptr) {
        return Fail(error, "cannot encode PNG: the encoded bytes cannot be read");
    }
    out.assign(bytes, bytes + end.QuadPart);
    GlobalUnlock(memory);
    return true;
}

}  // namespace tresmic
