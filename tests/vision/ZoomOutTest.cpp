// Templates brought down to a page zoom below 100 %, and the search for them in a window's
// picture drawn at that zoom.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "../support/ScaledPicture.h"
#include "vision/DisplayScale.h"
#include "vision/GlyphTable.h"
#include "vision/Resources.h"
#include "vision/ZoomOut.h"

namespace tresmic::testing {
namespace {

TEST(ZoomOutTest, EachWindowPixelShowsTheSourceUnderItsCentre) {
    struct Case {
        int extent;
        double factor;
        double phase;
        std::vector<int> sources;
    };
    const Case cases[] = {
        {10, 0.8, 0.0, {0, 1, 3, 4, 5, 6, 8, 9}},  // every fifth dropped
        {10, 0.8, 0.4, {0, 1, 2, 3, 5, 6, 7, 8}},
        {8, 0.75, 0.0, {0, 2, 3, 4, 6, 7}},
        {6, 2.0 / 3.0, 0.0, {0, 2, 3, 5}},          // every other one of three dropped
        {6, 2.0 / 3.0, -0.4, {1, 2, 4, 5}},         // the edge left of pixel 0: column 0 unseen
        {10, 0.9, 0.45, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ZoomOutSources(c.extent, c.factor, c.phase), c.sources)
            << c.factor << " at " << c.phase;
    }
}

TEST(ZoomOutTest, PhasesCoverEveryWayThePixelsFallOnce) {
    for (double factor : ZoomOutFactors()) {
        const int q = ZoomOutPhaseCount(factor);
        ASSERT_GT(q, 0) << factor;
        // Every phase gives another pattern over a stretch of q game pixels' worth, and a phase
        // between two of them gives one of theirs.
        std::vector<std::vector<int>> seen;
        for (int i = 0; i < q; ++i) {
            const double phase = ZoomOutPhase(factor, i);
            EXPECT_GT(phase, -0.5);
            EXPECT_LE(phase, 0.5);
            const auto sources = ZoomOutSources(4 * q, factor, phase);
            EXPECT_EQ(std::count(seen.begin(), seen.end(), sources), 0) << factor << " way " << i;
            seen.push_back(sources);
        }
        // Steps that never land on a phase where the pattern changes.
        for (double phase = -0.4937; phase <= 0.5; phase += 0.0137) {
            EXPECT_EQ(std::count(seen.begin(), seen.end(), ZoomOutSources(4 * q, factor, phase)), 1)
                << factor << " at " << phase;
        }
    }
    EXPECT_EQ(ZoomOutPhaseCount(0.5), 0);
    EXPECT_EQ(ZoomOutPhaseCount(1.5), 0);
}

// A picture of blocks drawn at each zoom at several offsets: a piece cut from it at 1x is found
// where the piece's edge lies: the phase found draws the piece exactly as the window shows it,
// and lies within the window pixel of the true one (a small piece looks the same over a run of
// phases). The offsets keep the edges off the phases where a pixel
// centre falls exactly on a block edge, which the test picture fills at random.
TEST(ZoomOutTest, PieceOfAZoomedPictureIsFoundAtItsEdge) {
    const PixelBuffer native = Blocks(220, 160, 5);
    std::vector<int> columns(15);
    std::vector<int> rows(15);
    for (int i = 0; i < 15; ++i) {
        columns[static_cast<size_t>(i)] = 131 + i;
        rows[static_cast<size_t>(i)] = 57 + i;
    }
    const PixelBuffer piece = GatherPixels(native, columns, rows);  // 15 x 15 at (131, 57)
    for (double factor : ZoomOutFactors()) {
        for (const auto& [ox, oy] : {std::pair{0.07, 0.19}, {0.33, 0.44}, {0.61, 0.71}, {0.88, 0.96}}) {
            const ScaledPicture drawn = ScaleUpPixelated(native, factor, ox, oy);
            const auto found = FindZoomedOut(drawn.image, piece, factor);
            ASSERT_TRUE(found.has_value()) << factor << " at " << ox;
            EXPECT_NEAR(found->edgeX, ox + 131 * factor, 0.5) << factor << " at " << ox;
            EXPECT_NEAR(found->edgeY, oy + 57 * factor, 0.5) << factor << " at " << oy;
            const PixelBuffer small = ZoomOutPicture(piece, factor, found->edgeX - found->pixel.x,
                                                     found->edgeY - found->pixel.y);
            std::vector<int> xs(static_cast<size_t>(small.width()));
            std::vector<int> ys(static_cast<size_t>(small.height()));
            for (size_t i = 0; i < xs.size(); ++i) {
                xs[i] = found->pixel.x + static_cast<int>(i);
            }
            for (size_t j = 0; j < ys.size(); ++j) {
                ys[j] = found->pixel.y + static_cast<int>(j);
            }
            EXPECT_TRUE(GatherPixels(drawn.image, xs, ys) == small) << factor << " at " << ox;
        }
    }
    // At 1x the piece is not there drawn smaller.
    EXPECT_FALSE(FindZoomedOut(native, piece, 0.8).has_value());
    EXPECT_FALSE(FindZoomedOut(native, piece, 1.5).has_value());
}

std::vector<PixelBuffer> Tiles() {
    std::vector<PixelBuffer> tiles;
    for (char c = 'a'; c <= 'z'; ++c) {
        tiles.push_back(LoadResourceBitmap(c == 'y' ? 204 : c == 'z' ? 203 : 179 + (c - 'a')));
    }
    return tiles;
}

std::vector<PixelBuffer> Glyphs(int font, const std::string& characters) {
    std::vector<PixelBuffer> glyphs;
    for (char c : characters) {
        glyphs.push_back(RenderGlyph(font, c));
    }
    return glyphs;
}

// Four rows alike: a single row may fall between two window rows' centres and vanish.
PixelBuffer Row(const std::string& ink) {
    PixelBuffer row(static_cast<int>(ink.size()), 4);
    for (int y = 0; y < 4; ++y) {
        for (size_t i = 0; i < ink.size(); ++i) {
            row.setPixel(static_cast<int>(i), y, ink[i] == '#' ? 0x000000 : 0xFFFFFF);
        }
    }
    return row;
}

TEST(ZoomOutTest, PicturesDrawnAlikeAtSomePhaseAreNotKeptApart) {
    struct Case {
        std::vector<std::string> rows;
        double factor;
        bool apart;
    };
    const Case cases[] = {
        // One column of ink is dropped at some phase: then it looks blank.
        {{"..#...", "......"}, 2.0 / 3.0, false},
        {{"..#...", "......"}, 0.9, false},
        // Two columns of ink are never both dropped at these zooms.
        {{"..##..", "......"}, 2.0 / 3.0, true},
        {{"..##..", "......"}, 0.8, true},
        {{"###...", "...###"}, 0.75, true},
        // Any one pair drawn alike is enough.
        {{"###...", "...###", ".#....", "......"}, 2.0 / 3.0, false},
    };
    for (const Case& c : cases) {
        std::vector<PixelBuffer> pictures;
        for (const std::string& r : c.rows) {
            pictures.push_back(Row(r));
        }
        EXPECT_EQ(ZoomOutKeepsApart(pictures, c.factor), c.apart)
            << c.rows[0] << " / " << c.rows[1] << " at " << c.factor;
    }
    EXPECT_FALSE(ZoomOutKeepsApart({Row("##"), Row("#.")}, 1.5));  // no zoom-out factor
}

// The reader's letter pictures (the word tiles, the letter and digit glyphs) stay apart at every
// zoom tried: none is drawn like another at any phase.
TEST(ZoomOutTest, TheGamesLetterPicturesStayApartAtEveryZoom) {
    const std::vector<PixelBuffer> tiles = Tiles();
    for (const PixelBuffer& p : tiles) {
        ASSERT_FALSE(p.empty());
    }
    const std::vector<PixelBuffer> letters = Glyphs(LetterFont, "abcdefghijklmnopqrstuvwxyz");
    const std::vector<PixelBuffer> digits = Glyphs(DigitFont, "0123456789");
    for (double factor : ZoomOutFactors()) {
        EXPECT_TRUE(ZoomOutKeepsApart(tiles, factor)) << factor;
        EXPECT_TRUE(ZoomOutKeepsApart(letters, factor)) << factor;
        EXPECT_TRUE(ZoomOutKeepsApart(digits, factor)) << factor;
    }
}

}  // namespace
}  // namespace tresmic::testing
