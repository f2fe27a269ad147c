#pragma once
// The built-in glyph table: run-length signatures of the game's digits and letters.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "base/PixelBuffer.h"

namespace tresmic {

// Font ids, the headers of the table's sections.
inline constexpr int DigitFont = 2001;
inline constexpr int LetterFont = 2004;
// Closes a section.
inline constexpr std::int32_t kGlyphSectionEnd = 2000;

// Sections one after another: a header (font id, maximum differing runs, maximum row
// mismatches), the glyphs, each as its rows (the run lengths from the left, paper first, then
// 0) followed by its negative code, and the end marker kGlyphSectionEnd.
extern const std::int32_t GlyphTable[];
extern const std::size_t GlyphTableSize;

struct GlyphSection {
    int font_id = 0;
    int max_differing_runs = 0;
    int max_row_mismatches = 0;
    std::span<const std::int32_t> glyphs;  // after the header, up to the end marker
};

// The section whose header holds font_id, or nothing.
std::optional<GlyphSection> FindGlyphSection(int font_id);

// The character a glyph code stands for: -9999 '0', -1 .. -9 '1' .. '9', any other negative
// code its absolute value; '.' for a value that is no code.
char GlyphCodeChar(std::int32_t code);

// The glyph that starts at offset of a section's glyphs: its rows and its code; empty when no
// complete glyph starts there. The next glyph starts at offset + size.
std::span<const std::int32_t> GlyphAt(std::span<const std::int32_t> glyphs, std::size_t offset);

// The rows and code of the glyph of character in font_id's section; empty when there is none.
std::span<const std::int32_t> FindGlyph(int font_id, char character);

// Draws rows of run lengths (each row's runs from the left, paper first, then 0; reading stops at
// the first negative value) as ink on paper; rows shorter than the widest are padded with paper.
PixelBuffer RenderRuns(std::span<const std::int32_t> rows, Colour ink = 0x000000,
                       Colour paper = 0xFFFFFF);

// The glyph of character drawn as ink on paper, one pixel per run unit, exactly as the table
// describes it (including its blank edge columns); empty when the font has no such glyph.
PixelBuffer RenderGlyph(int font_id, char character, Colour ink = 0x000000,
                        Colour paper = 0xFFFFFF);

// Paints the glyph of character, as RenderGlyph draws it, into target with its top-left corner
// at (left, top); pixels outside target are left out. Returns the glyph's width, 0 for none.
int DrawGlyph(PixelBuffer& target, int left, int top, int font_id, char character,
              Colour ink = 0x000000, Colour paper = 0xFFFFFF);

}  // namespace tresmic
