#include "vision/TextRecog.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "vision/Capture.h"
#include "vision/ColourSearch.h"

namespace tresmic {
namespace {

bool IsColour(const uint8_t* p, Colour c) {
    return p[0] == BlueOf(c) && p[1] == GreenOf(c) && p[2] == RedOf(c);
}

bool ColumnIsBlank(const PixelBuffer& image, int x, Colour ink) {
    const size_t offset = static_cast<size_t>(x) * 3;
    for (int y = 0; y < image.height(); ++y) {
        if (IsColour(image.scanline(y) + offset, ink)) {
            return false;
        }
    }
    return true;
}

char Recognise(const PixelBuffer& glyph, Colour ink, Colour paper, int tolerance,
               const std::optional<GlyphSection>& section) {
    const BinarisedImage binarised = Binarise(glyph, ink, paper, tolerance);
    if (!binarised.has_ink || !section) {
        return '.';
    }
    const std::vector<std::int32_t> signature = RunSignature(binarised.image, paper);
    std::size_t offset = 0;
    for (auto entry = GlyphAt(section->glyphs, 0); !entry.empty();
         entry = GlyphAt(section->glyphs, offset)) {
        if (SignatureMatchesGlyph(signature, entry, section->max_differing_runs,
                                  section->max_row_mismatches)) {
            return GlyphCodeChar(entry.back());
        }
        offset += entry.size();
    }
    return '.';
}

}  // namespace

std::vector<std::int32_t> RunSignature(const PixelBuffer& binarised, Colour paper) {
    std::vector<std::int32_t> signature;
    const int w = binarised.width();
    for (int y = 0; y < binarised.height(); ++y) {
        const uint8_t* row = binarised.scanline(y);
        std::int32_t run = 0;
        bool run_is_paper = false;
        for (int x = 0; x < w; ++x) {
            const bool is_paper = IsColour(row + static_cast<size_t>(x) * 3, paper);
            if (run > 0 && is_paper != run_is_paper) {
                signature.push_back(run);
                run = 0;
            }
            run_is_paper = is_paper;
            ++run;
        }
        if (run > 0) {
            signature.push_back(run);
        }
        signature.push_back(0);
    }
    signature.push_back(-1);
    return signature;
}

bool SignatureMatchesGlyph(std::span<const std::int32_t> signature,
                           std::span<const std::int32_t> glyph, int max_differing_runs,
                           int max_row_mismatches) {
    // Past its end each sequence reads as its terminator, so malformed input cannot run away.
    const auto s_at = [&](std::size_t i) { return i < signature.size() ? signature[i] : -1; };
    const auto g_at = [&](std::size_t j) { return j < glyph.size() ? glyph[j] : -1; };
    std::size_t i = 0;
    std::size_t j = 0;
    int differing_runs = 0;
    int row_mismatches = 0;
    while (true) {
        const bool s_ends = s_at(i) < 0;
        const bool g_ends = g_at(j) < 0;
        if (s_ends || g_ends) {
            return s_ends && g_ends && differing_runs <= max_differing_runs &&
                   row_mismatches <= max_row_mismatches;
        }
        if (s_at(i) == 0 && g_at(j) != 0) {
            ++row_mismatches;
            while (g_at(j) > 0) {
                ++j;
            }
        } else if (g_at(j) == 0 && s_at(i) != 0) {
            ++row_mismatches;
            while (s_at(i) > 0) {
                ++i;
            }
        }
        const std::int32_t s = s_at(i);
        const std::int32_t g = g_at(j);
        if (s - g > 1 || g - s > 1) {
            ++differing_runs;
        }
        ++i;
        ++j;
    }
}

int FindGlyphStart(const PixelBuffer& binarised, int x, Colour ink) {
    const int w = binarised.width();
    int c = std::max(x, 0);
    while (c < w && !ColumnIsBlank(binarised, c, ink)) {
        ++c;
    }
    for (++c; c < w; ++c) {
        if (!ColumnIsBlank(binarised, c, ink)) {
            return c - 1;
        }
    }
    return -1;
}

int FindGlyphEnd(const PixelBuffer& binarised, int x, Colour ink) {
    for (int c = std::max(x, 0); c < binarised.width(); ++c) {
        if (ColumnIsBlank(binarised, c, ink)) {
            return c;
        }
    }
    return -1;
}

int ParseNumber(std::string_view text) {
    // One above the largest int, so that a negative text can still reach the smallest.
    constexpr long long kCap = static_cast<long long>(std::numeric_limits<int>::max()) + 1;
    long long value = 0;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            value = std::min(value * 10 + (c - '0'), kCap);
        }
    }
    if (!text.empty() && text.front() == '-') {
        return static_cast<int>(-value);
    }
    return static_cast<int>(std::min(value, kCap - 1));
}

void TextRecog::Init(WindowHandle window, int font_id) {
    window_ = window;
    font_id_ = font_id;
}

std::string TextRecog::ReadText(int left, int top, int right, int bottom, Colour ink, Colour paper,
                                int tolerance, int gap, Tighten tighten) const {
    const BinarisedImage binarised =
        Binarise(CaptureArea(window_, left, top, right, bottom), ink, paper, tolerance);
    const PixelBuffer& image = binarised.image;
    const int w = image.width();
    const int h = image.height();
    const auto section = FindGlyphSection(font_id_);
    std::string text;
    int x = 0;
    while (true) {
        const int s = FindGlyphStart(image, x, ink);
        if (s < 0) {
            break;
        }
        const int e = FindGlyphEnd(image, s + 1, ink);
        if (e < 0) {
            break;
        }
        int glyph_top = top;
        int glyph_bottom = bottom;
        if (tighten == Tighten::Yes) {
            // The area's last row is left out of the search. Ink only there finds nothing;
            // the glyph then keeps the area's rows rather than a box outside the area.
            Point upper;
            Point lower;
            if (FindColour(image, ink, s, 0, e, h - 1, kScanTopmost, upper) &&
                FindColour(image, ink, s, 0, e, h - 1, kScanBottommost, lower)) {
                glyph_top = top + upper.y;
                glyph_bottom = top + lower.y;
            }
        }
        const PixelBuffer glyph = CaptureArea(window_, left + s, glyph_top, left + e, glyph_bottom);
        text += Recognise(glyph, ink, paper, tolerance, section);
        // A gap below 1 may not step back before this glyph, or the same glyph would be read
        // again forever.
        const long long next = static_cast<long long>(e) + gap - 1;
        x = static_cast<int>(std::clamp<long long>(next, s + 1, w));
    }
    return text;
}

char TextRecog::RecogniseGlyph(const PixelBuffer& glyph, Colour ink, Colour paper,
                               int tolerance) const {
    return Recognise(glyph, ink, paper, tolerance, FindGlyphSection(font_id_));
}

}  // namespace tresmic
