// How the board reader lays out the word board: one column or rows of tiles, and how many
// tiles a row holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreenFixture.h"

namespace tresmic::testing {
namespace {

constexpr Colour kTile = 0xFAFAFA;
constexpr Point kBoardMarkerAt{700, 330};
constexpr Point kOrigin{kBoardMarkerAt.x - 273, kBoardMarkerAt.y + 226};
constexpr Point kWordTop{kOrigin.x - 100, kOrigin.y - 250};  // inside the word area

class WordLayoutTest : public ScreenTest {
  protected:
    // A board whose word area holds only the given tile-coloured pixels.
    std::vector<std::string> ReadWords(const std::vector<Point>& tile_pixels) {
        PixelBuffer page = Page(1000, 800);
        PaintBoardMarker(page, kBoardMarkerAt);
        for (Point p : tile_pixels) {
            page.setPixel(p.x, p.y, kTile);
        }
        AddBrowser(std::move(page));
        EXPECT_TRUE(LocateWithin(6));
        EXPECT_EQ(screen.origin(), kOrigin);
        screen.ReadBoard();
        return screen.LastRead().WordPatterns;
    }
};

TEST_F(WordLayoutTest, ATileSpanOfElevenToFiftyFourPixelsIsOneColumn) {
    struct Case {
        int span;
        std::vector<std::string> words;
    };
    // Two pixels 40 rows apart: a column reads two tiles, rows read two empty rows.
    const Case cases[] = {{10, {"", ""}}, {11, {".."}}, {54, {".."}}, {55, {"", ""}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.span);
        desktop.CloseWindow(screen.GameWindow());
        EXPECT_EQ(ReadWords({kWordTop, {kWordTop.x + c.span, kWordTop.y + 40}}), c.words);
    }
}

TEST_F(WordLayoutTest, ARowHoldsATileFor28PixelsOfItsWidth) {
    EXPECT_EQ(ReadWords({kWordTop, {kWordTop.x + 135, kWordTop.y}}),
              (std::vector<std::string>{"....."}));
    desktop.CloseWindow(screen.GameWindow());
    EXPECT_EQ(ReadWords({kWordTop, {kWordTop.x + 130, kWordTop.y}}),
              (std::vector<std::string>{"...."}));
}

TEST_F(WordLayoutTest, NoTilesMeansNoWords) {
    EXPECT_TRUE(ReadWords({}).empty());
}

TEST_F(ScreenTest, AnEdgeMarkerLocationEmptiesLettersAndWords) {
    PixelBuffer page = Page(800, 600);
    PaintEdgeMarker(page, {300, 200});
    AddBrowser(std::move(page));
    ASSERT_TRUE(LocateWithin(6));
    // The marker itself also passes for the game-over button's fallback.
    EXPECT_EQ(screen.ReadBoard().BoardState, "...X..");
    EXPECT_TRUE(screen.LastRead().AvailableLetters.empty());
    EXPECT_TRUE(screen.LastRead().WordPatterns.empty());
}

TEST_F(ScreenTest, BeforeAnyWindowTheBoardIsBlank) {
    const BoardValues board = screen.ReadBoard();
    EXPECT_EQ(board.BoardState, BaseBoardState);
    EXPECT_EQ(board.ResultNumber, 0);
    EXPECT_EQ(screen.ReadTileLetter({0, 0, 16, 10}), '.');
}

}  // namespace
}  // namespace tresmic::testing
