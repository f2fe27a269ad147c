/*
 * Makes altered copies of a screen image: colour shifts, seeded noise, darker or lighter caption
 * ink, and scale-ups. A Variant describes one change, Name turns it into a label made only of
 * letters, digits and underscores, and MakeVariant applies it by calling the matching function on
 * its kind. Each function copies its input and returns the altered copy, leaving the original as
 * it was. The list functions return fixed sets, so every run produces the same variants in the
 * same order.
 */
#include "ScreenVariants.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>

#include "support/ScaledPicture.h"

namespace tresmic::variants {

namespace {

// Sums can fall below 0 or pass 255; they stop at the limit instead of wrapping, so a pixel at 254
// plus 4 gives 255.
uint8_t Clamp(int v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); }

}  // namespace

PixelBuffer ShiftColours(const PixelBuffer& image, int red, int green, int blue) {
    PixelBuffer out = image;
    // Three bytes per pixel, so i % 3 picks the channel: with red = 4, bytes 2, 5, 8 and so on
    // each gain 4.
    const int shift[3] = {blue, green, red};  // stored blue, green, red
    for (int y = 0; y < out.height(); ++y) {
        uint8_t* p = out.scanline(y);
        for (int i = 0; i < 3 * out.width(); ++i) {
            p[i] = Clamp(p[i] + shift[i % 3]);
        }
    }
    return out;
}

PixelBuffer AddNoise(const PixelBuffer& image, int amplitude, unsigned seed) {
    PixelBuffer out = image;
    // mt19937's sequence is fixed by the standard; its distributions are not, so none is used.
    std::mt19937 random(seed);
    // random() % span runs from 0 to 2 * amplitude, so after subtracting amplitude each byte moves
    // by -amplitude to +amplitude; amplitude 1 gives span 3 and steps of -1, 0 or +1.
    const unsigned span = static_cast<unsigned>(2 * amplitude + 1);
    for (int y = 0; y < out.height(); ++y) {
        uint8_t* p = out.scanline(y);
        for (int i = 0; i < 3 * out.width(); ++i) {
            p[i] = Clamp(p[i] + static_cast<int>(random() % span) - amplitude);
        }
    }
    return out;
}

PixelBuffer RedrawInk(const PixelBuffer& image, const Rect& area, int levels) {
    PixelBuffer out = image;
    constexpr int kInk = 0x80;
    // Both ends of the area count as inside it, and the area is clipped to the image first.
    for (int y = std::max(0, area.top); y <= std::min(area.bottom, out.height() - 1); ++y) {
        uint8_t* row = out.scanline(y);
        for (int x = std::max(0, area.left); x <= std::min(area.right, out.width() - 1); ++x) {
            uint8_t* p = row + 3 * x;
            // A pixel with any channel above 0x80 is left alone, so only dark pixels are treated
            // as ink.
            const int darkest = std::max({p[0], p[1], p[2]});
            if (darkest > kInk) {
                continue;
            }
            // The caption's own ink (0x212121) moves by all the levels, an edge pixel half
            // blended into the button by about half.
            const double weight = std::min(1.0, (kInk - darkest) / double(kInk - 0x21));
            const int applied = static_cast<int>(std::lround(levels * weight));
            for (int c = 0; c < 3; ++c) {
                p[c] = Clamp(p[c] + applied);
            }
        }
    }
    return out;
}

PixelBuffer ScaleUp(const PixelBuffer& image, Scaling scaling, double factor, double phase_x,
                    double phase_y) {
    if (scaling == Scaling::Pixelated) {
        // The pixelated scaler returns more than the picture, so only its image is kept.
        return testing::ScaleUpPixelated(image, factor, phase_x, phase_y).image;
    }
    return testing::ScaleUpSmoothed(image, factor, phase_x, phase_y);
}

// %+d always writes a sign, which then becomes p or m: red 4, green -3 and blue 1 give rgbp4m3p1,
// ink -26 gives captionm26, and pixelated 1.25 with phases 0.5375 and 0.8875 gives
// x125_at_054_089.
std::string Variant::Name() const {
    char text[96];
    switch (kind) {
        case Kind::Colour:
            std::snprintf(text, sizeof text, "rgb%+d%+d%+d", red, green, blue);
            break;
        case Kind::Noise:
            std::snprintf(text, sizeof text, "noise%d_seed%u", amplitude, seed);
            break;
        case Kind::Ink:
            std::snprintf(text, sizeof text, "caption%+d", levels);
            break;
        case Kind::Scale:
            std::snprintf(text, sizeof text, "%s%03d_at_%03d_%03d",
                          scaling == Scaling::Pixelated ? "x" : "s",
                          static_cast<int>(std::lround(factor * 100)),
                          static_cast<int>(std::lround(phaseX * 100)),
                          static_cast<int>(std::lround(phaseY * 100)));
            break;
    }
    std::string name = text;
    for (char& ch : name) {
        ch = ch == '+' ? 'p' : ch == '-' ? 'm' : ch;
    }
    return name;
}

PixelBuffer MakeVariant(const PixelBuffer& image, const Variant& v, const Rect& caption) {
    switch (v.kind) {
        case Variant::Kind::Colour:
            return ShiftColours(image, v.red, v.green, v.blue);
        case Variant::Kind::Noise:
            return AddNoise(image, v.amplitude, v.seed);
        case Variant::Kind::Ink:
            return RedrawInk(image, caption, v.levels);
        case Variant::Kind::Scale:
            return ScaleUp(image, v.scaling, v.factor, v.phaseX, v.phaseY);
    }
    // Reached only if kind holds a value outside the enumeration, and then the image comes back
    // unchanged.
    return image;
}

// Twelve variants: the ten shifts below, then noise of amplitude 1 with seeds 8 and 9.
std::vector<Variant> ColourVariants() {
    std::vector<Variant> out;
    const int shifts[][3] = {{2, 2, 2},   {-2, -2, -2}, {4, 4, 4},  {-4, -4, -4},
                             {1, 0, -1},  {4, -3, 1},   {-4, 4, -4}, {0, 0, 3},
                             {-1, 2, -3}, {3, -4, 0}};
    for (const auto& s : shifts) {
        Variant v;
        v.kind = Variant::Kind::Colour;
        v.red = s[0];
        v.green = s[1];
        v.blue = s[2];
        out.push_back(v);
    }
    for (const unsigned seed : {8U, 9U}) {
        Variant v;
        v.kind = Variant::Kind::Noise;
        v.amplitude = 1;
        v.seed = seed;
        out.push_back(v);
    }
    return out;
}

std::vector<Variant> TooNoisyVariants() {
    std::vector<Variant> out;
    // Amplitudes 2 and 3, with seeds 9 and 10.
    for (const int amplitude : {2, 3}) {
        Variant v;
        v.kind = Variant::Kind::Noise;
        v.amplitude = amplitude;
        v.seed = 7U + static_cast<unsigned>(amplitude);
        out.push_back(v);
    }
    return out;
}

std::vector<Variant> InkVariants() {
    std::vector<Variant> out;
    // Ink moved 26 or 40 levels lighter, then 26 or 40 darker.
    for (const int levels : {26, 40, -26, -40}) {
        Variant v;
        v.kind = Variant::Kind::Ink;
        v.levels = levels;
        out.push_back(v);
    }
    return out;
}

std::vector<Variant> ScaleVariants(Scaling scaling) {
    // The listed display scales and the settings between them.
    const double factors[] = {1.05, 1.1,  1.15, 1.2, 1.25, 4.0 / 3.0, 1.4, 1.5,
                              1.6,  1.75, 1.8,  2.0, 2.2,  2.5,       2.75, 3.0};
    std::vector<Variant> out;
    // Sixteen factors with two phases each give 32 variants.
    for (const double f : factors) {
        // The game's corner on a screen pixel's corner, and a fraction of a pixel into one.
        for (const auto& phase : {std::pair{0.0, 0.0}, std::pair{0.43, 0.71}}) {
            Variant v;
            v.kind = Variant::Kind::Scale;
            v.scaling = scaling;
            v.factor = f;
            // The phase is the fraction times the factor, so 2.0 gives 0.86 and 1.42. Because each
            // fraction is below 1, fmod leaves the value unchanged and it always stays below the
            // factor.
            v.phaseX = std::fmod(phase.first * f, f);
            v.phaseY = std::fmod(phase.second * f, f);
            out.push_back(v);
        }
    }
    return out;
}

}  // namespace tresmic::variants
