// The board reader on the practice game's screens: each reads as what it shows.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "../screen/ScreenFixture.h"
#include "ReaderFixture.h"

namespace tresmic::testing {
namespace {

// Every letter, as the letter row offers them before any is pressed; the dialog screens still show
// the full row behind the dialog.
const std::string kAll = "abcdefghijklmnopqrstuvwxyz";
// The board's reference point in these screenshots, and the start button's edge marker.
constexpr Point kBoardOrigin{470, 429};
// The start screen is located by this marker rather than the board. At x 60 of the 800-wide window
// it lies below 800 / 3, about 267, which is what the start screen's left-third check relies on.
constexpr Point kStartMarker{60, 399};

// One screenshot and what the reader must make of it. The letters and words are compared only when
// their flags are set. The result and over_rect are compared only when the read state flags the
// game-over button.
struct ScreenCase {
    const char* file;
    int layout;
    Point origin;
    const char* state;
    bool check_letters;  // a game-over box covers the letter buttons
    std::string letters;
    bool check_words;  // a dialog covers part of the word board
    std::vector<std::string> words;
    int result;  // read when the state shows the game-over flag
    Rect over_rect;
};

// The game-over OK moves between screenshots, so each one gets its own rectangle from the board
// origin (470, 429). For example, kOverFirst spans x 515 to 569 and y 421 to 454, while
// kOverSecond sits lower at y 448 to 484.
constexpr Rect kOverFirst{kBoardOrigin.x + 45, kBoardOrigin.y - 8, kBoardOrigin.x + 99,
                          kBoardOrigin.y + 25};
constexpr Rect kOverSecond{kBoardOrigin.x + 46, kBoardOrigin.y + 19, kBoardOrigin.x + 100,
                           kBoardOrigin.y + 55};
constexpr Rect kOverThird{kBoardOrigin.x + 43, kBoardOrigin.y + 4, kBoardOrigin.x + 105,
                          kBoardOrigin.y + 45};

// gtest prints a parameter through PrintTo in failure messages; the file name alone identifies the
// case.
void PrintTo(const ScreenCase& c, std::ostream* os) {
    *os << c.file;
}

class ReaderFixturesTest : public ScreenTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(ReaderFixturesTest, ReadsWhatTheScreenShows) {
    const ScreenCase& c = GetParam();
    AddBrowser(PracticeScreen(c.file));
    // The screenshots are at 1x, so six calls to LocateGameArea must be enough, the same budget
    // Read in BoardReading.h gives a native picture.
    ASSERT_TRUE(LocateWithin(6));
    const std::string state = screen.ReadBoard().BoardState;
    EXPECT_EQ(state, c.state);
    EXPECT_EQ(screen.boardLayout(), c.layout);
    EXPECT_EQ(screen.origin(), c.origin);
    if (c.check_letters) {
        EXPECT_EQ(screen.LastRead().AvailableLetters, c.letters);
    }
    if (c.check_words) {
        EXPECT_EQ(screen.LastRead().WordPatterns, c.words);
    }
    // The start screens have no board, so even with both check flags false the read must give
    // empty letters and words.
    if (c.layout == EdgeMarkerLayout) {
        EXPECT_TRUE(screen.LastRead().AvailableLetters.empty());
        EXPECT_TRUE(screen.LastRead().WordPatterns.empty());
    }
    // In these cases the game-over flag is the fourth character, as the over screens' "...X.."
    // shows. Without it, any result number the reader reports is a fault.
    if (state[kGameOverButton] == 'X') {
        EXPECT_EQ(screen.ButtonRect(kGameOverButton), c.over_rect);
        EXPECT_EQ(screen.LastRead().ResultNumber, c.result);
    } else {
        EXPECT_EQ(screen.LastRead().ResultNumber, 0) << "read without the game-over button";
    }
    // Only the first four characters vary on these screens; the last two must stay dots on every
    // one of them.
    EXPECT_EQ(state.substr(4), "..");
}

// This is the over_rect for screens whose state has no game-over flag, so it is never compared.
const Rect kUnused{};
// The yellow game-over button is found by its edge marker at (460, 439).
constexpr Rect kOverYellow{460 + 30, 439 - 12, 460 + 152, 439 + 15};

// Each case is named after its file. The yellow-button rectangles (start and over-yellow) are
// measured from an edge marker, while the others are measured from the board origin.
INSTANTIATE_TEST_SUITE_P(
    PracticeScreens, ReaderFixturesTest,
    ::testing::Values(
        // The start screen's yellow button passes for the game-over button by its edge marker;
        // the marker in the left third keeps it from being counted as a finished game.
        ScreenCase{"start",
                   EdgeMarkerLayout,
                   kStartMarker,
                   "X..X..",
                   false,
                   "",
                   false,
                   {},
                   0,
                   Rect{kStartMarker.x + 30, kStartMarker.y - 12, kStartMarker.x + 152,
                        kStartMarker.y + 15}},
        ScreenCase{"start-hover",
                   EdgeMarkerLayout,
                   kStartMarker,
                   "X..X..",
                   false,
                   "",
                   false,
                   {},
                   0,
                   Rect{kStartMarker.x + 30, kStartMarker.y - 12, kStartMarker.x + 152,
                        kStartMarker.y + 15}},
        ScreenCase{"dialog1",
                   BoardMarkerLayout,
                   kBoardOrigin,
                   ".X....",
                   true,
                   kAll,
                   false,
                   {},
                   0,
                   kUnused},
        ScreenCase{"dialog2",
                   BoardMarkerLayout,
                   kBoardOrigin,
                   "..X...",
                   true,
                   kAll,
                   true,
                   {"...", "....."},
                   0,
                   kUnused},
        ScreenCase{"board-rows",
                   BoardMarkerLayout,
                   kBoardOrigin,
                   "......",
                   true,
                   "bcdfghjklmnpqrsvwxy",
                   true,
                   {".ua.tz", ".u...", ".o.", ".az."},
                   0,
                   kUnused},
        ScreenCase{"board-column",
                   BoardMarkerLayout,
                   kBoardOrigin,
                   "......",
                   true,
                   "abcdfghijklmnopqrtuvwyz",
                   true,
                   {"s....x"},
                   0,
                   kUnused},
        ScreenCase{"over-0",
                   BoardMarkerLayout,
                   kBoardOrigin,
                   "...X..",
                   false,
                   "",
                   true,
                   {"jinx", "quay"},
                   51,
                   kOverFirst},
        ScreenCase{"over-1",
                   BoardMarkerLayout,
                   kBoardOrigin,
                   "...X..",
                   false,
                   "",
                   true,
                   {"jinx", "quay"},
                   51,
                   kOverSecond},
        ScreenCase{"over-2",
                   BoardMarkerLayout,
                   kBoardOrigin,
                   "...X..",
                   false,
                   "",
                   false,
                   {},
                   0,
                   kOverThird},
        ScreenCase{"over-yellow",
                   BoardMarkerLayout,
                   kBoardOrigin,
                   "...X..",
                   false,
                   "",
                   true,
                   {"vex", "glyph"},
                   51,
                   kOverYellow}),
    [](const ::testing::TestParamInfo<ScreenCase>& param_info) {
        // gtest test names take only letters, digits and underscores, so "start-hover" becomes
        // "start_hover".
        std::string name = param_info.param.file;
        for (char& ch : name) {
            ch = ch == '-' ? '_' : ch;
        }
        return name;
    });

// The same window gets the over-yellow picture. Its edge marker at x 460 lies past the left third,
// so the check must turn false once the game is located again.
TEST_F(ScreenTest, StartScreenMarkerLiesInTheLeftThird) {
    AddBrowser(PracticeScreen("start"));
    ASSERT_TRUE(LocateWithin(6));
    EXPECT_TRUE(screen.MarkerInLeftThird());
    desktop.SetWindowImage(screen.GameWindow(), PracticeScreen("over-yellow"));
    ASSERT_TRUE(LocateWithin(7));
    EXPECT_FALSE(screen.MarkerInLeftThird());
}

// over-2's game-over OK is kOverThird, which is not the rectangle kept for the board layout. After
// the window changes to board-rows and is located again, ButtonRect falls back to kOverFirst.
TEST_F(ScreenTest, AGameOverRectangleFoundByAFallbackLastsOneRead) {
    const WindowHandle w = AddBrowser(PracticeScreen("over-2"));
    ASSERT_TRUE(LocateWithin(6));
    screen.ReadBoard();
    EXPECT_EQ(screen.ButtonRect(kGameOverButton), kOverThird);
    desktop.SetWindowImage(w, PracticeScreen("board-rows"));
    ASSERT_TRUE(screen.LocateGameArea());
    EXPECT_EQ(screen.ButtonRect(kGameOverButton), kOverFirst);
}

// On a blank page the board is not found and the state drops to BaseBoardState. The letters and
// words from the last good read are still handed out unchanged.
TEST_F(ScreenTest, NotLocatedReadsSixDotsAndKeepsLettersAndWords) {
    const WindowHandle w = AddBrowser(PracticeScreen("board-rows"));
    ASSERT_TRUE(LocateWithin(6));
    ASSERT_EQ(screen.ReadBoard().BoardState, "......");
    const std::string letters = screen.LastRead().AvailableLetters;
    const std::vector<std::string> words = screen.LastRead().WordPatterns;
    ASSERT_FALSE(words.empty());
    desktop.SetWindowImage(w, Page(800, 600));
    EXPECT_EQ(screen.ReadBoard().BoardState, BaseBoardState);
    EXPECT_EQ(screen.LastRead().AvailableLetters, letters);
    EXPECT_EQ(screen.LastRead().WordPatterns, words);
}

// While the user holds the left button, ReadBoard must neither capture the screen (screen_reads
// stays the same) nor change its answer. After release, the new dialog is read.
TEST_F(ScreenTest, WhileTheButtonIsHeldTheLastStateComesBackUnread) {
    const WindowHandle w = AddBrowser(PracticeScreen("dialog1"));
    ASSERT_TRUE(LocateWithin(6));
    ASSERT_EQ(screen.ReadBoard().BoardState, ".X....");
    desktop.SetWindowImage(w, PracticeScreen("dialog2"));
    input.UserHoldsButton(MouseButton::Left, true);
    const int reads = desktop.screen_reads();
    EXPECT_EQ(screen.ReadBoard().BoardState, ".X....");
    EXPECT_EQ(desktop.screen_reads(), reads);
    input.UserHoldsButton(MouseButton::Left, false);
    EXPECT_EQ(screen.ReadBoard().BoardState, "..X...");
}

// Each button picture is taken on the first read that shows the button and is never replaced. The
// hover picture must not overwrite the start button's.
TEST_F(ScreenTest, ButtonPicturesAreTakenTheFirstTimeAndKept) {
    const WindowHandle w = AddBrowser(PracticeScreen("start"));
    ASSERT_TRUE(LocateWithin(6));
    screen.ReadBoard();
    ASSERT_FALSE(ButtonImage[kStartButton].empty());
    const PixelBuffer first_start = ButtonImage[kStartButton];
    EXPECT_TRUE(ButtonImage[kFirstDialogOk].empty());
    // The start screen fills only the start button's slot; slot 4 and the dialog OK slot stay
    // empty.
    EXPECT_TRUE(ButtonImage[4].empty());

    desktop.SetWindowImage(w, PracticeScreen("start-hover"));  // the button looks different now
    screen.ReadBoard();
    screen.ReadBoard();
    EXPECT_TRUE(ButtonImage[kStartButton] == first_start);
    desktop.SetWindowImage(w, PracticeScreen("dialog1"));
    // Seven reads of dialog1 give its OK picture the reads it needs to be taken.
    for (int i = 0; i < 7; ++i) {
        screen.ReadBoard();
    }
    EXPECT_FALSE(ButtonImage[kFirstDialogOk].empty());
}

// A screen, the index of the button it shows, and the page's sprite file for that button.
struct WholeButtonCase {
    const char* screen;
    int index;
    const char* sprite;
};

void PrintTo(const WholeButtonCase& c, std::ostream* os) {
    *os << c.screen;
}

class WholeButtonTest : public ScreenTest, public ::testing::WithParamInterface<WholeButtonCase> {};

// What the display copies is each button whole, as the page drew it: the yellow ones are wider
// and taller than the part of them that is read and clicked.
TEST_P(WholeButtonTest, ButtonPictureIsTheWholeButton) {
    const WholeButtonCase& c = GetParam();
    // Pictures are kept once taken, so they are cleared first; otherwise a picture from an earlier
    // test would be compared instead.
    for (PixelBuffer& image : ButtonImage) {
        image = PixelBuffer();
    }
    AddBrowser(PracticeScreen(c.screen));
    ASSERT_TRUE(LocateWithin(6));
    // The button must be read as showing, or its slot has no picture to compare.
    ASSERT_EQ(screen.ReadBoard().BoardState[static_cast<size_t>(c.index)], 'X');
    const PixelBuffer& copied = ButtonImage[static_cast<size_t>(c.index)];
    const PixelBuffer sprite = PracticeSprite(c.sprite);
    EXPECT_EQ(copied.width(), sprite.width());
    EXPECT_EQ(copied.height(), sprite.height());
    // The sizes are checked first so a mismatch reports the dimensions; this line then compares
    // every pixel.
    EXPECT_TRUE(copied == sprite);
}

// Each screen is paired with the button it shows. All four over screens use the game-over slot,
// each with its own sprite.
INSTANTIATE_TEST_SUITE_P(
    Screens, WholeButtonTest,
    ::testing::Values(WholeButtonCase{"start", kStartButton, "btn-start"},
                      WholeButtonCase{"dialog1", kFirstDialogOk, "ok-dialog1"},
                      WholeButtonCase{"dialog2", kSecondDialogOk, "ok-dialog2"},
                      WholeButtonCase{"over-0", kGameOverButton, "ok-over0"},
                      WholeButtonCase{"over-1", kGameOverButton, "ok-over1"},
                      WholeButtonCase{"over-2", kGameOverButton, "ok-over2"},
                      WholeButtonCase{"over-yellow", kGameOverButton, "btn-next"}));

}  // namespace
}  // namespace tresmic::testing
