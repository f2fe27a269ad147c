#pragma once
// Where everything of the practice game stands on its canvas. The page reads the same numbers
// from the generated practice/layout.js, so that the game and the cut templates cannot drift.
//
// Reader geometry (board origin O, start marker P) is fixed by the program's screen reader; the
// constants below are chosen so that every search, colour count and text read lands on the
// right pixels.
#include <string>
#include <vector>

namespace tresmic::practice {

struct Pos {
    int x = 0;
    int y = 0;
};

// A sprite placement: top-left corner and size, canvas coordinates.
struct Box {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    int right() const { return x + w - 1; }
    int bottom() const { return y + h - 1; }
};

inline constexpr int kCanvasWidth = 760;
inline constexpr int kCanvasHeight = 480;

// The reader's origin on the board screens (board marker centre minus (273, -226)).
inline constexpr Pos kBoardOrigin{450, 330};
// The reader's origin on the start screen: the centre of the start button's edge marker.
inline constexpr Pos kStartMarker{40, 300};
// The centre of the yellow game-over button's edge marker.
inline constexpr Pos kNextMarker{440, 340};

// Yellow buttons: the edge strip is 25 rows high on the start button, 23 on the next-game one.
inline constexpr int kYellowButtonWidth = 160;
inline constexpr Box kStartButton{kStartMarker.x - 5, kStartMarker.y - 31, kYellowButtonWidth, 47};
inline constexpr Box kNextButton{kNextMarker.x - 5, kNextMarker.y - 30, kYellowButtonWidth, 46};

// Green OK buttons, each exactly the rectangle the reader clicks in.
inline constexpr Box kDialog1Ok{kBoardOrigin.x + 43, kBoardOrigin.y - 49, 58, 29};
inline constexpr Box kDialog2Ok{kBoardOrigin.x + 53, kBoardOrigin.y - 34, 40, 26};
inline constexpr Box kOverOk[3] = {
    {kBoardOrigin.x + 45, kBoardOrigin.y - 8, 55, 34},
    {kBoardOrigin.x + 46, kBoardOrigin.y + 19, 55, 37},
    {kBoardOrigin.x + 43, kBoardOrigin.y + 4, 63, 42},
};
// Rows of the OK caption inside each button, from the button's top.
inline constexpr int kDialog1CaptionTop = 7;
inline constexpr int kDialog2CaptionTop = 6;
inline constexpr int kOverCaptionTop[3] = {10, 11, 10};

// Where the result number is read for each game-over place (0-2 green, 3 yellow), inclusive.
struct Area {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};
inline constexpr Area kResultArea[4] = {
    {kBoardOrigin.x + 45, kBoardOrigin.y - 51, kBoardOrigin.x + 100, kBoardOrigin.y - 26},
    {kBoardOrigin.x + 46, kBoardOrigin.y - 22, kBoardOrigin.x + 101, kBoardOrigin.y + 3},
    {kBoardOrigin.x + 47, kBoardOrigin.y - 35, kBoardOrigin.x + 102, kBoardOrigin.y - 10},
    {kNextMarker.x + 64, kNextMarker.y - 58, kNextMarker.x + 119, kNextMarker.y - 33},
};
// The digits stand this many rows below the top of the result area.
inline constexpr int kResultDigitsTop = 8;

inline constexpr Box kDialog1Box{380, 160, 240, 166};
inline constexpr Box kDialog2Box{380, 175, 240, 166};
inline constexpr Box kOverPanel{425, 235, 190, 160};

// Word tiles: 26 x 26 sprites, the 0xFAFAFA square 24 x 24 inside a one-pixel outline.
inline constexpr int kTileSize = 26;
inline constexpr int kTileWhiteSize = 24;
inline constexpr int kRowTilePitch = 28;     // each tile 28 px right of the one before
inline constexpr int kRowTileRise = 2;       // and 2 px higher
inline constexpr int kColumnTilePitch = 25;  // column tiles 25 px below the one above
inline constexpr int kColumnTileDrift = 2;   // and 2 px right
inline constexpr int kRowPitch = 48;         // highest tile of one row to that of the next
inline constexpr int kWordsTop = 70;         // highest white pixel of the first row of four
inline constexpr int kWordsCentreX = kBoardOrigin.x + 41;  // middle of the reader's word area
inline constexpr int kWordJitter = 24;                     // rows move up to this far left or right
inline constexpr int kColumnTop = 76;                      // first white pixel of a six-tile column
inline constexpr int kColumnTopStep = 12;  // shorter columns start this much lower per tile

// Letter buttons: 25 x 29 cells, A's centre at the reader's letter grid origin.
inline constexpr Pos kLetterA{kBoardOrigin.x - 68, kBoardOrigin.y + 56};
inline constexpr int kCellWidth = 25;
inline constexpr int kCellHeight = 29;
inline constexpr int kGlyphTop = 4;  // glyph's first ink row inside its cell

inline constexpr Box kHangman{60, 80, 220, 270};
inline constexpr int kHangmanStages = 7;  // 0 to 6 wrong letters

inline constexpr int kMaxWrong = 6;
inline constexpr int kMaxWords = 4;
inline constexpr int kMinWordLength = 3;
inline constexpr int kMaxWordLength = 6;

// Top-left of the letter cell of letter index 0 (a) to 25 (z).
Box LetterCell(int index);

// Tile sprite boxes of one puzzle: for each word the boxes of its tiles, left to right (rows)
// or top to bottom (column). Row i of m is moved sideways by WordJitter.
std::vector<std::vector<Box>> TileBoxes(const std::vector<std::string>& words, bool column);

// The sideways shift of row `row` showing `word`: a hash, so the page and the tools agree.
int WordJitter(const std::string& word, int row);

// Tokens won: 0 for a loss.
int TokensWon(const std::vector<std::string>& words, int wrong, bool won);

}  // namespace tresmic::practice
