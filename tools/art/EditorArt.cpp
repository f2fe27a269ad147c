/*
 * Draws the three picture buttons of the dictionary editor into an art map. Each strip holds four
 * frames stacked in kLooks order, each frame at a top of frame height times its index. Each frame
 * is a bevelled face whose colour Lit varies by look. The add and remove strips also draw a symbol
 * from a pixel-inside test, and the change strip draws its caption in the pixel font. Pressed
 * frames swap the bevel's edge colours and move their content one pixel down and right.
 */
#include "EditorArt.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "PixelFont.h"

namespace tresmic::art {
namespace {

enum class Look { Normal, Pressed, Hover, Disabled };
constexpr Look kLooks[4] = {Look::Normal, Look::Pressed, Look::Hover, Look::Disabled};

// Multiplies each channel by f, rounds it and clamps it to 0-255. For example, 200 x 0.78 gives
// 156.
Colour Scale(Colour c, double f) {
    auto ch = [f](uint8_t v) {
        return static_cast<uint8_t>(std::clamp(std::lround(v * f), 0L, 255L));
    };
    return MakeColour(ch(RedOf(c)), ch(GreenOf(c)), ch(BlueOf(c)));
}

Colour Grey(Colour c) {
    // A weighted grey level (3:6:1) is mapped into 128-213, so disabled faces stay light. For
    // example, pure red gives y = 76, which becomes 128 + 25 = 153.
    const auto y = static_cast<uint8_t>((RedOf(c) * 3 + GreenOf(c) * 6 + BlueOf(c)) / 10);
    const auto light = static_cast<uint8_t>(128 + y / 3);
    return MakeColour(light, light, light);
}

Colour Lit(Colour c, Look look) {
    switch (look) {
        case Look::Pressed:
            return Scale(c, 0.78);
        case Look::Hover:
            // Each channel is raised by 40 and capped at 255.
            return MakeColour(static_cast<uint8_t>(std::min(255, RedOf(c) + 40)),
                              static_cast<uint8_t>(std::min(255, GreenOf(c) + 40)),
                              static_cast<uint8_t>(std::min(255, BlueOf(c) + 40)));
        case Look::Disabled:
            return Grey(c);
        case Look::Normal:
            break;
    }
    return c;
}

// A raised or sunk square button face: light top-left edge, dark bottom-right edge.
void Bevel(PixelBuffer& img, int top, int w, int h, Colour face, Look look) {
    const Colour light = look == Look::Pressed ? 0x808080 : 0xFFFFFF;
    const Colour dark = look == Look::Pressed ? 0xFFFFFF : 0x606060;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            Colour c = face;
            // The light edge is tested first, so the two corners where the edges meet, top-right
            // and bottom-left, get the light colour.
            if (x == 0 || y == 0) {
                c = light;
            } else if (x == w - 1 || y == h - 1) {
                c = dark;
            }
            img.setPixel(x, top + y, c);
        }
    }
}

// The add and remove symbols on a light button face; inside(x, y) in the frame's pixels.
template <class Inside>
void SymbolFrame(PixelBuffer& img, int top, Colour ink, Look look, Inside inside) {
    constexpr int w = 23;
    constexpr int h = 21;
    Bevel(img, top, w, h, Lit(0xECE9E4, look), look);
    const int shift = look == Look::Pressed ? 1 : 0;
    const Colour c = Lit(ink, look);
    const Colour edge = Scale(c, 0.7);
    // The bevel's one-pixel rim is never painted over.
    for (int y = 1; y < h - 1; ++y) {
        for (int x = 1; x < w - 1; ++x) {
            const int sx = x - shift;
            const int sy = y - shift;
            // Symbol pixels that have a four-way neighbour outside the shape get the darker edge
            // colour. inside is called with coordinates from -1 to 22, so it must accept those.
            if (inside(sx, sy)) {
                const bool border = !inside(sx - 1, sy) || !inside(sx + 1, sy) ||
                                    !inside(sx, sy - 1) || !inside(sx, sy + 1);
                img.setPixel(x, top + y, border ? edge : c);
            }
        }
    }
}

PixelBuffer AddStrip() {
    PixelBuffer img(23, 21 * 4);
    for (int i = 0; i < 4; ++i) {
        SymbolFrame(img, 21 * i, MakeColour(40, 160, 60), kLooks[i], [](int x, int y) {
            // A plus made of a 15 x 5 bar and a 5 x 15 post, both centred on (11, 10).
            const bool bar = y >= 8 && y <= 12 && x >= 4 && x <= 18;
            const bool post = x >= 9 && x <= 13 && y >= 3 && y <= 17;
            return bar || post;
        });
    }
    return img;
}

PixelBuffer RemoveStrip() {
    PixelBuffer img(23, 21 * 4);
    for (int i = 0; i < 4; ++i) {
        SymbolFrame(img, 21 * i, MakeColour(205, 40, 40), kLooks[i], [](int x, int y) {
            // Two diagonal bars through the centre (11, 10), 2.5 pixels either side.
            const double dx = x - 11.0;
            const double dy = y - 10.0;
            // The box keeps the bars inside the frame. A bound of 2.6 instead of 2.5 catches
            // pixels lying exactly on the band's edge.
            const bool inBox = std::abs(dx) <= 6.5 && std::abs(dy) <= 6.5;
            return inBox && (std::abs(dx - dy) <= 2.6 || std::abs(dx + dy) <= 2.6);
        });
    }
    return img;
}

PixelBuffer ChangeStrip() {
    constexpr int w = 59;
    constexpr int h = 13;
    constexpr std::string_view kCaption = "CHANGE";
    PixelBuffer img(w, h * 4);
    for (int i = 0; i < 4; ++i) {
        const Look look = kLooks[i];
        const int top = h * i;
        Bevel(img, top, w, h, Lit(MakeColour(40, 90, 190), look), look);
        const int shift = look == Look::Pressed ? 1 : 0;
        const Colour ink = look == Look::Disabled ? 0xE0E0E0 : 0xFFFFFF;
        // The caption is centred in the button. Each character moves on by the glyph width plus
        // one blank column, including a character with no glyph.
        int x = (w - practice::FontTextWidth(kCaption)) / 2 + shift;
        // With a 13-pixel frame and 7 font rows, the caption starts (13 - 7) / 2 = 3 rows down.
        const int y0 = top + (h - practice::kFontHeight) / 2 + shift;
        for (char c : kCaption) {
            const char* const* glyph = practice::FontGlyph(c);
            for (int gy = 0; glyph != nullptr && gy < practice::kFontHeight; ++gy) {
                for (int gx = 0; gx < practice::kFontWidth; ++gx) {
                    if (glyph[gy][gx] == '#') {
                        img.setPixel(x + gx, y0 + gy, ink);
                    }
                }
            }
            x += practice::kFontWidth + 1;
        }
    }
    return img;
}

}  // namespace

// Any entries already at these ids are replaced.
void DrawEditorStrips(std::map<int, PixelBuffer>& art) {
    art[kAddStripId] = AddStrip();
    art[kChangeStripId] = ChangeStrip();
    art[kRemoveStripId] = RemoveStrip();
}

}  // namespace tresmic::art
