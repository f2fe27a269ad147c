#pragma once
// Screens a little unlike the practice game's own: what a display colour profile, a noisy
// capture, another font rendering or a display scale make of a fixture. Deterministic: the same
// fixture and variant give the same pixels on every machine.
#include <ostream>
#include <string>
#include <vector>

#include "base/PixelBuffer.h"

namespace tresmic::variants {

// Every channel moved by its own number of levels, saturating at 0 and 255.
PixelBuffer ShiftColours(const PixelBuffer& image, int red, int green, int blue);

// Every channel of every pixel moved by a level from -amplitude to amplitude, from a fixed
// sequence of the seed.
PixelBuffer AddNoise(const PixelBuffer& image, int amplitude, unsigned seed);

// The dark ink inside area (every channel at most 0x80, as a caption's glyphs) made `levels`
// lighter, or darker when negative; its anti-aliased edge pixels in proportion to their ink.
PixelBuffer RedrawInk(const PixelBuffer& image, const Rect& area, int levels);

enum class Scaling { Pixelated, Smoothed };

// The picture drawn `factor` times larger the way a browser scales a canvas: each pixel
// repeated over a block (nearest), or each screen pixel the bilinear blend of the four pixels
// around its centre (as Chromium smooths); game pixel 0's top-left corner at (phase_x, phase_y).
PixelBuffer ScaleUp(const PixelBuffer& image, Scaling scaling, double factor, double phase_x,
                    double phase_y);

// One variant of a screen, as data: a name fit for a file or a test, and how it is made.
struct Variant {
    enum class Kind { Colour, Noise, Ink, Scale } kind = Kind::Colour;
    int red = 0, green = 0, blue = 0;  // Colour
    int amplitude = 0;                 // Noise
    unsigned seed = 1;                 // Noise
    int levels = 0;                    // Ink, inside the caller's caption area
    Scaling scaling = Scaling::Pixelated;
    double factor = 1.0, phaseX = 0.0, phaseY = 0.0;  // Scale

    std::string Name() const;
};

inline void PrintTo(const Variant& v, std::ostream* os) { *os << v.Name(); }

PixelBuffer MakeVariant(const PixelBuffer& image, const Variant& variant, const Rect& caption);

// The colour and noise variants: shifts of up to 4 levels per channel, alone and mixed in sign,
// and noise of one level.
std::vector<Variant> ColourVariants();
// Noise of 2 and 3 levels: more than the reader reads exactly (the word tiles' white is found
// exactly), so such a screen must be read as the original or not at all.
std::vector<Variant> TooNoisyVariants();
// The caption 26 and 40 levels lighter and darker.
std::vector<Variant> InkVariants();
// Display scales from 1.05 to 3.0, listed and between the listed ones, each at a few phases,
// pixelated and smoothed.
std::vector<Variant> ScaleVariants(Scaling scaling);

}  // namespace tresmic::variants
