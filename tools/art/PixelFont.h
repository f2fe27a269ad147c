#pragma once
// The practice game's 5 x 7 capital font, for captions, dialog text and the tile letters.
#include <string_view>

namespace tresmic::practice {

inline constexpr int kFontWidth = 5;
inline constexpr int kFontHeight = 7;

// The 7 rows of character c ('#' ink, '.' paper), or nullptr when the font has no such glyph.
// Lower-case letters are drawn as capitals.
const char* const* FontGlyph(char c);

// Width in font pixels of text drawn with one blank column between characters.
int FontTextWidth(std::string_view text);

}  // namespace tresmic::practice
