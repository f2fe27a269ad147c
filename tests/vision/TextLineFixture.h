#pragma once
// Builds window snapshots that hold lines of table glyphs, for the recogniser's tests.
#include <string_view>

#include "vision/Capture.h"
#include "vision/GlyphTable.h"
#include "vision/PixelBuffer.h"

namespace tresmic::testing {

// Copies source into target with its top-left corner at (x, y).
inline void Paste(PixelBuffer& target, const PixelBuffer& source, int x, int y) {
    for (int sy = 0; sy < source.height(); ++sy) {
        for (int sx = 0; sx < source.width(); ++sx) {
            target.setPixel(x + sx, y + sy, source.pixel(sx, sy));
        }
    }
}

// A paper image of width x height with the glyphs of text drawn from x = left, each glyph
// image (blank edge columns included) followed by spacing paper columns; the glyph at index i
// has its top row on row top + i % stagger.
inline PixelBuffer GlyphLine(int font_id, std::string_view text, int width, int height, int left,
                             int top, int spacing, int stagger = 1) {
    PixelBuffer line(width, height);
    line.fill(0xFFFFFF);
    int x = left;
    int index = 0;
    for (const char c : text) {
        const PixelBuffer glyph = RenderGlyph(font_id, c);
        Paste(line, glyph, x, top + index % stagger);
        x += glyph.width() + spacing;
        ++index;
    }
    return line;
}

}  // namespace tresmic::testing
