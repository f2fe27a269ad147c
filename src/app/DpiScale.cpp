#include "app/DpiScale.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace tresmic {

int UsableDpi(int dpi) {
    return std::max(dpi, kBaseDpi);
}

int ScaleToDpi(int px, int dpi) {
    const long long scaled = static_cast<long long>(px) * UsableDpi(dpi);
    const long long half = kBaseDpi / 2;
    return static_cast<int>(scaled >= 0 ? (scaled + half) / kBaseDpi : -((-scaled + half) / kBaseDpi));
}

ControlBox ScaleToDpi(const ControlBox& box, int dpi) {
    const int left = ScaleToDpi(box.left, dpi);
    const int top = ScaleToDpi(box.top, dpi);
    return {left, top, ScaleToDpi(box.right(), dpi) - left, ScaleToDpi(box.bottom(), dpi) - top};
}

int FontHeightForDpi(int points, int dpi) {
    // Points are 1/72 inch: 10 points at 96 dpi are 13 pixels.
    const int pixels = (points * UsableDpi(dpi) * 2 + 72) / 144;
    return -pixels;
}

bool IsWholeFactor(int dpi) {
    return UsableDpi(dpi) % kBaseDpi == 0;
}

namespace {

// The source span [from, to) in 1/dpi-th source pixels that destination pixel d covers, as
// weights per source pixel: for each destination pixel, the first source pixel and its weights.
struct Span {
    int first = 0;
    std::vector<int> weights;  // in units of 1/dpi of a destination pixel's area on this axis
};

std::vector<Span> Spans(int source_size, int dest_size, int dpi) {
    // Destination pixel d covers source [d * 96 / dpi, (d + 1) * 96 / dpi); measured in units
    // of 1/dpi of a source pixel that is [d * 96, (d + 1) * 96).
    std::vector<Span> spans(static_cast<size_t>(dest_size));
    const long long limit = static_cast<long long>(source_size) * dpi;
    for (int d = 0; d < dest_size; ++d) {
        const long long from = std::min<long long>(static_cast<long long>(d) * kBaseDpi, limit - 1);
        const long long to = std::min<long long>(from + kBaseDpi, limit);
        Span& span = spans[static_cast<size_t>(d)];
        span.first = static_cast<int>(from / dpi);
        for (long long s = span.first; s * dpi < to; ++s) {
            const long long lo = std::max(from, s * dpi);
            const long long hi = std::min(to, (s + 1) * dpi);
            span.weights.push_back(static_cast<int>(hi - lo));
        }
    }
    return spans;
}

}  // namespace

PixelBuffer ScaleBitmapToDpi(const PixelBuffer& bitmap, int dpi) {
    dpi = UsableDpi(dpi);
    if (bitmap.empty() || dpi == kBaseDpi) {
        return bitmap;
    }
    const int w = std::max(1, ScaleToDpi(bitmap.width(), dpi));
    const int h = std::max(1, ScaleToDpi(bitmap.height(), dpi));
    PixelBuffer out(w, h);
    if (IsWholeFactor(dpi)) {
        const int factor = dpi / kBaseDpi;
        for (int y = 0; y < h; ++y) {
            const uint8_t* in = bitmap.scanline(y / factor);
            uint8_t* row = out.scanline(y);
            for (int x = 0; x < w; ++x) {
                std::copy_n(in + (x / factor) * 3, 3, row + x * 3);
            }
        }
        return out;
    }
    const std::vector<Span> across = Spans(bitmap.width(), w, dpi);
    const std::vector<Span> down = Spans(bitmap.height(), h, dpi);
    for (int y = 0; y < h; ++y) {
        const Span& rows = down[static_cast<size_t>(y)];
        uint8_t* row = out.scanline(y);
        for (int x = 0; x < w; ++x) {
            const Span& cols = across[static_cast<size_t>(x)];
            long long sum[3] = {0, 0, 0};
            long long total = 0;
            for (size_t j = 0; j < rows.weights.size(); ++j) {
                const uint8_t* in = bitmap.scanline(rows.first + static_cast<int>(j));
                for (size_t i = 0; i < cols.weights.size(); ++i) {
                    const long long weight =
                        static_cast<long long>(rows.weights[j]) * cols.weights[i];
                    const uint8_t* px = in + (cols.first + static_cast<int>(i)) * 3;
                    for (int c = 0; c < 3; ++c) {
                        sum[c] += weight * px[c];
                    }
                    total += weight;
                }
            }
            for (int c = 0; c < 3; ++c) {
                row[x * 3 + c] = static_cast<uint8_t>((sum[c] + total / 2) / total);
            }
        }
    }
    return out;
}

}  // namespace tresmic
