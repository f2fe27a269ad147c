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

// Mismatching known pixels a glyph drawn from the table may leave, below 100 %, where the glyph's
// edges fall a little differently than the table's.
constexpr int kMaxSkippingMismatches = 3;

// The glyph between the blank columns s and e of a binarised area read below 100 %, whose ink's
// known rows run from top to bottom: each glyph of the section drawn from the table is laid over
// it at up to shift pixels either way along each axis (the area's glyph may start or end on an
// unknown line), and compared on the known pixels around it. The glyph that leaves fewest
// mismatches wins; '?' when two characters leave as few, '.' when none fits.
char RecogniseSkipping(const PixelBuffer& image, Point at, const UnknownLines& lines, int s, int e,
                       int top, int bottom, Colour ink, const GlyphSection& section, int shift) {
    // The lines of the area a window line may show: itself, or its neighbour too; none when
    // unknown.
    auto candidates = [](int state, int i, int out[2]) {
        out[0] = i;
        if (state == kLineKnown) {
            return 1;
        }
        if (state == kLineUnknown) {
            return 0;
        }
        out[1] = state == kLineOrNext ? i + 1 : i - 1;
        return 2;
    };
    auto inked = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < image.width() && y < image.height() &&
               IsColour(image.scanline(y) + static_cast<size_t>(x) * 3, ink);
    };
    int best = std::numeric_limits<int>::max();
    char best_char = '.';
    bool tie = false;
    std::size_t offset = 0;
    for (auto entry = GlyphAt(section.glyphs, 0); !entry.empty();
         entry = GlyphAt(section.glyphs, offset)) {
        offset += entry.size();
        const PixelBuffer drawn = RenderRuns(entry);
        const char c = GlyphCodeChar(entry.back());
        if (drawn.empty()) {
            continue;
        }
        int least = std::numeric_limits<int>::max();
        for (int dy = -shift; dy <= shift; ++dy) {
            for (int dx = -shift; dx <= shift; ++dx) {
                const int bx = s + dx;
                const int by = top + dy;
                const int x0 = std::min(s, bx);
                const int x1 = std::max(e, bx + drawn.width() - 1);
                const int y0 = std::min(top - 1, by);
                const int y1 = std::max(bottom + 1, by + drawn.height() - 1);
                int mismatches = 0;
                auto drawn_ink = [&](int x, int y) {
                    return x >= bx && y >= by && x < bx + drawn.width() &&
                           y < by + drawn.height() &&
                           IsColour(drawn.scanline(y - by) + static_cast<size_t>(x - bx) * 3,
                                    0x000000);
                };
                for (int y = y0; y <= y1 && mismatches < least; ++y) {
                    int ys[2];
                    const int ny = candidates(lines.RowState(at.y + y), y, ys);
                    for (int x = x0; x <= x1 && ny > 0; ++x) {
                        int xs[2];
                        const int nx = candidates(lines.ColumnState(at.x + x), x, xs);
                        const bool ink_here = inked(x, y);
                        bool fits = nx == 0;
                        for (int a = 0; a < ny && !fits; ++a) {
                            for (int b = 0; b < nx && !fits; ++b) {
                                fits = drawn_ink(xs[b], ys[a]) == ink_here;
                            }
                        }
                        mismatches += fits ? 0 : 1;
                    }
                }
                least = std::min(least, mismatches);
            }
        }
        if (least < best) {
            best = least;
            best_char = c;
            tie = false;
        } else if (least == best && c != best_char) {
            tie = true;
        }
    }
    if (best > kMaxSkippingMismatches) {
        return '.';
    }
    return tie ? '?' : best_char;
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

std::string TextRecog::ReadText(const WindowSnapshot& frame, int left, int top, int right,
                                int bottom, Colour ink, Colour paper, int tolerance, int gap,
                                Tighten tighten) const {
    BinarisedImage binarised =
        Binarise(CaptureArea(frame, left, top, right, bottom), ink, paper, tolerance);
    const int w = binarised.image.width();
    const int h = binarised.image.height();
    const auto section = FindGlyphSection(font_id_);
    const UnknownLines* lines = frame.Lines();
    if (lines != nullptr) {
        // Below 100 %: a column no window pixel shows, filled from one neighbour, may have held
        // the ink that joins a glyph's strokes; it is inked wherever a neighbour is, so that it
        // splits no glyph. A gap between glyphs is wider than one column. The glyphs are then
        // compared on the known pixels alone.
        PixelBuffer joined = binarised.image;
        for (int c = 0; c < w; ++c) {
            if (lines->ColumnState(left + c) != kLineUnknown) {
                continue;
            }
            for (int y = 0; y < h; ++y) {
                const bool beside =
                    (c > 0 &&
                     IsColour(binarised.image.scanline(y) + static_cast<size_t>(c - 1) * 3, ink)) ||
                    (c + 1 < w &&
                     IsColour(binarised.image.scanline(y) + static_cast<size_t>(c + 1) * 3, ink));
                if (beside) {
                    joined.setPixel(c, y, ink);
                }
            }
        }
        // A row no window pixel shows may have held the foot that joins two strokes: inked
        // between two inked pixels.
        for (int y = 0; y < h; ++y) {
            if (lines->RowState(top + y) != kLineUnknown) {
                continue;
            }
            const uint8_t* row = binarised.image.scanline(y);
            for (int c = 1; c + 1 < w; ++c) {
                if (IsColour(row + static_cast<size_t>(c - 1) * 3, ink) &&
                    IsColour(row + static_cast<size_t>(c + 1) * 3, ink)) {
                    joined.setPixel(c, y, ink);
                }
            }
        }
        binarised.image = std::move(joined);
    }
    const PixelBuffer& image = binarised.image;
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
        if (lines != nullptr && section) {
            // Below 100 %: the ink's known rows, and the glyph compared on known pixels.
            int ink_top = -1;
            int ink_bottom = -1;
            for (int y = 0; y < h - 1; ++y) {
                for (int c = s; c <= e && !lines->Row(top + y); ++c) {
                    if (!lines->Column(left + c) &&
                        IsColour(image.scanline(y) + static_cast<size_t>(c) * 3, ink)) {
                        ink_top = ink_top < 0 ? y : ink_top;
                        ink_bottom = y;
                        break;
                    }
                }
            }
            if (ink_top < 0) {
                ink_top = 0;
                ink_bottom = h - 1;
            }
            // A pixel's shift either way fits most glyphs; a narrow one whose edges both fall
            // on uncertain lines may need two.
            char c = RecogniseSkipping(image, {left, top}, *lines, s, e, ink_top, ink_bottom, ink,
                                       *section, 1);
            if (c == '.') {
                c = RecogniseSkipping(image, {left, top}, *lines, s, e, ink_top, ink_bottom, ink,
                                      *section, 2);
            }
            text += c;
            x = static_cast<int>(
                std::clamp<long long>(static_cast<long long>(e) + gap - 1, s + 1, w));
            continue;
        }
        int glyph_top = top;
        int glyph_bottom = bottom;
        if (tighten == Tighten::Yes) {
            // The area's last row is left out of the search. Ink only there finds nothing;
            // the glyph then keeps the area's rows rather than a box outside the area.
            Point upper;
            Point lower;
            if (FindColour(image, ink, s, 0, e, h - 1, kScanTopmost, 0, upper) &&
                FindColour(image, ink, s, 0, e, h - 1, kScanBottommost, 0, lower)) {
                glyph_top = top + upper.y;
                glyph_bottom = top + lower.y;
            }
        }
        const PixelBuffer glyph = CaptureArea(frame, left + s, glyph_top, left + e, glyph_bottom);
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
