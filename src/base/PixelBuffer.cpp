/*
 * Backs PixelBuffer's pixel storage with RecycledPixels. Large blocks freed by a picture go into a
 * six-slot table shared under one mutex. The next allocation of exactly that size takes a block
 * back instead of calling operator new. Buffers hold width × height × 3 bytes, either black-filled
 * or left as found.
 */
#include "base/PixelBuffer.h"

#include <array>
#include <mutex>
#include <utility>

namespace tresmic {

namespace {

struct KeptBlocks {
    std::mutex mutex;
    struct Block {
        void* memory = nullptr;
        std::size_t bytes = 0;
        // When it was freed: the block freed longest ago is given up first.
        std::uint64_t freed = 0;
    };
    std::array<Block, RecycledPixels::kKept> blocks{};
    // Counts every kept free; each block stores the count at its own free, so the smallest value
    // marks the block freed longest ago.
    std::uint64_t frees = 0;
};

KeptBlocks& Kept() {
    // Never destroyed: a picture freed during static destruction still finds it.
    static KeptBlocks* kept = new KeptBlocks;
    return *kept;
}

}  // namespace

void* RecycledPixels::Allocate(std::size_t bytes) {
    if (kKeeps && bytes >= kSmallest) {
        KeptBlocks& kept = Kept();
        const std::lock_guard<std::mutex> lock(kept.mutex);
        for (KeptBlocks::Block& block : kept.blocks) {
            if (block.memory != nullptr && block.bytes == bytes) {
                // Only an exact byte count matches. The slot is emptied, so no second allocation
                // can receive the same block.
                return std::exchange(block.memory, nullptr);
            }
        }
    }
    return ::operator new(bytes);
}

void RecycledPixels::Free(void* block, std::size_t bytes) noexcept {
    if (block == nullptr) {
        return;
    }
    if (kKeeps && bytes >= kSmallest) {
        void* given_up = nullptr;
        {
            KeptBlocks& kept = Kept();
            const std::lock_guard<std::mutex> lock(kept.mutex);
            // An empty slot is taken at once. With every slot full, the block freed longest ago is
            // replaced.
            KeptBlocks::Block* slot = &kept.blocks[0];
            for (KeptBlocks::Block& b : kept.blocks) {
                if (b.memory == nullptr) {
                    slot = &b;
                    break;
                }
                if (b.freed < slot->freed) {
                    slot = &b;
                }
            }
            // The displaced block is deleted after the lock is released; it is null when the slot
            // was empty, which operator delete ignores.
            given_up = slot->memory;
            *slot = {block, bytes, ++kept.frees};
        }
        ::operator delete(given_up);
        return;
    }
    ::operator delete(block);
}

PixelBuffer::PixelBuffer(int width, int height) {
    if (width <= 0 || height <= 0) {
        return;
    }
    width_ = width;
    height_ = height;
    // Sizes are multiplied in size_t, so a large width × height does not overflow int. assign sets
    // every byte to zero, which is black.
    pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 3, 0);
}

PixelBuffer PixelBuffer::ForOverwrite(int width, int height) {
    PixelBuffer out;
    if (width <= 0 || height <= 0) {
        return out;
    }
    out.width_ = width;
    out.height_ = height;
    // resize default-initialises through DefaultInit::construct, so the bytes keep whatever the
    // recycled or fresh memory held.
    out.pixels_.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    return out;
}

void PixelBuffer::fill(Colour c) {
    for (int y = 0; y < height_; ++y) {
        uint8_t* row = scanline(y);
        for (int x = 0; x < width_; ++x) {
            row[3 * x] = BlueOf(c);
            row[3 * x + 1] = GreenOf(c);
            row[3 * x + 2] = RedOf(c);
        }
    }
}

PixelBuffer BlankCapture(const Rect& rect) {
    if (rect.right < rect.left || rect.bottom < rect.top) {
        return {};
    }
    // Computed in long long so edges near the int limits cannot overflow; (10, 20, 10, 20) gives 1
    // × 1.
    const long long w = static_cast<long long>(rect.right) - rect.left + 1;
    const long long h = static_cast<long long>(rect.bottom) - rect.top + 1;
    if (w > (1 << 15) || h > (1 << 15)) {
        return {};  // no screen is that large; refuse rather than allocate gigabytes
    }
    return PixelBuffer(static_cast<int>(w), static_cast<int>(h));
}

}  // namespace tresmic
