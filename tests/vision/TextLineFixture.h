#pragma once
// Builds window snapshots that hold lines of table glyphs, for the recogniser's tests.
#include <string_view>

#include "vision/GlyphTable.h"
#include "base/PixelBuffer.h"

namespace tresmic::testing {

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
        x += DrawGlyph(line, x, top + index % stagger, font_id, c) + spacing;
        ++index;
    }
    return line;
}

}  // namespace tresmic::testing
