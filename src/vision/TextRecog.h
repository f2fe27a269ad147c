#pragma once
// TextRecog reads one line of the game's digits or letters out of a frame of the window.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/WindowHandle.h"
#include "vision/GlyphTable.h"
#include "base/PixelBuffer.h"

namespace tresmic {

struct WindowSnapshot;

// Whether ReadText narrows each glyph's rows to its ink before recognising it.
enum class Tighten : bool { No = false, Yes = true };

// For each row from the top, the lengths of the runs of paper and of non-paper pixels from the
// left, then 0; after the last row, -1. A pixel is paper when it equals paper exactly.
std::vector<std::int32_t> RunSignature(const PixelBuffer& binarised, Colour paper);

// Compares a signature (ending in -1) with a table glyph (ending in its code): the same number
// of rows is required, and at most max_row_mismatches rows may differ in their number of runs
// and at most max_differing_runs run lengths by more than one pixel.
bool SignatureMatchesGlyph(std::span<const std::int32_t> signature,
                           std::span<const std::int32_t> glyph, int max_differing_runs,
                           int max_row_mismatches);

// Index of the last blank column before the next glyph at or after column x (passing over the
// rest of a glyph x starts in), or -1. Blank: no pixel of the column equals ink exactly.
int FindGlyphStart(const PixelBuffer& binarised, int x, Colour ink);

// The first blank column at or after column x, or -1.
int FindGlyphEnd(const PixelBuffer& binarised, int x, Colour ink);

// The int of the digits of text, other characters passed over; negative when text starts with
// '-'. Saturates at the int range: a misread with too many digits reads as the largest value.
int ParseNumber(std::string_view text);

class TextRecog {
  public:
    virtual ~TextRecog() = default;

    // Sets the window whose snapshot is read and the glyph table section to recognise with.
    void Init(WindowHandle window, int font_id);

    // Reads the glyphs in the inclusive area of the frame, one character per glyph ('.' where
    // none matches); a glyph with no blank column after it ends the text.
    std::string ReadText(const WindowSnapshot& frame, int left, int top, int right, int bottom, Colour ink, Colour paper,
                         int tolerance, int gap, Tighten tighten) const;

    // The character of the first glyph of the font's section that accepts the glyph image, or
    // '.'; a font without a section recognises nothing.
    char RecogniseGlyph(const PixelBuffer& glyph, Colour ink, Colour paper, int tolerance) const;

    WindowHandle window() const { return window_; }
    int font_id() const { return font_id_; }

  private:
    WindowHandle window_ = kNoWindow;
    int font_id_ = 0;
};

}  // namespace tresmic
