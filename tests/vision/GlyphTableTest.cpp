/*
 * Tests the glyph table, a flat array of int32 values laid out as sections, each made of a header,
 * its glyphs and an end marker. FindGlyphSection finds a section by font id, and GlyphAt walks its
 * glyphs one after another. Each glyph is a run of row lengths, with each row closed by 0 and the
 * glyph closed by a negative code that GlyphCodeChar turns into a character. The glyph sizes are
 * checked against lists written apart from the table, and RenderGlyph's image must give back the
 * same runs through RunSignature. Further tests read a line of every glyph with TextRecog and
 * cover unknown glyphs and drawing clipped at the edges of the target.
 */
#include "vision/GlyphTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TextLineFixture.h"
#include "vision/Capture.h"
#include "vision/TextRecog.h"

namespace tresmic {
namespace {

using testing::GlyphLine;

// A glyph's character, the code that closes it in the table, the row width in pixels and the
// number of rows.
struct GlyphSize {
    char c;
    std::int32_t code;
    int width;
    int rows;
};

// The glyphs' characters, codes and sizes as the font sheets give them, written down apart
// from the table so that a slip in either shows.
const GlyphSize kDigitSizes[] = {
    {'1', -1, 6, 10}, {'6', -6, 9, 10}, {'8', -8, 9, 10}, {'5', -5, 9, 10},    {'3', -3, 9, 10},
    {'4', -4, 9, 10}, {'2', -2, 9, 10}, {'9', -9, 9, 10}, {'0', -9999, 9, 10}, {'7', -7, 9, 10},
};

// Listed in table order, since the walk below matches each glyph's code to the next entry.
const GlyphSize kLetterSizes[] = {
    {'a', -97, 25, 20},  {'b', -98, 24, 21},  {'c', -99, 25, 20},  {'d', -100, 25, 21},
    {'e', -101, 24, 21}, {'f', -102, 23, 20}, {'g', -103, 26, 21}, {'h', -104, 24, 20},
    {'i', -105, 16, 21}, {'j', -106, 21, 20}, {'k', -107, 24, 21}, {'l', -108, 25, 20},
    {'m', -109, 26, 20}, {'n', -110, 24, 21}, {'o', -111, 26, 21}, {'p', -112, 24, 20},
    {'q', -113, 25, 20}, {'r', -114, 25, 20}, {'s', -115, 24, 20}, {'t', -116, 25, 20},
    {'u', -117, 24, 20}, {'v', -118, 25, 20}, {'w', -119, 26, 21}, {'x', -120, 23, 21},
    {'y', -121, 22, 20}, {'z', -122, 24, 21},
};

// Ties a section id to its expected glyphs and to the tolerance passed to ReadText.
struct Font {
    int id;
    std::vector<GlyphSize> glyphs;
    int tolerance;  // the board reader's tolerance for this font
};

std::vector<Font> Fonts() {
    return {{DigitFont, {std::begin(kDigitSizes), std::end(kDigitSizes)}, 25},
            {LetterFont, {std::begin(kLetterSizes), std::end(kLetterSizes)}, 75}};
}

TEST(GlyphTable, HoldsTheDigitSectionThenTheLetterSectionAndNothingElse) {
    ASSERT_GE(GlyphTableSize, 6u);
    EXPECT_EQ(GlyphTable[0], DigitFont);
    EXPECT_EQ(GlyphTable[GlyphTableSize - 1], kGlyphSectionEnd);
    const auto digits = FindGlyphSection(DigitFont);
    const auto letters = FindGlyphSection(LetterFont);
    ASSERT_TRUE(digits && letters);
    EXPECT_EQ(digits->max_differing_runs, 2);
    EXPECT_EQ(digits->max_row_mismatches, 0);
    EXPECT_EQ(letters->max_differing_runs, 2);
    EXPECT_EQ(letters->max_row_mismatches, 0);
    // Header, glyphs, end marker, header, glyphs, end marker: the whole table.
    EXPECT_EQ(digits->glyphs.data(), GlyphTable + 3);
    // After the digit glyphs come one end marker and the letter section's three header entries.
    EXPECT_EQ(letters->glyphs.data(), digits->glyphs.data() + digits->glyphs.size() + 4);
    // After the letter glyphs, exactly one entry remains, the final end marker.
    EXPECT_EQ(letters->glyphs.data() + letters->glyphs.size() + 1, GlyphTable + GlyphTableSize);
    EXPECT_FALSE(FindGlyphSection(2002));
    // An unknown id and the end marker itself are not sections.
    EXPECT_FALSE(FindGlyphSection(kGlyphSectionEnd));
}

TEST(GlyphTable, EveryGlyphHasItsStatedCodeRowsAndWidth) {
    for (const Font& font : Fonts()) {
        const auto section = FindGlyphSection(font.id);
        ASSERT_TRUE(section);
        size_t offset = 0;
        for (const GlyphSize& expected : font.glyphs) {
            SCOPED_TRACE(std::string("glyph ") + expected.c);
            const auto glyph = GlyphAt(section->glyphs, offset);
            ASSERT_FALSE(glyph.empty());
            // Glyphs are contiguous, so each one starts where the previous one ended.
            offset += glyph.size();
            EXPECT_EQ(glyph.back(), expected.code) << "table order";
            EXPECT_EQ(GlyphCodeChar(glyph.back()), expected.c);
            int rows = 0;
            int row_width = 0;
            int runs = 0;
            // Every entry but the closing code is a run length. 0 closes a row, and the other runs
            // in the row must add up to the stated width.
            for (const std::int32_t v : glyph.first(glyph.size() - 1)) {
                ASSERT_GE(v, 0);
                if (v == 0) {
                    EXPECT_EQ(row_width, expected.width) << "row " << rows;
                    // An odd number of runs means a row's first and last runs are of the same
                    // kind.
                    EXPECT_EQ(runs % 2, 1) << "row " << rows << " must end with paper";
                    ++rows;
                    row_width = 0;
                    runs = 0;
                } else {
                    row_width += v;
                    ++runs;
                }
            }
            // The entry just before the code must be the 0 that closes the last row.
            EXPECT_EQ(row_width, 0) << "the last row ends with 0";
            EXPECT_EQ(rows, expected.rows);

            const PixelBuffer image = RenderGlyph(font.id, expected.c);
            EXPECT_EQ(image.width(), expected.width);
            EXPECT_EQ(image.height(), expected.rows);
            std::vector<std::int32_t> signature(glyph.begin(), glyph.end());
            // RunSignature gives the same runs with -1 where the table holds the glyph's code.
            signature.back() = -1;
            EXPECT_EQ(RunSignature(image, 0xFFFFFF), signature);
        }
        // Past the last listed glyph, GlyphAt finds only the end marker and returns empty.
        EXPECT_TRUE(GlyphAt(section->glyphs, offset).empty()) << "no glyph beyond the list";
    }
}

TEST(GlyphTable, ReadTextReadsALineOfEveryGlyph) {
    constexpr WindowHandle kGame = 3;
    for (const Font& font : Fonts()) {
        std::string text;
        for (const GlyphSize& g : font.glyphs) {
            text += g.c;
        }
        SCOPED_TRACE(text);
        // Glyphs two blank columns apart, on staggered rows, with paper all round.
        WindowSnapshot frame =
            FrameOf(GlyphLine(font.id, text, 30 * static_cast<int>(text.size()), 30, 4, 2, 2, 3));
        TextRecog recog;
        recog.Init(kGame, font.id);
        EXPECT_EQ(recog.ReadText(frame, 0, 0, frame.width() - 1, 29, 0x000000, 0xFFFFFF,
                                 font.tolerance, 1, Tighten::Yes),
                  text);
        // Glyphs that share their blank edge column read the same.
        std::string reversed(text.rbegin(), text.rend());
        frame = FrameOf(
            GlyphLine(font.id, reversed, 30 * static_cast<int>(text.size()), 30, 4, 2, -1, 2));
        EXPECT_EQ(recog.ReadText(frame, 0, 0, frame.width() - 1, 29, 0x000000, 0xFFFFFF,
                                 font.tolerance, 1, Tighten::Yes),
                  reversed);
    }
}

TEST(GlyphTable, RenderGlyphOfAnUnknownGlyphIsEmpty) {
    EXPECT_TRUE(RenderGlyph(DigitFont, 'a').empty());
    EXPECT_TRUE(RenderGlyph(LetterFont, '7').empty());
    EXPECT_TRUE(RenderGlyph(2002, '7').empty());
    // The fourth argument is drawn at (0, 0) and the third at (1, 0), so the colours given replace
    // the default ones.
    const PixelBuffer seven = RenderGlyph(DigitFont, '7', 0x0000FF, 0x00FF00);
    EXPECT_EQ(seven.pixel(0, 0), 0x00FF00u);
    EXPECT_EQ(seven.pixel(1, 0), 0x0000FFu);
}

TEST(GlyphTable, DrawGlyphPaintsTheRenderedGlyphAndClipsAtTheEdges) {
    const PixelBuffer one = RenderGlyph(DigitFont, '1');
    PixelBuffer target(8, 8);
    target.fill(0x123456);
    // Half the glyph lies beyond the top-left corner.
    EXPECT_EQ(DrawGlyph(target, -2, -4, DigitFont, '1'), one.width());
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const Colour expected = (x < 4 && y < 6) ? one.pixel(x + 2, y + 4) : 0x123456u;
            ASSERT_EQ(target.pixel(x, y), expected) << x << "," << y;
        }
    }
    // The glyph's width comes back even when no pixel of it lands on the target; an unknown glyph
    // gives 0.
    EXPECT_EQ(DrawGlyph(target, 100, 100, DigitFont, '1'), one.width());
    EXPECT_EQ(DrawGlyph(target, 0, 0, DigitFont, 'x'), 0);
}

}  // namespace
}  // namespace tresmic
