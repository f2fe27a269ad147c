/*
 * Makes the installed program's icon and start-up sound as plain data. ScaleIcon shrinks or
 * enlarges the icon bitmap by averaging the source area under each output pixel, and it keeps
 * colour and coverage apart so that transparent pixels change only alpha. ChimeWav synthesises two
 * decaying notes into 16-bit samples and frames them in a RIFF/WAVE header. It builds that header
 * with the two little helpers in the anonymous namespace, which append little-endian integers and
 * four-byte tags. The two public functions share no state.
 */
#include "DesktopAssets.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "vision/BitmapOps.h"

namespace tresmic::assets {

RgbaImage ScaleIcon(const PixelBuffer& icon, int size) {
    RgbaImage out;
    if (icon.empty() || size < 1) {
        return out;
    }
    out.size = size;
    out.pixels.assign(static_cast<size_t>(size) * size * 4, 0);
    // These are source pixels per output pixel. For example, 128 to 32 gives 4, so each output
    // pixel covers a 4x4 block; 128 to 256 gives 0.5, so each output covers a quarter of one
    // source pixel.
    const double sx = static_cast<double>(icon.width()) / size;
    const double sy = static_cast<double>(icon.height()) / size;
    for (int oy = 0; oy < size; ++oy) {
        const double y0 = oy * sy;
        const double y1 = y0 + sy;
        for (int ox = 0; ox < size; ++ox) {
            const double x0 = ox * sx;
            const double x1 = x0 + sx;
            double area = 0;
            double alpha = 0;
            double rgb[3] = {0, 0, 0};  // alpha-weighted
            for (int y = static_cast<int>(y0); y < icon.height() && y < y1; ++y) {
                // h is how much of source row y lies inside [y0, y1). For y0 = 1.5 and y1 = 2.0,
                // row 1 contributes 0.5.
                const double h = std::min<double>(y + 1, y1) - std::max<double>(y, y0);
                for (int x = static_cast<int>(x0); x < icon.width() && x < x1; ++x) {
                    const double w = (std::min<double>(x + 1, x1) - std::max<double>(x, x0)) * h;
                    // A piece with no overlap adds nothing to area or colour.
                    if (w <= 0) {
                        continue;
                    }
                    // Every covered piece counts toward area, opaque or not. That makes alpha/area
                    // the opaque share: 3 opaque pixels of 4 give alpha lround(255 * 0.75) = 191.
                    area += w;
                    const Colour c = icon.pixel(x, y);
                    // A transparent pixel adds to area only, so it lowers alpha without pulling
                    // the colour toward its white.
                    if (c == kTransparentColour) {
                        continue;
                    }
                    alpha += w;
                    rgb[0] += w * RedOf(c);
                    rgb[1] += w * GreenOf(c);
                    rgb[2] += w * BlueOf(c);
                }
            }
            uint8_t* p = &out.pixels[(static_cast<size_t>(oy) * size + ox) * 4];
            if (alpha <= 0) {
                continue;  // fully transparent: black with alpha 0, as PNG tools expect
            }
            for (int i = 0; i < 3; ++i) {
                // Dividing by alpha rather than area gives the mean colour of the opaque pixels
                // alone.
                p[i] = static_cast<uint8_t>(std::lround(rgb[i] / alpha));
            }
            p[3] = static_cast<uint8_t>(std::lround(255.0 * alpha / area));
        }
    }
    return out;
}

namespace {

void PutLe(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
}

void PutTag(std::vector<uint8_t>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

}  // namespace

std::vector<uint8_t> ChimeWav() {
    // Two bell-like notes, E5 then A5, each with a soft attack and an exponential decay.
    constexpr double kPi = 3.14159265358979323846;
    struct Note {
        double hertz;
        double start;  // seconds
        double length;
    };
    // The second note starts at 0.16 s, while the first is still sounding until 0.35 s. The second
    // ends at 0.16 + 0.45 = 0.61 s, which matches total.
    const Note notes[] = {{659.25, 0.0, 0.35}, {880.0, 0.16, 0.45}};
    const double total = 0.61;
    // 0.61 * 22050 = 13450.5, and the cast truncates this to 13450 samples.
    const int count = static_cast<int>(total * kChimeSampleRate);
    std::vector<int16_t> samples(static_cast<size_t>(count), 0);
    for (int i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kChimeSampleRate;
        double v = 0;
        for (const Note& n : notes) {
            const double u = t - n.start;
            if (u < 0 || u >= n.length) {
                continue;
            }
            // The gain ramps up over the first 5 ms and down over the last 20 ms, so each note
            // starts and ends at zero. For example, 2.5 ms in, attack is 0.5.
            const double attack = std::min(1.0, u / 0.005);
            const double release = std::min(1.0, (n.length - u) / 0.02);
            const double envelope = attack * release * std::exp(-u * 7.0);
            v += envelope * (std::sin(2 * kPi * n.hertz * u) +
                             0.3 * std::sin(2 * kPi * 2 * n.hertz * u));
        }
        // Each note's two sines sum to at most 1.3 under an envelope of at most 1, so v stays
        // within 2.6 and v * 0.35 stays within about 0.91 before scaling to 16 bits.
        samples[static_cast<size_t>(i)] =
            static_cast<int16_t>(std::lround(std::clamp(v * 0.35, -1.0, 1.0) * 32767));
    }

    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size excludes the first 8 bytes: the 44-byte header minus 8 gives 36, plus the
    // sample bytes.
    PutLe(out, 36 + dataBytes, 4);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutLe(out, 16, 4);                    // chunk size
    PutLe(out, 1, 2);                     // PCM
    PutLe(out, 1, 2);                     // mono
    PutLe(out, kChimeSampleRate, 4);      // samples a second
    PutLe(out, kChimeSampleRate * 2, 4);  // bytes a second
    PutLe(out, 2, 2);                     // bytes a frame
    PutLe(out, 16, 2);                    // bits a sample
    PutTag(out, "data");
    PutLe(out, dataBytes, 4);
    for (const int16_t s : samples) {
        // Casting to uint16_t keeps the two's-complement bits, so negative samples are stored as
        // signed 16-bit little-endian.
        PutLe(out, static_cast<uint16_t>(s), 2);
    }
    return out;
}

}  // namespace tresmic::assets
