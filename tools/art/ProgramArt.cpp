/*
 * Draws the desktop program's bitmaps: the window skin, four state faces for each large button,
 * two pointer sizes, the folder and application icons, and the editor strips from
 * DrawEditorStrips. Everything goes into a map keyed by resource id. Most shapes are anti-aliased
 * by testing 4 x 4 sample points per pixel against an inside test and blending by the fraction
 * hit. Polygons on icons whose white is transparent are drawn crisp instead. Captions come from
 * one FreeType face that TextSetter opens per DrawProgramArt call and shares across every button
 * face and the app icon. WriteProgramArt saves each picture as res/bitmaps/<id>.bmp, and
 * ProgramArtFiles redraws everything to list those paths.
 */
#include "ProgramArt.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <functional>

#include "EditorArt.h"
#include "app/MainLayout.h"
#include "ui/ResourceIds.h"
#include "vision/BmpCodec.h"

namespace tresmic::art {
namespace {

constexpr int kSkinWidth = 227;
constexpr int kSkinHeight = 328;
constexpr Colour kWhite = 0xFFFFFF;

struct Rgb {
    double r, g, b;
};

Rgb ToRgb(Colour c) {
    return {static_cast<double>(RedOf(c)), static_cast<double>(GreenOf(c)),
            static_cast<double>(BlueOf(c))};
}

Colour ToColour(const Rgb& c) {
    auto channel = [](double v) {
        // Channels are rounded to the nearest integer and clamped to 0..255, so blends that
        // overshoot still give valid colours.
        return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
    };
    return MakeColour(channel(c.r), channel(c.g), channel(c.b));
}

// Linear interpolation per channel: t = 0 gives a, t = 1 gives b, and t = 0.35 keeps 65 percent of
// a.
Colour Mix(Colour a, Colour b, double t) {
    const Rgb x = ToRgb(a);
    const Rgb y = ToRgb(b);
    return ToColour({x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t});
}

void Blend(PixelBuffer& image, int x, int y, Colour c, double alpha) {
    // Off-image pixels and zero coverage are ignored, and alpha above 1 is treated as full
    // replacement.
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height() || alpha <= 0.0) {
        return;
    }
    image.setPixel(x, y, Mix(image.pixel(x, y), c, std::min(alpha, 1.0)));
}

// Coverage of the pixel (x, y) by a shape, from 4 x 4 samples.
double Coverage(int x, int y, const std::function<bool(double, double)>& inside) {
    int hits = 0;
    for (int sy = 0; sy < 4; ++sy) {
        for (int sx = 0; sx < 4; ++sx) {
            // Samples sit at quarter-pixel centres, offsets 0.125, 0.375, 0.625 and 0.875, so 6
            // hits out of 16 give coverage 0.375.
            hits += inside(x + (sx + 0.5) / 4.0, y + (sy + 0.5) / 4.0) ? 1 : 0;
        }
    }
    return hits / 16.0;
}

bool InRoundedRect(double px, double py, double left, double top, double right, double bottom,
                   double radius) {
    if (px < left || px > right || py < top || py > bottom) {
        return false;
    }
    // The point is clamped into the rectangle shrunk by radius and must lie within radius of that
    // clamped point. For a box from 0 to 10 with radius 4, the point (0.5, 0.5) clamps to (4, 4),
    // and 24.5 > 16 puts it outside the rounded corner.
    const double cx = std::clamp(px, left + radius, right - radius);
    const double cy = std::clamp(py, top + radius, bottom - radius);
    const double dx = px - cx;
    const double dy = py - cy;
    return dx * dx + dy * dy <= radius * radius;
}

struct Box {
    double left, top, right, bottom, radius;
    bool Contains(double px, double py) const {
        return InRoundedRect(px, py, left, top, right, bottom, radius);
    }
};

// Fills the rounded box, each pixel's colour given by fill(y); anti-aliased edges.
void FillBox(PixelBuffer& image, const Box& box, const std::function<Colour(int x, int y)>& fill) {
    // The scan covers every pixel the box can touch, rounded outwards, so fractional edges get
    // partial coverage.
    const int x0 = static_cast<int>(std::floor(box.left));
    const int y0 = static_cast<int>(std::floor(box.top));
    const int x1 = static_cast<int>(std::ceil(box.right));
    const int y1 = static_cast<int>(std::ceil(box.bottom));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const double a =
                Coverage(x, y, [&](double px, double py) { return box.Contains(px, py); });
            Blend(image, x, y, fill(x, y), a);
        }
    }
}

void FillBox(PixelBuffer& image, const Box& box, Colour c) {
    FillBox(image, box, [c](int, int) { return c; });
}

// A box drawn as a rim of the given colour with its inside filled.
void FrameBox(PixelBuffer& image, const Box& box, Colour rim,
              const std::function<Colour(int, int)>& fill) {
    // The rim colour fills the whole box, then the inside is refilled 1 pixel in with a radius 1
    // smaller, leaving a 1-pixel rim.
    FillBox(image, box, rim);
    FillBox(image, {box.left + 1, box.top + 1, box.right - 1, box.bottom - 1, box.radius - 1},
            fill);
}

void HLine(PixelBuffer& image, int x0, int x1, int y, Colour c, double alpha = 1.0) {
    for (int x = x0; x <= x1; ++x) {
        Blend(image, x, y, c, alpha);
    }
}

void VLine(PixelBuffer& image, int x, int y0, int y1, Colour c, double alpha = 1.0) {
    for (int y = y0; y <= y1; ++y) {
        Blend(image, x, y, c, alpha);
    }
}

// A filled polygon; crisp (no partial pixels) when aa is false, so that no near-white pixel is
// left around a picture whose white is transparent.
void FillPolygon(PixelBuffer& image, const std::vector<std::array<double, 2>>& points, Colour c,
                 bool aa) {
    // Even-odd rule: a horizontal ray from the point toggles in at each edge it crosses. The first
    // edge pairs the last point with the first, which closes the polygon.
    auto inside = [&](double px, double py) {
        bool in = false;
        for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const auto& a = points[i];
            const auto& b = points[j];
            if ((a[1] > py) != (b[1] > py) &&
                px < (b[0] - a[0]) * (py - a[1]) / (b[1] - a[1]) + a[0]) {
                in = !in;
            }
        }
        return in;
    };
    // Every pixel of the image is tested, so polygons are clipped to the picture automatically.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (aa) {
                Blend(image, x, y, c, Coverage(x, y, inside));
            } else if (inside(x + 0.5, y + 0.5)) {
                image.setPixel(x, y, c);
            }
        }
    }
}

// Text set with FreeType, anti-aliased onto the picture.
class TextSetter {
  public:
    // Must succeed before Width, Draw or CentredBaseline are called; the destructor releases
    // whatever was set up even when Open fails part way.
    bool Open(const char* font_file, std::string* error) {
        if (FT_Init_FreeType(&library_) != 0) {
            *error = "cannot start FreeType";
            return false;
        }
        if (FT_New_Face(library_, font_file, 0, &face_) != 0) {
            *error = std::string("cannot open the font ") + font_file + " (fonts-dejavu-core)";
            return false;
        }
        return true;
    }
    ~TextSetter() {
        // The face is released before the library that owns it.
        if (face_ != nullptr) {
            FT_Done_Face(face_);
        }
        if (library_ != nullptr) {
            FT_Done_FreeType(library_);
        }
    }

    // Width in pixels of text at size_px.
    int Width(const std::string& text, int size_px) {
        FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(size_px));
        long advance = 0;
        for (const char ch : text) {
            if (FT_Load_Char(face_, static_cast<FT_ULong>(ch), FT_LOAD_DEFAULT) == 0) {
                advance += face_->glyph->advance.x;
            }
        }
        // Advances are in 26.6 fixed point, so adding 32 and dividing by 64 rounds to the nearest
        // pixel: 1000 units give 16 pixels. Characters that fail to load add nothing.
        return static_cast<int>((advance + 32) / 64);
    }

    // Draws text centred on centre_x with its baseline at baseline_y.
    void Draw(PixelBuffer& image, const std::string& text, int size_px, int centre_x,
              int baseline_y, Colour c) {
        // The pen starts half the total width left of centre; Width resets the pixel size itself,
        // and it is set again before rendering.
        int pen = centre_x - Width(text, size_px) / 2;
        FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(size_px));
        for (const char ch : text) {
            if (FT_Load_Char(face_, static_cast<FT_ULong>(ch), FT_LOAD_RENDER) != 0) {
                continue;
            }
            const FT_GlyphSlot g = face_->glyph;
            for (unsigned row = 0; row < g->bitmap.rows; ++row) {
                for (unsigned col = 0; col < g->bitmap.width; ++col) {
                    // FT_LOAD_RENDER leaves an 8-bit grey coverage bitmap whose rows are pitch
                    // bytes apart; each value becomes the blend alpha, so 255 paints full colour.
                    const unsigned char v = g->bitmap.buffer[row * g->bitmap.pitch + col];
                    // bitmap_left and bitmap_top place the glyph relative to the pen and the
                    // baseline, with y growing downward in the image.
                    Blend(image, pen + g->bitmap_left + static_cast<int>(col),
                          baseline_y - g->bitmap_top + static_cast<int>(row), c, v / 255.0);
                }
            }
            pen += static_cast<int>((g->advance.x + 32) / 64);
        }
    }

    // Baseline that centres capitals of size_px vertically on centre_y.
    int CentredBaseline(int size_px, double centre_y) {
        FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(size_px));
        // The fallback cap height is 70 percent of the size, used when 'H' cannot be loaded;
        // otherwise the loaded glyph's height is rounded from 26.6.
        int cap = size_px * 7 / 10;
        if (FT_Load_Char(face_, 'H', FT_LOAD_DEFAULT) == 0) {
            cap = static_cast<int>((face_->glyph->metrics.height + 32) / 64);
        }
        // The baseline sits half a cap height below the centre; size 13 with a cap of 9 and centre
        // 15.5 gives lround(20.0) = 20.
        return static_cast<int>(std::lround(centre_y + cap / 2.0));
    }

  private:
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
};

// ---- the skin ------------------------------------------------------------------------------

constexpr Colour kBackTop = MakeColour(0xE8, 0xEE, 0xF6);
constexpr Colour kBackBottom = MakeColour(0xCF, 0xDA, 0xE8);
constexpr Colour kPaper = MakeColour(0xFF, 0xFD, 0xF4);
constexpr Colour kRule = MakeColour(0xC6, 0xD9, 0xF0);
constexpr Colour kMargin = MakeColour(0xEE, 0x9A, 0x9A);
constexpr Colour kEdge = MakeColour(0x8C, 0x9F, 0xBC);
constexpr Colour kShadow = MakeColour(0x6A, 0x7A, 0x96);
constexpr Colour kPanel = MakeColour(0xF8, 0xFA, 0xFD);
constexpr Colour kBar = MakeColour(0xB9, 0xC7, 0xDA);
constexpr Colour kBarLight = MakeColour(0xE2, 0xE9, 0xF2);
constexpr Colour kBarDark = MakeColour(0x8E, 0xA0, 0xBA);
// Behind the four large buttons the skin is one flat colour, so that the faces' corners match
// wherever a face sits (the window moves the buttons up when it collapses).
constexpr Colour kButtonGround = MakeColour(0xD5, 0xDF, 0xEB);
constexpr int kButtonGroundTop = 228;
constexpr int kButtonGroundBottom = 303;

Colour Background(int y) {
    return Mix(kBackTop, kBackBottom, static_cast<double>(y) / (kSkinHeight - 1));
}

PixelBuffer DrawSkin() {
    PixelBuffer skin(kSkinWidth, kSkinHeight);
    for (int y = 0; y < kSkinHeight; ++y) {
        HLine(skin, 0, kSkinWidth - 1, y, Background(y));
    }
    // The notebook page the board display shows on: ruled lines, a red margin, punched holes.
    const Box page{5, 4, 221, 84, 4};
    // The shadow is the page box moved 1 right and 2 down, drawn first so the page covers all but
    // its lower right fringe.
    FillBox(skin, {page.left + 1, page.top + 2, page.right + 1, page.bottom + 2, page.radius},
            kShadow);
    for (int y = static_cast<int>(page.top); y <= page.bottom + 2; ++y) {
        for (int x = static_cast<int>(page.left); x <= page.right + 2; ++x) {
            // Soften the shadow into the background.
            if (!page.Contains(x + 0.5, y + 0.5) && skin.pixel(x, y) != Background(y)) {
                skin.setPixel(x, y, Mix(Background(y), skin.pixel(x, y), 0.35));
            }
        }
    }
    FrameBox(skin, page, kEdge,
             [](int, int y) { return (y - 4) % 12 == 11 && y > 18 ? kRule : kPaper; });
    VLine(skin, 32, 5, 83, kMargin);
    VLine(skin, 34, 5, 83, kMargin, 0.5);
    for (int hole = 0; hole < 3; ++hole) {
        // Three holes at y = 18, 44 and 70: a grey ring of radius 4 around a 3-radius disc in the
        // background colour at the hole's centre row.
        const double cy = 18 + hole * 26;
        FillBox(skin, {14, cy - 4, 22, cy + 4, 4}, MakeColour(0xB4, 0xC2, 0xD6));
        FillBox(skin, {15, cy - 3, 21, cy + 3, 3}, Background(static_cast<int>(cy)));
    }

    // The well of the order buttons and the candidate list.
    FrameBox(skin, {5, 85, 221, 180, 3}, kEdge, [](int, int y) { return Background(y); });

    // The statistics card (panes 2 to 4).
    FrameBox(skin, {5, 188, 221, 225, 4}, kEdge, [](int, int) { return kPanel; });
    HLine(skin, 10, 216, 207, kRule);
    VLine(skin, 110, 192, 205, kRule);

    // The ground of the large buttons.
    for (int y = kButtonGroundTop; y < kButtonGroundBottom; ++y) {
        HLine(skin, 0, kSkinWidth - 1, y, kButtonGround);
    }
    // A light line one row above the ground separates it from the card area.
    HLine(skin, 0, kSkinWidth - 1, kButtonGroundTop - 1, kBarLight);

    // The status bar: pane 0 on the left, the elapsed time on the right.
    for (int y = kButtonGroundBottom; y < kSkinHeight; ++y) {
        // The status bar fades from the light to the mid bar colour over its first 6 rows, then
        // stays flat; at y = 306 the mix is 0.5.
        HLine(skin, 0, kSkinWidth - 1, y,
              Mix(kBarLight, kBar,
                  static_cast<double>(y - kButtonGroundBottom) / 6.0 > 1.0
                      ? 1.0
                      : static_cast<double>(y - kButtonGroundBottom) / 6.0));
    }
    // Dark and light lines at the top of the bar and on either side of x = 159 give an engraved
    // edge and the pane divider.
    HLine(skin, 0, kSkinWidth - 1, kButtonGroundBottom, kBarDark);
    HLine(skin, 0, kSkinWidth - 1, kButtonGroundBottom + 1, kBarLight);
    VLine(skin, 159, 307, 324, kBarDark);
    VLine(skin, 160, 307, 324, kBarLight);
    return skin;
}

// ---- the button faces --------------------------------------------------------------------

enum class State { Normal, Hover, Pressed, Disabled };

struct Button {
    const char* caption;
    Colour base;
    ui::FaceIds ids;
};

PixelBuffer DrawFace(TextSetter& text, const Button& button, State state) {
    PixelBuffer face(kFaceWidth, kFaceHeight);
    // Starting from the button ground keeps the corners outside the rounded body the same colour
    // as the skin behind the large buttons.
    face.fill(kButtonGround);
    Colour base = button.base;
    // Hover lightens the base 10 percent, pressed darkens it 22 percent, and disabled replaces it
    // with a fixed grey; top, bottom and rim are then derived from that base.
    if (state == State::Hover) {
        base = Mix(base, kWhite, 0.10);
    } else if (state == State::Pressed) {
        base = Mix(base, 0x000000, 0.22);
    } else if (state == State::Disabled) {
        base = MakeColour(0xB3, 0xBC, 0xC8);
    }
    const Colour top = Mix(base, kWhite, state == State::Pressed ? 0.05 : 0.30);
    const Colour bottom = Mix(base, 0x000000, state == State::Pressed ? 0.02 : 0.16);
    const Colour rim = Mix(base, 0x000000, 0.45);
    // A soft drop shadow below the button, except while it is pushed in.
    if (state != State::Pressed) {
        FillBox(face, {1, 2, 92, 31.5, 7}, Mix(kButtonGround, 0x000000, 0.18));
    }
    // Pressing moves the body, gloss and caption down 1 pixel and removes the shadow, so the
    // button seems to sink into the ground.
    const double lift = state == State::Pressed ? 1 : 0;
    const Box body{1, 0.5 + lift, 92, 30.5 + lift, 7};
    FrameBox(face, body, rim, [&](int, int y) {
        // The vertical gradient is measured from the body's own top and bottom, so t runs 0..1
        // across it; rows outside are clamped.
        const double t = std::clamp((y - body.top) / (body.bottom - body.top), 0.0, 1.0);
        return Mix(top, bottom, t);
    });
    // A bright inner rim says the pointer is over the button.
    if (state == State::Hover) {
        // The inner rim is one pixel inside the body, and its inside is refilled with the same
        // gradient so only the bright ring stays new.
        FrameBox(face, {2, 1.5, 91, 29.5, 6}, Mix(base, kWhite, 0.65), [&](int, int y) {
            const double t = std::clamp((y - body.top) / (body.bottom - body.top), 0.0, 1.0);
            return Mix(top, bottom, t);
        });
    }
    // Gloss on the upper half.
    if (state != State::Disabled) {
        FillBox(face, {3, 2.5 + lift, 90, 14 + lift, 5},
                [&](int, int) { return Mix(top, kWhite, 0.2); });
    }
    const int size = 13;
    const int baseline = text.CentredBaseline(size, 15.5 + lift);
    const int centre = kFaceWidth / 2 + 1;
    if (state == State::Disabled) {
        // Both passes draw at the same x; the second sits 1 pixel above the first, which shows as
        // a 1-pixel edge below the caption: pale for a disabled button, dark behind the white
        // caption otherwise.
        text.Draw(face, button.caption, size, centre, baseline + 1, Mix(base, kWhite, 0.55));
        text.Draw(face, button.caption, size, centre, baseline, Mix(base, 0x000000, 0.4));
    } else {
        text.Draw(face, button.caption, size, centre, baseline + 1, Mix(base, 0x000000, 0.55));
        text.Draw(face, button.caption, size, centre, baseline, kWhite);
    }
    return face;
}

// ---- the pointer and the icons ---------------------------------------------------------------

constexpr Colour kPointerRed = MakeColour(0xE0, 0x22, 0x22);
constexpr Colour kPointerRim = MakeColour(0x8A, 0x0E, 0x0E);

PixelBuffer DrawTriangle(int size) {
    PixelBuffer picture(size, size);
    picture.fill(kWhite);
    const double s = size;
    // The dark triangle is the rim; the red triangle inset inside it and the pale stripe near the
    // top are drawn over it. aa = false avoids partial pixels against the white that stands for
    // transparency.
    FillPolygon(picture, {{{0.5, s * 0.1}, {s - 0.5, s * 0.1}, {s / 2, s - 0.5}}}, kPointerRim,
                false);
    FillPolygon(picture, {{{s * 0.17, s * 0.18}, {s * 0.83, s * 0.18}, {s / 2, s - s * 0.2}}},
                kPointerRed, false);
    // A light stripe along the top edge.
    FillPolygon(
        picture,
        {{{s * 0.25, s * 0.2}, {s * 0.75, s * 0.2}, {s * 0.68, s * 0.3}, {s * 0.32, s * 0.3}}},
        MakeColour(0xF2, 0x70, 0x6A), false);
    return picture;
}

PixelBuffer DrawFolder() {
    PixelBuffer icon(16, 16);
    icon.fill(kWhite);
    const Colour rim = MakeColour(0x9A, 0x6A, 0x10);
    const Colour back = MakeColour(0xE8, 0xB0, 0x3A);
    const Colour front = MakeColour(0xFF, 0xD4, 0x5E);
    // The back with its tab, then the opened front flap leaning forward.
    FillPolygon(icon, {{{1, 3}, {6, 3}, {7.5, 4.5}, {13, 4.5}, {13, 13}, {1, 13}}}, rim, false);
    FillPolygon(icon, {{{2, 4}, {5.6, 4}, {7, 5.5}, {12, 5.5}, {12, 12}, {2, 12}}}, back, false);
    FillPolygon(icon, {{{3.5, 7}, {15.5, 7}, {13, 14}, {1, 14}}}, rim, false);
    FillPolygon(icon, {{{4.3, 8}, {14.2, 8}, {12.3, 13}, {2.3, 13}}}, front, false);
    return icon;
}

PixelBuffer DrawAppIcon(TextSetter& text) {
    PixelBuffer icon(32, 32);
    icon.fill(kWhite);
    const Colour blue = MakeColour(0x2F, 0x6F, 0xD0);
    // Crisp outer edge (white is transparent), shading inside.
    FillPolygon(icon, {{{1, 3}, {3, 1}, {29, 1}, {31, 3}, {31, 29}, {29, 31}, {3, 31}, {1, 29}}},
                Mix(blue, 0x000000, 0.4), false);
    for (int y = 2; y < 30; ++y) {
        for (int x = 2; x < 30; ++x) {
            // The four corner pixels of the inner square are left dark so the diagonal outline
            // corners are not painted over.
            if ((x == 2 || x == 29) && (y == 2 || y == 29)) {
                continue;
            }
            // Each inner row mixes from the blue lightened by 30 percent at the top toward the
            // blue darkened by 10 percent at the bottom.
            icon.setPixel(x, y, Mix(Mix(blue, kWhite, 0.3), Mix(blue, 0x000000, 0.1), y / 31.0));
        }
    }
    // A letter tile and the red pointer above it.
    FillBox(icon, {7, 11, 25, 29, 2}, kPaper);
    // A capital T centred on the tile, in a dark blue at 17 pixels.
    text.Draw(icon, "T", 17, 16, text.CentredBaseline(17, 20.5), MakeColour(0x22, 0x33, 0x55));
    FillPolygon(icon, {{{10, 2.5}, {22, 2.5}, {16, 10}}}, kPointerRim, false);
    FillPolygon(icon, {{{12, 3.5}, {20, 3.5}, {16, 8.5}}}, kPointerRed, false);
    return icon;
}

// Each button lists its caption, base colour and four resource ids; Stop and the two Collapse
// entries are separate face sets drawn the same way.
const std::array<Button, 6> kButtons = {{
    {"Autoplay", MakeColour(0x2E, 0x9A, 0x4C), ui::kAutoPlayStoppedFaces},
    {"Stop", MakeColour(0xCC, 0x3B, 0x33), ui::kAutoPlayRunningFaces},
    {"Play Hint", MakeColour(0x2F, 0x6C, 0xCC), ui::kPlayHintFaces},
    {"Show Hint", MakeColour(0xD2, 0x7A, 0x0C), ui::kShowHintFaces},
    {"Collapse", MakeColour(0x5A, 0x6E, 0x8C), ui::kCollapseExpandedFaces},
    {"Expand", MakeColour(0x5A, 0x6E, 0x8C), ui::kCollapseCollapsedFaces},
}};

}  // namespace

std::map<int, PixelBuffer> DrawProgramArt(std::string* error) {
    TextSetter text;
    std::string why;
    // If the font cannot be opened nothing at all is drawn: the result is an empty map, and error
    // is filled only when a pointer is given.
    if (!text.Open(kCaptionFontFile, &why)) {
        if (error) {
            *error = why;
        }
        return {};
    }
    std::map<int, PixelBuffer> art;
    art[ui::kSkinBitmapId] = DrawSkin();
    for (const Button& button : kButtons) {
        // The four state faces of each button go under the ids from its FaceIds, one per state.
        art[button.ids.normal] = DrawFace(text, button, State::Normal);
        art[button.ids.hover] = DrawFace(text, button, State::Hover);
        art[button.ids.pressed] = DrawFace(text, button, State::Pressed);
        art[button.ids.disabled] = DrawFace(text, button, State::Disabled);
    }
    art[ui::kPointerBitmapId] = DrawTriangle(23);
    art[ui::kPointerIconId] = DrawTriangle(16);
    art[ui::kFolderIconId] = DrawFolder();
    art[ui::kAppIconId] = DrawAppIcon(text);
    // Editor strips are added last, into the same map.
    DrawEditorStrips(art);
    return art;
}

bool WriteProgramArt(const std::string& root, std::string* error) {
    const std::map<int, PixelBuffer> art = DrawProgramArt(error);
    // An empty map means the font failed, and DrawProgramArt has already put the reason into
    // error.
    if (art.empty()) {
        return false;
    }
    const std::filesystem::path folder = std::filesystem::path(root) / "res" / "bitmaps";
    std::error_code ec;
    // Directory creation errors are collected in ec and not acted on; a missing folder surfaces as
    // a failed WriteBmpFile.
    std::filesystem::create_directories(folder, ec);
    // Pictures are written in ascending id order, and the first failed write stops the loop and
    // returns false.
    for (const auto& [id, picture] : art) {
        if (!WriteBmpFile((folder / (std::to_string(id) + ".bmp")).string(), picture, error)) {
            return false;
        }
    }
    return true;
}

std::vector<std::string> ProgramArtFiles() {
    std::vector<std::string> files;
    std::string error;
    // Everything is drawn only to learn the ids; if the font fails, the list is empty and the
    // error is dropped.
    for (const auto& entry : DrawProgramArt(&error)) {
        files.push_back("res/bitmaps/" + std::to_string(entry.first) + ".bmp");
    }
    // The sort is by string, so "res/bitmaps/10.bmp" comes before "res/bitmaps/9.bmp".
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace tresmic::art
