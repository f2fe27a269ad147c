// The practice game read as the program's screen reader reads it: every template where the
// reader looks for it, every flag, letter, tile and number read back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PracticeLayout.h"
#include "PracticeScreen.h"
#include "ReaderSteps.h"
#include "vision/Capture.h"
#include "vision/ColourSearch.h"
#include "vision/TemplateSearch.h"

namespace tresmic::practice::testing {
namespace {

struct WindowSize {
    int width;
    int height;
};
// Browser window sizes the game is read at; the start button stands in the left third of all.
constexpr WindowSize kWindowSizes[] = {{800, 600}, {1024, 768}, {1280, 1024}, {1920, 1080}};

// A function-local static: the sprites are drawn once, on first use, and shared by every test in
// the file.
const PracticeSprites& Sprites() {
    static const PracticeSprites sprites = DrawSprites();
    return sprites;
}

// Composes the screen for state and shows it in a window of the given size, 1024 x 768 unless told
// otherwise.
void Show(const ScreenState& state, WindowSize size = {1024, 768}) {
    ShowInWindow(ComposeScreen(Sprites(), state), size.width, size.height);
}

// Converts a canvas point to window coordinates by adding the canvas's offset, which
// CanvasInWindow derives from the window width alone.
Point InWindow(Pos canvas_point, WindowSize size) {
    const Pos c = CanvasInWindow(size.width);
    return {c.x + canvas_point.x, c.y + canvas_point.y};
}

// The letters still offered after guessed, in alphabetical order; "aeiouz" leaves 20 letters
// beginning "bcdfgh", an empty string leaves all 26, and repeated guesses change nothing.
std::string Offered(const std::string& guessed) {
    std::string out;
    for (char c = 'a'; c <= 'z'; ++c) {
        if (guessed.find(c) == std::string::npos) {
            out += c;
        }
    }
    return out;
}

// Every region of the uncached search that finds the game finds it at the same origin and in
// the same way, so the location does not depend on which region is searched first.
void ExpectSameLocationInEveryRegion(WindowSize size, Point origin, bool board_layout) {
    int found = 0;
    for (const Rect& r : SearchRegions(size.width, size.height)) {
        // Searches only region r; a region that misses the game is skipped rather than failed.
        const Location at = LocateInRegion(r, size.width);
        if (at.found) {
            ++found;
            EXPECT_EQ(at.origin, origin) << "region " << r.left << "," << r.top;
            EXPECT_EQ(at.board_layout, board_layout) << "region " << r.left << "," << r.top;
        }
    }
    // At least one region must find the game, or the loop above would have checked nothing.
    EXPECT_GT(found, 0);
}

// Shows state and locates it by the board marker, at the same origin from every region.
Location ShowAndLocateBoard(const ScreenState& state, WindowSize size) {
    Show(state, size);
    // Searches the whole window first; the per-region check runs only when that succeeded, and
    // callers ASSERT on found themselves.
    const Location at = Locate(size.width, size.height);
    EXPECT_TRUE(at.board_layout);
    if (at.found) {
        ExpectSameLocationInEveryRegion(size, at.origin, true);
    }
    return at;
}

TEST(PracticeReadability, StartScreenIsFoundByItsEdgeMarkerInTheLeftThird) {
    for (const WindowSize size : kWindowSizes) {
        for (bool hover : {false, true}) {
            SCOPED_TRACE(std::to_string(size.width) + (hover ? " hover" : ""));
            // The start screen at every window size, with the pointer away and over the button.
            Show(MakeState(Screen::Start, {}, "", OverPlace::First, WordLayout::Rows,
                           hover ? Pointer::OnButton : Pointer::Away),
                 size);
            const Location at = Locate(size.width, size.height);
            ASSERT_TRUE(at.found);
            EXPECT_FALSE(at.board_layout);
            // The start screen is located by its edge marker, so the origin is that marker's point
            // in the window.
            EXPECT_EQ(at.origin, InWindow(kStartMarker, size));
            EXPECT_TRUE(at.marker_in_left_third);
            ExpectSameLocationInEveryRegion(size, at.origin, false);

            const BoardRead read = ReadBoardAt(at);
            // The start flag, and the game-over test's edge-marker fallback on the same button.
            EXPECT_EQ(read.state, "X..X..");
            EXPECT_EQ(read.result_text.find_first_of("0123456789"), std::string::npos)
                << read.result_text;
            // No digit appears in the result text, and the number read is 0.
            EXPECT_EQ(read.result, 0);
        }
    }
}

TEST(PracticeReadability, DialogsShowTheirOkButtonOverTheBoard) {
    const struct {
        Screen screen;
        const char* state;
    } cases[] = {{Screen::Dialog1, ".X...."}, {Screen::Dialog2, "..X..."}};
    for (const auto& c : cases) {
        for (bool hover : {false, true}) {
            SCOPED_TRACE(std::string(c.state) + (hover ? " hover" : ""));
            const WindowSize size{1024, 768};
            // Dialogs are located by the board marker, since their box sits over the board.
            const Location at = ShowAndLocateBoard(
                MakeState(c.screen, {"fox", "jumps"}, "", OverPlace::First, WordLayout::Rows,
                          hover ? Pointer::OnButton : Pointer::Away),
                size);
            ASSERT_TRUE(at.found);
            EXPECT_EQ(at.origin, InWindow(kBoardOrigin, size));
            EXPECT_EQ(ReadBoardAt(at).state, c.state);
        }
    }
}

// A word's pattern keeps each guessed letter in place and '.' for the rest, so "quartz" after
// "aeiouz" reads ".ua..z"; guessed letters absent from every word leave no trace in a pattern.
TEST(PracticeReadability, BoardReadsBackItsLettersAndWordPatterns) {
    const struct {
        std::vector<std::string> words;
        WordLayout layout;
        std::string guessed;
        std::vector<std::string> patterns;
    } cases[] = {
        {{"cat"}, WordLayout::Rows, "", {"..."}},
        {{"cat"}, WordLayout::Rows, "t", {"..t"}},
        {{"quartz", "jumps", "fox", "lazy"},
         WordLayout::Rows,
         "aeiouz",
         {".ua..z", ".u...", ".o.", ".az."}},
        {{"sphinx", "of"}, WordLayout::Rows, "qwertyuiopasdfghjklzxcvbnm", {"sphinx", "of"}},
        {{"black"}, WordLayout::Column, "ck", {"...ck"}},
        {{"wizard"}, WordLayout::Column, "", {"......"}},
        {{"yak"}, WordLayout::Column, "yzk", {"y.k"}},
    };
    for (const auto& c : cases) {
        for (const WindowSize size : kWindowSizes) {
            SCOPED_TRACE(c.words[0] + " " + std::to_string(size.width));
            const Location at = ShowAndLocateBoard(
                MakeState(Screen::Board, c.words, c.guessed, OverPlace::First, c.layout), size);
            ASSERT_TRUE(at.found);
            const BoardRead read = ReadBoardAt(at);
            EXPECT_EQ(read.state, "......");
            EXPECT_EQ(read.letters, Offered(c.guessed));
            EXPECT_EQ(read.words, c.patterns);
        }
    }
}

// Every tile of every length, in rows and in a column, reads as its own letter: its piece is in
// its letter's template and in none before it.
TEST(PracticeReadability, EveryTileReadsAsItsLetterAtEveryLengthAndPlace) {
    const std::string all = "abcdefghijklmnopqrstuvwxyz";
    for (int n = kMinWordLength; n <= kMaxWordLength; ++n) {
        // Takes the alphabet kMaxWords letters at a time, one word per letter; the last batch is
        // shorter when 26 is not a multiple of kMaxWords.
        for (size_t first = 0; first < all.size(); first += kMaxWords) {
            std::vector<std::string> words;
            for (size_t i = first; i < std::min(all.size(), first + kMaxWords); ++i) {
                // Each letter at every place of the word, beside other letters.
                std::string w;
                for (int k = 0; k < n; ++k) {
                    // Even places carry the word's own letter and odd places a neighbour at i + 7
                    // + k mod 26; for 'a' at length 3 that gives 'a', all[8] = 'i', 'a', so "aia".
                    w += k % 2 == 0 ? all[i] : all[(i + 7 + static_cast<size_t>(k)) % 26];
                }
                words.push_back(w);
            }
            // Every letter is guessed, so every tile shows its letter and the pattern read back
            // must equal the word itself.
            Show(MakeState(Screen::Board, words, all));
            const BoardRead read = ReadBoardAt(Locate(1024, 768));
            EXPECT_EQ(read.words, words);
        }
        for (char c : all) {
            // The column test uses one word of n copies of c, with the column flag set on the
            // state directly.
            ScreenState s = MakeState(Screen::Board, {std::string(static_cast<size_t>(n), c)}, all);
            s.column = true;
            Show(s);
            const BoardRead read = ReadBoardAt(Locate(1024, 768));
            EXPECT_EQ(read.words, s.words);
        }
    }
}

// Every tile puts a kTileWhiteSize square of tile white in the word area and nothing else there
// has that colour, so the count is exact: 6 + 2 + 5 = 13 tiles in rows, 6 for "bridge" in a
// column.
TEST(PracticeReadability, OnlyTilesAreTileWhiteInTheWordArea) {
    for (bool column : {false, true}) {
        ScreenState s = MakeState(Screen::Board, {"bridge", "of", "sighs"});
        s.column = column;
        if (column) {
            s.words = {"bridge"};
        }
        Show(s);
        const Point o = InWindow(kBoardOrigin, {1024, 768});
        int tiles = 0;
        for (const auto& w : s.words) {
            tiles += static_cast<int>(w.size());
        }
        // The area is fixed relative to the board origin, from 117 left of it to 199 right and
        // from 277 above it to 3 above.
        EXPECT_EQ(CountColourInArea(ShownSnapshot(), kTileColour,
                                    {o.x - 117, o.y - 277, o.x + 199, o.y - 3}, 0),
                  tiles * kTileWhiteSize * kTileWhiteSize);
    }
}

TEST(PracticeReadability, GameOverButtonAndResultAtEachPlace) {
    // The game-over button's rectangle relative to the board origin, one per place.
    const Rect expected[3] = {{45, -8, 99, 25}, {46, 19, 100, 55}, {43, 4, 105, 45}};
    const std::vector<std::string> words = {"jinx", "quay"};
    for (int place = 0; place < 3; ++place) {
        for (bool hover : {false, true}) {
            // Both words fully guessed, both guessed plus letters in neither word, and only
            // letters in neither word.
            for (const std::string guessed : {"jinxquay", "jinxquaybcdef", "bcdfgh"}) {
                SCOPED_TRACE(std::to_string(place) + " " + guessed + (hover ? " hover" : ""));
                const ScreenState s =
                    MakeState(Screen::Over, words, guessed, static_cast<OverPlace>(place),
                              WordLayout::Rows, hover ? Pointer::OnButton : Pointer::Away);
                const WindowSize size{1280, 1024};
                const Location at = ShowAndLocateBoard(s, size);
                ASSERT_TRUE(at.found);
                const BoardRead read = ReadBoardAt(at);
                EXPECT_EQ(read.state, "...X..");
                const Point o = at.origin;
                const Rect& e = expected[place];
                EXPECT_EQ(read.over_rect,
                          (Rect{o.x + e.left, o.y + e.top, o.x + e.right, o.y + e.bottom}));
                // The number read must equal the tokens computed from the same state's wrong count
                // and solved flag.
                EXPECT_EQ(read.result, TokensWon(words, WrongCount(s), PuzzleSolved(s)));
            }
        }
    }
}

TEST(PracticeReadability, YellowGameOverButtonIsFoundOutsideTheLeftThird) {
    const std::vector<std::string> words = {"vex", "glyph"};
    for (const WindowSize size : kWindowSizes) {
        for (bool hover : {false, true}) {
            for (const std::string guessed : {"vexglyph", "vexbcd"}) {
                SCOPED_TRACE(std::to_string(size.width) + " " + guessed + (hover ? " hover" : ""));
                const ScreenState s =
                    MakeState(Screen::Over, words, guessed, OverPlace::Yellow, WordLayout::Rows,
                              hover ? Pointer::OnButton : Pointer::Away);
                Show(s, size);
                const int tokens = TokensWon(words, WrongCount(s), PuzzleSolved(s));
                const Point marker = InWindow(kNextMarker, size);
                // Found by its own edge marker or, from the board marker, by the game-over
                // test's fallback: the same button rectangle and number either way.
                int found = 0;
                // Every region is tried, since the yellow button can be reached from either
                // marker.
                for (const Rect& r : SearchRegions(size.width, size.height)) {
                    const Location at = LocateInRegion(r, size.width);
                    if (!at.found) {
                        continue;
                    }
                    ++found;
                    EXPECT_FALSE(at.marker_in_left_third);
                    if (!at.board_layout) {
                        // Only a location by the next marker has that marker as origin; one by the
                        // board marker has the board's.
                        EXPECT_EQ(at.origin, marker);
                    }
                    const BoardRead read = ReadBoardAt(at);
                    EXPECT_EQ(read.state, "...X..");
                    // The same rectangle relative to the next marker, whichever marker located the
                    // game.
                    EXPECT_EQ(read.over_rect,
                              (Rect{marker.x + 30, marker.y - 12, marker.x + 152, marker.y + 15}));
                    EXPECT_EQ(read.result, tokens);
                }
                EXPECT_GT(found, 0);
            }
        }
    }
}

// Clicks land at random points of the rectangles the reader gives; the page's buttons cover them.
TEST(PracticeReadability, ButtonsCoverTheRectanglesTheProgramClicksIn) {
    // True when box b contains the rectangle from (l, t) to (r, btm), edges included.
    auto covers = [](const Box& b, int l, int t, int r, int btm) {
        return b.x <= l && b.y <= t && b.right() >= r && b.bottom() >= btm;
    };
    const Pos p = kStartMarker;
    // The start button must cover two rectangles relative to the start marker, the second the same
    // offsets used for the next button.
    EXPECT_TRUE(covers(kStartButton, p.x + 45, p.y - 28, p.x + 101, p.y - 2));
    EXPECT_TRUE(covers(kStartButton, p.x + 30, p.y - 12, p.x + 152, p.y + 15));
    const Pos n = kNextMarker;
    EXPECT_TRUE(covers(kNextButton, n.x + 30, n.y - 12, n.x + 152, n.y + 15));
    const Pos o = kBoardOrigin;
    EXPECT_TRUE(covers(kDialog1Ok, o.x + 43, o.y - 49, o.x + 100, o.y - 21));
    EXPECT_TRUE(covers(kDialog2Ok, o.x + 53, o.y - 34, o.x + 92, o.y - 9));
    EXPECT_TRUE(covers(kOverOk[0], o.x + 45, o.y - 8, o.x + 99, o.y + 25));
    EXPECT_TRUE(covers(kOverOk[1], o.x + 46, o.y + 19, o.x + 100, o.y + 55));
    EXPECT_TRUE(covers(kOverOk[2], o.x + 43, o.y + 4, o.x + 105, o.y + 45));
    // Letter cells: 25 x 29, A's centre at the letter grid origin, rows of 13.
    EXPECT_EQ(LetterCell(0).x, o.x - 68 - 12);
    // The centre is 56 below the origin, and half of the 29-pixel height, rounded down, is 14.
    EXPECT_EQ(LetterCell(0).y, o.y + 56 - 14);
    EXPECT_EQ(LetterCell(13).y - LetterCell(0).y, 29);
    // Twelve cells of 25 pixels: the thirteenth letter starts 300 pixels right of A.
    EXPECT_EQ(LetterCell(12).x - LetterCell(0).x, 12 * 25);
}

}  // namespace
}  // namespace tresmic::practice::testing
