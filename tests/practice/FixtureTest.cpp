// The screens Chromium shows (captured by tools/capture-fixtures) are pixel for pixel the
// screens tools/art composes, and the reader's steps read them as intended.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PracticeScreen.h"
#include "ReaderSteps.h"
#include "codec/PngCodec.h"
#include "vision/Capture.h"
#include "vision/TemplateSearch.h"

namespace tresmic::practice::testing {
namespace {

// One captured browser screenshot and what the reader's steps should read from it; words holds '.'
// for each unguessed letter, and result is the number read from a game-over screen.
struct Fixture {
    const char* file;
    ScreenState state;  // what the capture's URL asks for
    const char* board_state;
    std::string letters;
    std::vector<std::string> words;
    int result;
};

// All 26 letters, what the letter area offers when nothing has been guessed, as on the dialog
// fixtures.
const std::string kAll = "abcdefghijklmnopqrstuvwxyz";

TEST(PracticeFixtures, BrowserShowsTheComposedScreensAndTheyReadBack) {
    const Fixture fixtures[] = {
        {"start", MakeState(Screen::Start, {}, ""), "X..X..", "", {}, 0},
        {"start-hover",
         MakeState(Screen::Start, {}, "", OverPlace::First, WordLayout::Rows, Pointer::OnButton),
         "X..X..",
         "",
         {},
         0},
        {"dialog1",
         MakeState(Screen::Dialog1, {"fox", "jumps"}, ""),
         ".X....",
         kAll,
         {"...", "....."},
         0},
        {"dialog2",
         MakeState(Screen::Dialog2, {"fox", "jumps"}, ""),
         "..X...",
         kAll,
         {"...", "....."},
         0},
        {"board-rows",
         MakeState(Screen::Board, {"quartz", "jumps", "fox", "lazy"}, "aeiouzt"),
         "......",
         "bcdfghjklmnpqrsvwxy",
         {".ua.tz", ".u...", ".o.", ".az."},
         0},
        {"board-column",
         MakeState(Screen::Board, {"sphinx"}, "sxe", OverPlace::First, WordLayout::Column),
         "......",
         "abcdfghijklmnopqrtuvwyz",
         {"s....x"},
         0},
        {"over-0",
         MakeState(Screen::Over, {"jinx", "quay"}, "jinxbquay", OverPlace::First),
         "...X..",
         "",
         {},
         51},
        {"over-1",
         MakeState(Screen::Over, {"jinx", "quay"}, "jinxbquay", OverPlace::Second),
         "...X..",
         "",
         {},
         51},
        {"over-2",
         MakeState(Screen::Over, {"vex", "glyph"}, "bcdfkm", OverPlace::Third),
         "...X..",
         "",
         {},
         0},
        {"over-yellow",
         MakeState(Screen::Over, {"vex", "glyph"}, "vexglyphz", OverPlace::Yellow),
         "...X..",
         "",
         {},
         51},
    };
    // Drawn once and shared by every fixture's composed screen.
    const PracticeSprites sprites = DrawSprites();
    for (const Fixture& f : fixtures) {
        SCOPED_TRACE(f.file);
        PixelBuffer shot;
        std::string error;
        ASSERT_TRUE(ReadPngFile(std::string(TRESMIC_TEST_DATA_DIR) + "/practice/" + f.file + ".png",
                                shot, &error))
            << error;
        Point centre;
        // A tolerance of 0 demands the composed screen appear in the shot exactly, at any
        // position; the centre found is not used.
        EXPECT_TRUE(FindTemplate(shot, ComposeScreen(sprites, f.state), 0, centre))
            << "the browser's screen differs from the composed one";

        // Makes the capture what the reader's steps see, so Locate searches a screen of the shot's
        // own size.
        ShowScreenshot(shot);
        const Location at = Locate(shot.width(), shot.height());
        ASSERT_TRUE(at.found);
        // Only the start screen's marker stands in the left third.
        EXPECT_EQ(at.marker_in_left_third, f.state.screen == Screen::Start);
        const BoardRead read = ReadBoardAt(at);
        EXPECT_EQ(read.state, f.board_state);
        // A dialog's box covers part of the board, so only the board screens' words count.
        if (f.state.screen == Screen::Board) {
            EXPECT_EQ(read.words, f.words);
        }
        // Game-over fixtures carry no expected letters, so their letters are not compared.
        if (f.state.screen != Screen::Over) {
            EXPECT_EQ(read.letters, f.letters);
        }
        // Compared on every fixture: 51 on three of the game-over captures and 0 on all the
        // others.
        EXPECT_EQ(read.result, f.result);
    }
}

}  // namespace
}  // namespace tresmic::practice::testing
