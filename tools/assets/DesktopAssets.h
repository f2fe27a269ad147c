#pragma once
// Files an installed program needs beside its binaries, made from the program's own resources:
// the launcher icons (from icon bitmap 128) and the default start-up sound.
#include <cstdint>
#include <vector>

#include "base/PixelBuffer.h"

namespace tresmic::assets {

// A square RGBA picture, rows top-down, four bytes a pixel: R, G, B, A.
struct RgbaImage {
    int size = 0;
    std::vector<uint8_t> pixels;
};

// The icon bitmap at size x size pixels: its transparent white becomes alpha 0, and each output
// pixel averages the source area it covers, weighted by alpha so that the transparent white does
// not lighten the edges. Whole multiples of the source repeat its pixels exactly. Empty for an
// empty source or a size below 1.
RgbaImage ScaleIcon(const PixelBuffer& icon, int size);

// The default start-up sound: a short two-note chime as a 16-bit mono PCM WAV file. The same
// bytes every time.
std::vector<uint8_t> ChimeWav();

// The WAV format's sample rate of ChimeWav.
inline constexpr int kChimeSampleRate = 22050;

}  // namespace tresmic::assets
