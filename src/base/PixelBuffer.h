#pragma once
// PixelBuffer: an owned 24-bit image, rows top-down, each pixel stored blue, green, red.
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

#ifndef TRESMIC_BOUNDS_CHECKS
#ifdef NDEBUG
#define TRESMIC_BOUNDS_CHECKS 0
#else
#define TRESMIC_BOUNDS_CHECKS 1
#endif
#endif

namespace tresmic {

// A colour laid out 0x00BBGGRR: red in the low byte.
using Colour = uint32_t;

constexpr Colour MakeColour(uint8_t r, uint8_t g, uint8_t b) {
    return static_cast<Colour>(r) | (static_cast<Colour>(g) << 8) | (static_cast<Colour>(b) << 16);
}
constexpr uint8_t RedOf(Colour c) { return static_cast<uint8_t>(c & 0xFF); }
constexpr uint8_t GreenOf(Colour c) { return static_cast<uint8_t>((c >> 8) & 0xFF); }
constexpr uint8_t BlueOf(Colour c) { return static_cast<uint8_t>((c >> 16) & 0xFF); }

struct Point {
    int x = -1;
    int y = -1;
    friend bool operator==(const Point&, const Point&) = default;
};

// Capture rectangle: all four edges inclusive, so (0, 0, 99, 49) is 100 x 50 pixels.
struct Rect {
    int left = 0;
    int top = 0;
    int right = -1;
    int bottom = -1;
    friend bool operator==(const Rect&, const Rect&) = default;
};

// The memory of large pictures, kept for reuse: a few blocks of recently freed sizes, shared by
// every thread. Small blocks go straight to the heap.
struct RecycledPixels {
    static void* Allocate(std::size_t bytes);
    static void Free(void* block, std::size_t bytes) noexcept;
    // Blocks at least this large are kept.
    static constexpr std::size_t kSmallest = std::size_t{256} * 1024;
    static constexpr int kKept = 6;
    // Under the address sanitizer nothing is kept: memory handed on would hide a picture used
    // after it was freed.
#if defined(__SANITIZE_ADDRESS__)
    static constexpr bool kKeeps = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    static constexpr bool kKeeps = false;
#else
    static constexpr bool kKeeps = true;
#endif
#else
    static constexpr bool kKeeps = true;
#endif
};

class PixelBuffer {
public:
    PixelBuffer() = default;
    // A width x height image filled with black; a non-positive size gives an empty buffer.
    PixelBuffer(int width, int height);
    // A width x height image whose pixels are whatever the memory held: for a caller that
    // writes every pixel straight away (a screen capture), which the black fill would only cost.
    static PixelBuffer ForOverwrite(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ <= 0 || height_ <= 0; }
    // Bytes per row: 3 x width, no padding.
    size_t stride() const { return static_cast<size_t>(width_) * 3; }

    // Row y, top-down, as width blue-green-red triples.
    uint8_t* scanline(int y) {
        CheckRow(y);
        return pixels_.data() + static_cast<size_t>(y) * stride();
    }
    const uint8_t* scanline(int y) const {
        CheckRow(y);
        return pixels_.data() + static_cast<size_t>(y) * stride();
    }

    // The pixel at (x, y) as 0x00BBGGRR.
    Colour pixel(int x, int y) const {
        CheckColumn(x);
        const uint8_t* p = scanline(y) + static_cast<size_t>(x) * 3;
        return MakeColour(p[2], p[1], p[0]);
    }
    void setPixel(int x, int y, Colour c) {
        CheckColumn(x);
        uint8_t* p = scanline(y) + static_cast<size_t>(x) * 3;
        p[0] = BlueOf(c);
        p[1] = GreenOf(c);
        p[2] = RedOf(c);
    }
    // Fills the whole image with one colour.
    void fill(Colour c);

    uint8_t* data() { return pixels_.data(); }
    const uint8_t* data() const { return pixels_.data(); }

    friend bool operator==(const PixelBuffer& a, const PixelBuffer& b) {
        return a.width_ == b.width_ && a.height_ == b.height_ && a.pixels_ == b.pixels_;
    }

private:
    void CheckRow([[maybe_unused]] int y) const {
#if TRESMIC_BOUNDS_CHECKS
        assert(y >= 0 && y < height_);
#endif
    }
    void CheckColumn([[maybe_unused]] int x) const {
#if TRESMIC_BOUNDS_CHECKS
        assert(x >= 0 && x < width_);
#endif
    }

    // Resizing leaves new bytes uninitialised; the constructors fill them explicitly. A
    // whole window's picture is taken at every heartbeat and dropped a heartbeat or two later:
    // its memory is kept for the next picture of that size (RecycledPixels), whose pages are
    // then already mapped. A fresh allocation of that size costs a page fault every 4 KB.
    template <class T>
    struct DefaultInit : std::allocator<T> {
        template <class U>
        struct rebind {
            using other = DefaultInit<U>;
        };
        using std::allocator<T>::allocator;
        T* allocate(std::size_t n) {
            return static_cast<T*>(RecycledPixels::Allocate(n * sizeof(T)));
        }
        void deallocate(T* p, std::size_t n) noexcept {
            RecycledPixels::Free(p, n * sizeof(T));
        }
        template <class U>
        void construct(U* p) noexcept {
            ::new (static_cast<void*>(p)) U;
        }
        template <class U, class... Args>
        void construct(U* p, Args&&... args) {
            ::new (static_cast<void*>(p)) U(static_cast<Args&&>(args)...);
        }
    };

    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t, DefaultInit<uint8_t>> pixels_;
};

// A black buffer of the inclusive rectangle's size, (right - left + 1) x (bottom - top + 1);
// empty for an inverted rectangle or one larger than any screen.
PixelBuffer BlankCapture(const Rect& rect);

}  // namespace tresmic
