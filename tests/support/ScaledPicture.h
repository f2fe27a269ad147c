#pragma once
// A picture drawn larger the way a browser scales a pixelated canvas: each pixel repeated over
// a block of screen pixels, the blocks' edges at phase + i * factor. A screen pixel whose centre
// lies exactly on a block edge takes one side or the other at random, as Chromium's do at
// 150 %.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "base/PixelBuffer.h"

namespace tresmic::testing {

// Which source pixel each of `extent` screen pixels shows along one axis.
inline std::vector<int> PixelatedSources(int source_extent, int extent, double factor,
                                         double phase, std::mt19937& random) {
    std::vector<int> out(static_cast<size_t>(extent));
    for (int d = 0; d < extent; ++d) {
        const double u = (d + 0.5 - phase) / factor;
        int i = static_cast<int>(std::floor(u));
        if (std::fabs(u - std::round(u)) < 1e-9 && (random() & 1U) != 0) {
            i = static_cast<int>(std::round(u)) - 1;
        }
        out[static_cast<size_t>(d)] = std::clamp(i, 0, source_extent - 1);
    }
    return out;
}

struct ScaledPicture {
    PixelBuffer image;
    // The source column of each screen column, the source row of each screen row.
    std::vector<int> columns;
    std::vector<int> rows;
};

inline ScaledPicture ScaleUpPixelated(const PixelBuffer& source, double factor, double phase_x,
                                      double phase_y, unsigned seed = 1) {
    std::mt19937 random(seed);
    const int w = static_cast<int>(std::floor(phase_x + source.width() * factor));
    const int h = static_cast<int>(std::floor(phase_y + source.height() * factor));
    ScaledPicture out;
    out.columns = PixelatedSources(source.width(), w, factor, phase_x, random);
    out.rows = PixelatedSources(source.height(), h, factor, phase_y, random);
    out.image = PixelBuffer(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            out.image.setPixel(x, y, source.pixel(out.columns[static_cast<size_t>(x)],
                                                  out.rows[static_cast<size_t>(y)]));
        }
    }
    return out;
}

// The picture as a browser smooths it: each screen pixel the bilinear blend of the four source
// pixels around its centre, rounded; game pixel 0's left edge at phase.
inline PixelBuffer ScaleUpSmoothed(const PixelBuffer& source, double factor, double phase_x,
                                   double phase_y) {
    const int w = static_cast<int>(std::floor(source.width() * factor + phase_x));
    const int h = static_cast<int>(std::floor(source.height() * factor + phase_y));
    PixelBuffer out(w, h);
    auto at = [](int i, int extent) { return std::clamp(i, 0, extent - 1); };
    for (int y = 0; y < h; ++y) {
        const double v = (y + 0.5 - phase_y) / factor - 0.5;
        const int j = static_cast<int>(std::floor(v));
        const double ty = v - j;
        for (int x = 0; x < w; ++x) {
            const double u = (x + 0.5 - phase_x) / factor - 0.5;
            const int i = static_cast<int>(std::floor(u));
            const double tx = u - i;
            for (int ch = 0; ch < 3; ++ch) {
                auto p = [&](int a, int b) {
                    return source.scanline(at(b, source.height()))[3 * at(a, source.width()) + ch];
                };
                const double top = (1 - tx) * p(i, j) + tx * p(i + 1, j);
                const double bottom = (1 - tx) * p(i, j + 1) + tx * p(i + 1, j + 1);
                out.scanline(y)[3 * x + ch] =
                    static_cast<uint8_t>(std::lround((1 - ty) * top + ty * bottom));
            }
        }
    }
    return out;
}

// Blocks of 1 to 4 pixels of random colours: edges at every spacing, as in a game's graphics.
inline PixelBuffer Blocks(int w, int h, unsigned seed) {
    std::mt19937 random(seed);
    PixelBuffer image(w, h);
    for (int y = 0; y < h;) {
        const int rows = 1 + static_cast<int>(random() % 4);
        for (int x = 0; x < w;) {
            const int columns = 1 + static_cast<int>(random() % 4);
            const Colour c = random() & 0xFFFFFFU;
            for (int j = y; j < std::min(h, y + rows); ++j) {
                for (int i = x; i < std::min(w, x + columns); ++i) {
                    image.setPixel(i, j, c);
                }
            }
            x += columns;
        }
        y += rows;
    }
    return image;
}

}  // namespace tresmic::testing
