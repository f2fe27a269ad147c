/*
 * Draws every sprite of the practice game pixel by pixel and gathers them in DrawSprites under the
 * names that ComposeScreen looks up. Backgrounds, hangman stages, tiles, letter buttons, digits,
 * buttons, dialogs and panels are built from a few clipped primitives: filled rectangles, thick
 * lines, rings, frames and the small pixel font. Sheets with several frames place them side by
 * side, so frame i starts at i times the frame width; the digit sheet has uneven widths and
 * records each digit's offset and width instead. Texture comes only from an integer hash of
 * position and salt, so repeated runs give identical pixels. Blit is the one copy routine, shared
 * with screen composition, and it clips against both images.
 */
#include "PracticeSprites.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "PixelFont.h"
#include "PracticeLayout.h"
#include "vision/GlyphTable.h"

namespace tresmic::practice {
namespace {

constexpr Colour Rgb(int r, int g, int b) {
    return MakeColour(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b));
}

// A small integer hash for wood grain and ink texture: the same (x, y, salt) always gives the
// same value, on every machine.
uint32_t Hash(int x, int y, uint32_t salt) {
    // Each coordinate and the salt are spread by their own multiplier and combined with XOR, then
    // mixed by shifts and a multiply. Unsigned arithmetic wraps by definition, so the result
    // depends only on the inputs.
    uint32_t h = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u ^
                 salt * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h;
}

// The rectangle is clipped to the image, so parts that lie off the image, or negative sizes, draw
// nothing.
void Fill(PixelBuffer& img, int x, int y, int w, int h, Colour c) {
    for (int yy = std::max(y, 0); yy < std::min(y + h, img.height()); ++yy) {
        for (int xx = std::max(x, 0); xx < std::min(x + w, img.width()); ++xx) {
            img.setPixel(xx, yy, c);
        }
    }
}

void Plot(PixelBuffer& img, int x, int y, Colour c) {
    if (x >= 0 && y >= 0 && x < img.width() && y < img.height()) {
        img.setPixel(x, y, c);
    }
}

// Text in the pixel font, each font pixel drawn as sx x sy screen pixels.
void Text(PixelBuffer& img, int x, int y, std::string_view text, Colour c, int sx, int sy) {
    for (char ch : text) {
        // Characters without a glyph draw nothing but still take up a cell, so spaces and unknown
        // characters keep the spacing.
        const char* const* rows = FontGlyph(ch);
        if (rows != nullptr) {
            for (int r = 0; r < kFontHeight; ++r) {
                for (int col = 0; col < kFontWidth; ++col) {
                    if (rows[r][col] == '#') {
                        Fill(img, x + col * sx, y + r * sy, sx, sy, c);
                    }
                }
            }
        }
        // Each character advances by the glyph width plus one blank column, all scaled by sx; at
        // scale 2 a 5-wide glyph advances 12 pixels.
        x += (kFontWidth + 1) * sx;
    }
}

int TextWidth(std::string_view text, int scale) {
    return FontTextWidth(text) * scale;
}

// Text centred on column cx.
void CentredText(PixelBuffer& img, int cx, int y, std::string_view text, Colour c, int scale) {
    // The left edge is the centre minus half the scaled width; integer division puts odd widths
    // one pixel left of true centre.
    Text(img, cx - TextWidth(text, scale) / 2, y, text, c, scale, scale);
}

// A thick line from (x0, y0) to (x1, y1), drawn as squares of side `thick`.
void Line(PixelBuffer& img, int x0, int y0, int x1, int y1, int thick, Colour c) {
    // One square is stamped per step along the longer axis. From (0, 0) to (10, 4) gives 10 steps,
    // and step 5 lands at (5, 2); equal end points draw a single square.
    const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    for (int i = 0; i <= steps; ++i) {
        const int x = steps == 0 ? x0 : x0 + (x1 - x0) * i / steps;
        const int y = steps == 0 ? y0 : y0 + (y1 - y0) * i / steps;
        // The square is centred on the point; for an even thickness it leans one pixel up and
        // left.
        Fill(img, x - thick / 2, y - thick / 2, thick, thick, c);
    }
}

void Ring(PixelBuffer& img, int cx, int cy, int r, int thick, Colour c) {
    for (int y = cy - r - thick; y <= cy + r + thick; ++y) {
        for (int x = cx - r - thick; x <= cx + r + thick; ++x) {
            const int d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
            // A pixel belongs to the ring when its squared distance lies between (r - thick)^2 and
            // r^2. With r = 18 and thick = 4 that is 196 to 324, so the band lies inside radius r,
            // and the outer scan margin of thick only adds slack.
            if (d2 <= r * r && d2 >= (r - thick) * (r - thick)) {
                Plot(img, x, y, c);
            }
        }
    }
}

// Four bands of width thick are drawn along the inside of the w x h rectangle; they overlap at the
// corners.
void Frame(PixelBuffer& img, int x, int y, int w, int h, int thick, Colour c) {
    Fill(img, x, y, w, thick, c);
    Fill(img, x, y + h - thick, w, thick, c);
    Fill(img, x, y, thick, h, c);
    Fill(img, x + w - thick, y, thick, h, c);
}

// ---- backgrounds ---------------------------------------------------------------------------

constexpr Colour kHeaderBlue = Rgb(22, 44, 104);
constexpr Colour kBoardInside = Rgb(214, 226, 240);
constexpr Colour kGallowsPanel = Rgb(200, 214, 232);
constexpr Colour kLetterPanel = Rgb(172, 192, 218);
constexpr Colour kFrameBlue = Rgb(40, 90, 210);
constexpr Colour kTextBlue = Rgb(30, 70, 190);
constexpr Colour kTextRed = Rgb(200, 40, 40);

Colour PageBackground(int y) {
    // The page darkens smoothly toward the top, each channel rising with y at its own rate.
    return Rgb(18 + y / 24, 36 + y / 16, 92 + y / 10);
}

void DrawHeader(PixelBuffer& img) {
    Fill(img, 0, 0, kCanvasWidth, 44, kHeaderBlue);
    Fill(img, 0, 42, kCanvasWidth, 2, Rgb(250, 190, 40));
    Text(img, 24, 14, "HANGMAN PRACTICE", Rgb(255, 255, 255), 2, 2);
}

void DrawBackground(PixelBuffer& img) {
    for (int y = 0; y < img.height(); ++y) {
        Fill(img, 0, y, img.width(), 1, PageBackground(y));
    }
    DrawHeader(img);
}

// One column of the board frame, counted from the outside in: 0-1 blue edge, 2 white, 3-9
// fading to grey, 10-11 grey, 12-14 brown wood. The wood and the grey carry a per-pixel grain
// so that every 15 x 15 piece of the frame is unlike every other.
Colour FrameColour(int depth, int x, int y) {
    // Depth is the distance in pixels from the nearest outer edge of the board, so the bands run
    // parallel to all four sides and meet on diagonals at the corners.
    if (depth <= 1) {
        return kFrameBlue;
    }
    if (depth == 2) {
        return Rgb(255, 255, 255);
    }
    if (depth <= 9) {
        // Depths 3 to 9 index this table from 0: depth 3 is 246 and depth 9 is 160.
        static constexpr int kFade[7] = {246, 238, 228, 215, 200, 180, 160};
        const int v = kFade[depth - 3];
        return Rgb(v, v, v);
    }
    if (depth <= 11) {
        // Grey gets a 0..15 hash offset per pixel; the wood below gets 0..27 on red, half of it on
        // green and a quarter on blue, so the grain keeps its brown hue.
        const int g = static_cast<int>(Hash(x, y, 7) % 16);
        return Rgb(120 + g, 120 + g, 124 + g);
    }
    const int g = static_cast<int>(Hash(x, y, 11) % 28);
    return Rgb(105 + g, 68 + g / 2, 34 + g / 4);
}

// Board edges are inclusive pixel coordinates, so widths and heights add 1.
constexpr int kBoardLeft = 20;
constexpr int kBoardTop = 50;
constexpr int kBoardRight = 730;  // inclusive: the blue edge's last column
constexpr int kBoardBottom = 455;
constexpr int kFrameWidth = 15;

PixelBuffer DrawBoardBackground() {
    PixelBuffer img(kCanvasWidth, kCanvasHeight);
    DrawBackground(img);
    // The whole board is first filled with the inside colour; the loop below then repaints only
    // the 15-pixel frame band.
    Fill(img, kBoardLeft, kBoardTop, kBoardRight - kBoardLeft + 1, kBoardBottom - kBoardTop + 1,
         kBoardInside);
    for (int y = kBoardTop; y <= kBoardBottom; ++y) {
        for (int x = kBoardLeft; x <= kBoardRight; ++x) {
            // The minimum of the four distances to the edges: a pixel 3 in from the left and 40
            // from every other edge has depth 3.
            const int depth =
                std::min({x - kBoardLeft, kBoardRight - x, y - kBoardTop, kBoardBottom - y});
            if (depth < kFrameWidth) {
                img.setPixel(x, y, FrameColour(depth, x, y));
            }
        }
    }
    // The gallows panel reaches 10 pixels beyond the hangman area on every side.
    Fill(img, kHangman.x - 10, kHangman.y - 10, kHangman.w + 20, kHangman.h + 20, kGallowsPanel);
    const Box first = LetterCell(0);
    const Box last = LetterCell(25);
    // The letter panel spans from the first cell to the last, with margins of 8 to the left and 6
    // above and extra width and height for the far sides.
    Fill(img, first.x - 8, first.y - 6, last.right() - first.x + 17, last.bottom() - first.y + 13,
         kLetterPanel);
    return img;
}

PixelBuffer DrawStartBackground() {
    PixelBuffer img(kCanvasWidth, kCanvasHeight);
    DrawBackground(img);
    const Colour white = Rgb(255, 255, 255);
    const Colour gold = Rgb(250, 200, 50);
    Text(img, 300, 96, "HANGMAN", gold, 6, 6);
    Text(img, 330, 160, "PRACTICE", white, 4, 4);
    CentredText(img, 520, 230, "FIND THE HIDDEN WORDS", white, 2);
    CentredText(img, 520, 254, "ONE LETTER AT A TIME", white, 2);
    CentredText(img, 520, 300, "SIX WRONG LETTERS LOSE", Rgb(190, 205, 240), 2);
    CentredText(img, 520, 324, "FINISHED WORDS WIN TOKENS", Rgb(190, 205, 240), 2);
    Text(img, kStartButton.x + 4, kStartButton.y - 96, "READY?", gold, 3, 3);
    Text(img, kStartButton.x + 4, kStartButton.y + 64, "CLICK TO PLAY", white, 1, 1);
    // A little gallows under the text, wood on the page background.
    const Colour wood = Rgb(150, 100, 50);
    // Base, post and beam in wood, then a pale rope, with a white ring as the noose hanging from
    // it.
    Fill(img, 420, 440, 200, 8, wood);
    Fill(img, 440, 360, 8, 80, wood);
    Fill(img, 440, 360, 90, 8, wood);
    Fill(img, 526, 368, 3, 16, Rgb(220, 200, 150));
    Ring(img, 527, 394, 10, 3, white);
    return img;
}

// ---- the hangman -------------------------------------------------------------------------

PixelBuffer DrawHangman() {
    const int w = kHangman.w;
    // One stage per column, all kHangman.w wide; DrawBoard picks the column by the wrong count.
    PixelBuffer sheet(w * kHangmanStages, kHangman.h);
    sheet.fill(kGallowsPanel);
    const Colour wood = Rgb(120, 80, 40);
    const Colour rope = Rgb(170, 140, 90);
    const Colour man = Rgb(40, 40, 60);
    // Every stage redraws the full gallows, then adds body parts cumulatively: head from stage 1,
    // then body, both arms and both legs, so stage 6 shows the whole figure.
    for (int stage = 0; stage < kHangmanStages; ++stage) {
        const int x = stage * w;
        Fill(sheet, x + 20, 250, 180, 10, wood);
        Fill(sheet, x + 50, 20, 10, 232, wood);
        Fill(sheet, x + 50, 20, 110, 10, wood);
        Line(sheet, x + 60, 70, x + 100, 30, 6, wood);
        Fill(sheet, x + 148, 30, 4, 30, rope);
        const int cx = x + 150;
        if (stage >= 1) {
            Ring(sheet, cx, 78, 18, 4, man);
        }
        if (stage >= 2) {
            Fill(sheet, cx - 2, 96, 5, 70, man);
        }
        if (stage >= 3) {
            Line(sheet, cx, 110, cx - 34, 140, 5, man);
        }
        if (stage >= 4) {
            Line(sheet, cx, 110, cx + 34, 140, 5, man);
        }
        if (stage >= 5) {
            Line(sheet, cx, 164, cx - 30, 214, 5, man);
        }
        if (stage >= 6) {
            Line(sheet, cx, 164, cx + 30, 214, 5, man);
        }
        Text(sheet, x + 70, 232, "WRONG", Rgb(90, 90, 110), 1, 1);
        // The stage number is drawn as one digit, which holds while there are fewer than ten
        // stages.
        Text(sheet, x + 106, 232, std::string(1, static_cast<char>('0' + stage)) + " OF 6",
             Rgb(90, 90, 110), 1, 1);
    }
    return sheet;
}

// ---- word tiles ------------------------------------------------------------------------------

// The tile capital: the font's 5 x 7 glyph doubled in width, its rows 0, 3 and 6 doubled in
// height, 10 x 10 in all.
constexpr int kTileRowRepeat[kFontHeight] = {2, 1, 1, 2, 1, 1, 2};
// The sprite has a 1-pixel grey border around the white square, so an offset of 8 leaves the 10 x
// 10 letter inside the white.
constexpr int kTileLetterOffset = 8;  // from the sprite's corner: inside the 24 x 24 white

void TileLetter(PixelBuffer& img, int x, int y, char letter, Colour c) {
    const char* const* rows = FontGlyph(letter);
    int yy = y;
    for (int r = 0; r < kFontHeight; ++r) {
        // Rows 0, 3 and 6 are repeated, giving 2+1+1+2+1+1+2 = 10 screen rows, and each font
        // column is drawn 2 pixels wide, giving 10 columns.
        for (int rep = 0; rep < kTileRowRepeat[r]; ++rep, ++yy) {
            for (int col = 0; col < kFontWidth; ++col) {
                if (rows[r][col] == '#') {
                    Fill(img, x + 2 * col, yy, 2, 1, c);
                }
            }
        }
    }
}

PixelBuffer DrawTiles() {
    // A tile sheet of 53 frames: blank, then blue A..Z in frames 1..26, then red A..Z in frames
    // 27..52, matching the header's frame constants.
    PixelBuffer sheet(kTileSize * kTileFrames, kTileSize);
    for (int f = 0; f < kTileFrames; ++f) {
        const int x = f * kTileSize;
        Fill(sheet, x, 0, kTileSize, kTileSize, Rgb(118, 128, 150));
        Fill(sheet, x + 1, 1, kTileWhiteSize, kTileWhiteSize, kTileColour);
        // Frame f in the blue range shows capital 'A' + f - 1, so frame 3 shows C; the red range
        // works the same way from frame 27.
        if (f >= kTileBlueFrame && f < kTileRedFrame) {
            TileLetter(sheet, x + kTileLetterOffset, kTileLetterOffset,
                       static_cast<char>('A' + f - kTileBlueFrame), kTextBlue);
        } else if (f >= kTileRedFrame) {
            TileLetter(sheet, x + kTileLetterOffset, kTileLetterOffset,
                       static_cast<char>('A' + f - kTileRedFrame), kTextRed);
        }
    }
    return sheet;
}

// ---- letter buttons --------------------------------------------------------------------------

void LetterFace(PixelBuffer& img, int x, Colour face, Colour border) {
    // The cell is first filled with the panel colour, so the rounded corners set back to it blend
    // into the letter panel behind.
    Fill(img, x, 0, kCellWidth, kCellHeight, kLetterPanel);
    Fill(img, x + 1, 1, kCellWidth - 2, kCellHeight - 2, border);
    Fill(img, x + 2, 2, kCellWidth - 4, kCellHeight - 4, face);
    // Rounded corners.
    for (int cx : {x + 1, x + kCellWidth - 2}) {
        for (int cy : {1, kCellHeight - 2}) {
            img.setPixel(cx, cy, kLetterPanel);
        }
    }
}

// The ink of the letter font's glyphs: near black, with a grain, always within 75 of black.
Colour InkColour(int x, int y) {
    static constexpr Colour kInks[4] = {Rgb(18, 18, 18), Rgb(36, 32, 28), Rgb(50, 46, 42),
                                        Rgb(26, 26, 36)};
    // The hash picks one of four near-black inks per pixel, so the glyph grain is fixed for each
    // position.
    return kInks[Hash(x, y, 3) % 4];
}

PixelBuffer DrawLetterButtons() {
    // 27 frames: a..z at frames 0..25 and the grey used-letter face at frame 26.
    PixelBuffer sheet(kCellWidth * 27, kCellHeight);
    for (int i = 0; i < 26; ++i) {
        const int x = i * kCellWidth;
        LetterFace(sheet, x, Rgb(243, 236, 214), Rgb(140, 112, 80));
        const PixelBuffer glyph = RenderGlyph(LetterFont, static_cast<char>('a' + i));
        const int ink_width = glyph.width() - 2;
        // The glyph's ink is its width minus 2, so centring uses the ink width, and the -1 shifts
        // left by the blank column that RenderGlyph leaves.
        const int left = x + (kCellWidth - ink_width) / 2 - 1;  // the glyph's blank column
        for (int gy = 0; gy < glyph.height(); ++gy) {
            for (int gx = 0; gx < glyph.width(); ++gx) {
                // Only pure black glyph pixels are copied, as textured ink; every other glyph
                // pixel leaves the button face showing.
                if (glyph.pixel(gx, gy) == 0x000000) {
                    // The grain is keyed on the glyph row gy, not the sheet row, so it does not
                    // move with kGlyphTop.
                    sheet.setPixel(left + gx, kGlyphTop + gy, InkColour(left + gx, gy));
                }
            }
        }
    }
    // The used-letter face is drawn without a glyph, in muted grey colours.
    LetterFace(sheet, kUsedLetterFrame * kCellWidth, Rgb(196, 200, 208), Rgb(150, 156, 168));
    return sheet;
}

// ---- digits ----------------------------------------------------------------------------------

void DrawDigits(PracticeSprites& out) {
    // First pass: render each digit and record where it will sit. Offsets accumulate, so widths 8
    // and 5 give digit_x 0, 8 and 13 for 0, 1 and 2.
    std::vector<PixelBuffer> glyphs;
    int width = 0;
    for (int d = 0; d < 10; ++d) {
        glyphs.push_back(RenderGlyph(DigitFont, static_cast<char>('0' + d)));
        // Values are appended, so out.digit_x and out.digit_width must start empty for index d to
        // mean digit d; DrawSprites passes a fresh PracticeSprites.
        out.digit_x.push_back(width);
        out.digit_width.push_back(glyphs.back().width());
        width += glyphs.back().width();
    }
    // The sheet takes its height from digit 0, so all digit glyphs are assumed to share one
    // height.
    PixelBuffer sheet(width, glyphs[0].height());
    for (int d = 0; d < 10; ++d) {
        Blit(sheet, glyphs[static_cast<size_t>(d)], out.digit_x[static_cast<size_t>(d)], 0);
    }
    out.images["digits"] = std::move(sheet);
}

// ---- buttons ---------------------------------------------------------------------------------

enum class YellowKind { Start, StartHover, Next, NextHover };

// A yellow button: dark outer line, two orange rim rows and columns, a glossy top band and the
// edge strip below it (flat, pale, or shaded darker toward the bottom) holding the caption.
PixelBuffer DrawYellowButton(YellowKind kind) {
    const bool next = kind == YellowKind::Next || kind == YellowKind::NextHover;
    const Box box = next ? kNextButton : kStartButton;
    // Next uses 23 strip rows and start uses 25; each strip starts at row 19 below the 3-pixel
    // gloss inset.
    const int strip_rows = next ? 23 : 25;
    const int strip_top = 19;
    const int w = box.w;
    const int h = box.h;
    PixelBuffer img(w, h);
    img.fill(Rgb(200, 100, 0));
    Fill(img, 1, 1, w - 2, h - 2, kRimOrange);
    // Only the start button's hover brightens the gloss and flattens the strip to a pale yellow;
    // the next button's hover changes only the caption ink.
    const Colour gloss = kind == YellowKind::StartHover ? Rgb(255, 252, 225) : Rgb(255, 248, 196);
    Fill(img, 3, 3, w - 6, strip_top - 3, gloss);
    for (int r = 0; r < strip_rows; ++r) {
        Colour c = Rgb(255, 214, 0);
        if (kind == YellowKind::StartHover) {
            c = Rgb(255, 236, 110);
        } else if (next) {
            // The next button's green falls from 245 to 200 over the strip. With 23 rows, row 0
            // gives 245 - 11 / 22 = 245 and row 22 gives 245 - 1001 / 22 = 200.
            c = Rgb(255, 245 - (45 * r + strip_rows / 2) / (strip_rows - 1), 60);
        }
        Fill(img, 3, strip_top + r, w - 6, 1, c);
    }
    // Corners rounded onto the outer line.
    for (int cx : {1, w - 2}) {
        for (int cy : {1, h - 2}) {
            img.setPixel(cx, cy, Rgb(200, 100, 0));
        }
    }
    const std::string_view caption = next ? "NEXT GAME" : "PLAY NOW";
    const Colour ink = kind == YellowKind::NextHover ? Rgb(0, 0, 0) : kCaptionDark;
    // The caption's rows: 10 above to 3 below the marker centre (start), 8 above to 5 below
    // (next), so that the caption template lies inside the start flag's rectangle.
    const int caption_top = next ? 22 : 21;
    // The caption is centred horizontally at scale 2; its top row is fixed per kind.
    Text(img, (w - TextWidth(caption, 2)) / 2, caption_top, caption, ink, 2, 2);
    return img;
}

PixelBuffer DrawOkButton(int w, int h, int caption_top, bool hover) {
    PixelBuffer img(w, h);
    img.fill(Rgb(70, 110, 70));
    for (int y = 1; y < h - 1; ++y) {
        // Grey fades from 246 at row 1 down to 212 at row h - 2, or from 255 to 231 on hover.
        // max(1, h - 3) keeps the division nonzero for buttons 3 or fewer pixels high.
        const int v = (hover ? 255 : 246) - (hover ? 24 : 34) * (y - 1) / std::max(1, h - 3);
        Fill(img, 1, y, w - 2, 1, Rgb(v, v, v));
    }
    // The four outer corner pixels are lightened so the dark outline looks rounded.
    for (int cx : {0, w - 1}) {
        for (int cy : {0, h - 1}) {
            img.setPixel(cx, cy, Rgb(150, 170, 150));
        }
    }
    const Colour green = hover ? Rgb(30, 200, 30) : Rgb(0, 140, 0);
    Text(img, (w - TextWidth("OK", 2)) / 2, caption_top, "OK", green, 2, 2);
    return img;
}

// ---- dialogs and the game-over panel ------------------------------------------------------

PixelBuffer DrawDialog(const Box& box, std::string_view title, std::string_view line1,
                       std::string_view line2) {
    PixelBuffer img(box.w, box.h);
    img.fill(Rgb(236, 242, 250));
    Frame(img, 0, 0, box.w, box.h, 3, Rgb(40, 80, 160));
    // A 30-pixel title band sits inside the 3-pixel frame; the two body lines are centred at scale
    // 1 below it.
    Fill(img, 3, 3, box.w - 6, 30, Rgb(60, 100, 180));
    CentredText(img, box.w / 2, 11, title, Rgb(255, 255, 255), 2);
    CentredText(img, box.w / 2, 50, line1, Rgb(50, 50, 80), 1);
    CentredText(img, box.w / 2, 64, line2, Rgb(50, 50, 80), 1);
    return img;
}

PixelBuffer DrawPanel(bool won) {
    PixelBuffer img(kOverPanel.w, kOverPanel.h);
    img.fill(Rgb(255, 255, 255));
    Frame(img, 0, 0, kOverPanel.w, kOverPanel.h, 3, Rgb(40, 80, 160));
    CentredText(img, kOverPanel.w / 2, 12, won ? "YOU WON!" : "YOU LOST",
                won ? kTextBlue : kTextRed, 2);
    return img;
}

PixelBuffer DrawTokensLabel() {
    // One blank pixel of white surrounds the scale-1 text on every side.
    PixelBuffer img(TextWidth("TOKENS", 1) + 2, kFontHeight + 2);
    img.fill(Rgb(255, 255, 255));
    Text(img, 1, 1, "TOKENS", kTextBlue, 1, 1);
    return img;
}

}  // namespace

// Rows outside either image are skipped whole; within a row each pixel is checked against both
// widths, so source blocks that run past the sheet's edge copy only their overlap.
void Blit(PixelBuffer& dst, const PixelBuffer& src, int sx, int sy, int w, int h, int dx, int dy) {
    for (int y = 0; y < h; ++y) {
        const int ty = dy + y;
        const int fy = sy + y;
        if (ty < 0 || ty >= dst.height() || fy < 0 || fy >= src.height()) {
            continue;
        }
        for (int x = 0; x < w; ++x) {
            const int tx = dx + x;
            const int fx = sx + x;
            if (tx >= 0 && tx < dst.width() && fx >= 0 && fx < src.width()) {
                dst.setPixel(tx, ty, src.pixel(fx, fy));
            }
        }
    }
}

PracticeSprites DrawSprites() {
    PracticeSprites s;
    // The keys are the sprite names ComposeScreen and DrawResult build; any name drawn there but
    // missing here makes operator[] throw.
    s.images["start-bg"] = DrawStartBackground();
    s.images["board-bg"] = DrawBoardBackground();
    s.images["hangman"] = DrawHangman();
    s.images["tiles"] = DrawTiles();
    s.images["letters"] = DrawLetterButtons();
    DrawDigits(s);
    s.images["btn-start"] = DrawYellowButton(YellowKind::Start);
    s.images["btn-start-hover"] = DrawYellowButton(YellowKind::StartHover);
    s.images["btn-next"] = DrawYellowButton(YellowKind::Next);
    s.images["btn-next-hover"] = DrawYellowButton(YellowKind::NextHover);
    // Every OK button gets a normal and a "-hover" copy, since ComposeScreen and DrawResult add
    // the suffix whenever state.hover is set.
    for (bool hover : {false, true}) {
        const std::string suffix = hover ? "-hover" : "";
        s.images["ok-dialog1" + suffix] =
            DrawOkButton(kDialog1Ok.w, kDialog1Ok.h, kDialog1CaptionTop, hover);
        s.images["ok-dialog2" + suffix] =
            DrawOkButton(kDialog2Ok.w, kDialog2Ok.h, kDialog2CaptionTop, hover);
        // Places 0 to 2 match OverPlace First to Third; the yellow place uses the btn-next sprites
        // instead.
        for (int place = 0; place < 3; ++place) {
            const Box& b = kOverOk[place];
            s.images["ok-over" + std::to_string(place) + suffix] =
                DrawOkButton(b.w, b.h, kOverCaptionTop[place], hover);
        }
    }
    s.images["dialog1"] =
        DrawDialog(kDialog1Box, "WELCOME!", "GUESS THE HIDDEN WORDS", "ONE LETTER AT A TIME.");
    s.images["dialog2"] = DrawDialog(kDialog2Box, "HOW TO PLAY", "SIX WRONG LETTERS LOSE.",
                                     "SHOW EVERY TILE TO WIN.");
    s.images["panel-won"] = DrawPanel(true);
    s.images["panel-lost"] = DrawPanel(false);
    s.images["label-tokens"] = DrawTokensLabel();
    return s;
}

}  // namespace tresmic::practice
