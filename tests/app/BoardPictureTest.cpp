#include "app/BoardPicture.h"

#include <gtest/gtest.h>

#include <string>

namespace tresmic {
namespace {

// What the display reads while it paints, as plain fields.
struct Surroundings {
    bool board_marker = true;
    bool always_hint = true;
    char hint = 'M';

    BoardPictureSources Sources() {
        return {[this] { return board_marker; }, [this] { return always_hint; },
                [this] { return hint; }};
    }
};

class BoardPictureTest : public ::testing::Test {
  protected:
    Surroundings around;
    PointerBlink blink;
    BoardPicture picture{around.Sources(), blink};

    // One character per frame: 'P' when the pointer is drawn (checked to be at `at`), else '.'.
    std::string Frames(int count, Point at = {80, 18}) {
        std::string seen;
        for (int i = 0; i < count; ++i) {
            const BoardFrame frame = picture.NextFrame();
            if (frame.pointers.empty()) {
                seen += '.';
                continue;
            }
            EXPECT_EQ(frame.pointers.size(), 1u);
            EXPECT_EQ(frame.pointers.front(), at) << "frame " << i + 1;
            seen += 'P';
        }
        return seen;
    }
};

struct PictureCase {
    const char* name;
    const char* state;
    bool board_marker;
    bool always_hint;
    int button;  // -1: none
    Point button_at;
    bool hint;
};

const PictureCase kPictureCases[] = {
    {"start_button", "X.....", true, true, 0, {60, 30}, false},
    {"first_dialog", ".X....", true, true, 1, {80, 30}, false},
    {"second_dialog_over_hint", "..X...", true, true, 2, {80, 30}, false},
    {"game_over", "...X..", true, true, 3, {60, 30}, false},
    {"first_of_two_buttons", ".X.X..", true, true, 1, {80, 30}, false},
    {"word_board", "......", true, true, -1, {}, true},
    {"index_4_is_no_button", "....X.", true, true, -1, {}, true},
    {"index_5_is_no_button", ".....X", true, true, -1, {}, true},
    {"edge_marker_layout", "......", false, true, -1, {}, false},
    {"hints_off", "......", true, false, -1, {}, false},
    {"button_with_hints_off", "X.....", true, false, 0, {60, 30}, false},
    {"short_state", "X", true, true, 0, {60, 30}, false},
    {"short_state_no_button", "..", true, true, -1, {}, true},
};

class BoardPictureCases : public BoardPictureTest,
                          public ::testing::WithParamInterface<PictureCase> {};

TEST_P(BoardPictureCases, ShowsTheWaitingButtonOrTheHintLetter) {
    const PictureCase& c = GetParam();
    around.board_marker = c.board_marker;
    around.always_hint = c.always_hint;
    picture.SetBoardState(c.state);
    const BoardFrame frame = picture.NextFrame();
    EXPECT_TRUE(frame.board);
    EXPECT_EQ(frame.button, c.button);
    EXPECT_EQ(frame.button_at, c.button_at);
    EXPECT_EQ(frame.hint, c.hint);
    if (c.hint) {
        EXPECT_EQ(frame.hint_letter, 'M');
        EXPECT_EQ(frame.hint_box, (Rect{60, 15, 109, 64}));
    }
    EXPECT_TRUE(frame.pointers.empty());
}

INSTANTIATE_TEST_SUITE_P(States, BoardPictureCases, ::testing::ValuesIn(kPictureCases),
                         [](const auto& each) { return std::string(each.param.name); });

TEST_F(BoardPictureTest, HintLetterIsReadAtEachFrame) {
    picture.SetBoardState("......");
    around.hint = ' ';
    EXPECT_EQ(picture.NextFrame().hint_letter, ' ');
    around.hint = 'Q';
    EXPECT_EQ(picture.NextFrame().hint_letter, 'Q');
}

struct BlinkCase {
    const char* name;
    bool always_hint;
    EngineActions actions;
    Point at;
    const char* frames;
};

const BlinkCase kBlinkCases[] = {
    // Shown on the first paint and every other one, gone at the end of the seventh.
    {"letter_with_hints", true, {5}, {80, 18}, "P.P.P.P...."},
    {"start_button_with_hints", true, {0}, {60, 18}, "P.P.P.P...."},
    {"game_over_with_hints", true, {3}, {60, 18}, "P.P.P.P...."},
    {"only_the_first_action_counts", true, {1, 0}, {80, 18}, "P.P.P.P...."},
    {"once_without_hints", false, {5}, {80, 18}, "P......"},
    {"empty_list", true, {}, {}, "......"},
    {"code_without_position", true, {6}, {}, "......"},
    {"negative_code", true, {-1}, {}, "......"},
};

class BlinkCases : public BoardPictureTest, public ::testing::WithParamInterface<BlinkCase> {};

TEST_P(BlinkCases, PointerBlinksForAFewFrames) {
    const BlinkCase& c = GetParam();
    around.always_hint = c.always_hint;
    picture.SetBoardState("......");
    picture.ShowActions(c.actions);
    EXPECT_EQ(Frames(static_cast<int>(std::string(c.frames).size()), c.at), c.frames);
    EXPECT_EQ(picture.pointerSlots()[0], Point{});
}

INSTANTIATE_TEST_SUITE_P(Actions, BlinkCases, ::testing::ValuesIn(kBlinkCases),
                         [](const auto& each) { return std::string(each.param.name); });

TEST_F(BoardPictureTest, SlotIsEmptiedWhenTheSeventhFrameEnds) {
    picture.SetBoardState("......");
    picture.ShowActions({5});
    EXPECT_EQ(picture.pointerSlots()[0], (Point{80, 30}));
    Frames(6);
    EXPECT_EQ(picture.pointerSlots()[0], (Point{80, 30}));
    EXPECT_EQ(blink.paint_count, 6);
    Frames(1);
    EXPECT_EQ(picture.pointerSlots()[0], Point{});
}

TEST_F(BoardPictureTest, RepeatedPlaceKeepsTheRhythmANewOneShowsAtOnce) {
    picture.SetBoardState("......");
    picture.ShowActions({5});
    EXPECT_EQ(Frames(1), "P");
    // The same place again: the phase goes on, but the count starts again.
    picture.ShowActions({5});
    EXPECT_EQ(Frames(8), ".P.P.P..");
    // Another place, then back to the first: each shows on the very next frame.
    picture.ShowActions({5});
    EXPECT_EQ(Frames(1), ".");
    picture.ShowActions({0});
    EXPECT_FALSE(blink.phase);
    EXPECT_EQ(Frames(1, {60, 18}), "P");
    picture.ShowActions({5});
    EXPECT_EQ(Frames(1), "P");
    // Clearing is a change too.
    picture.ShowActions({});
    EXPECT_FALSE(blink.phase);
}

TEST_F(BoardPictureTest, BackgroundOnlyFramesLeaveTheBlinkAlone) {
    picture.ShowActions({5});
    for (int i = 0; i < 3; ++i) {
        const BoardFrame frame = picture.NextFrame();
        EXPECT_EQ(frame, BoardFrame{});
    }
    EXPECT_EQ(blink.paint_count, 0);
    EXPECT_FALSE(blink.phase);
    picture.SetBoardState("......");
    EXPECT_EQ(Frames(7), "P.P.P.P");
}

TEST_F(BoardPictureTest, FramesWithoutAPointerStillMoveThePhase) {
    // A board shown before any action: the phase alternates, so a repeated (empty) list keeps
    // it, and the first real place starts afresh.
    picture.SetBoardState("......");
    Frames(1);
    EXPECT_TRUE(blink.phase);
    picture.ShowActions({});
    EXPECT_TRUE(blink.phase);
    picture.ShowActions({5});
    EXPECT_EQ(Frames(2), "P.");
}

TEST_F(BoardPictureTest, TheBlinkIsSharedByEveryPictureOfTheProcess) {
    PointerBlink& shared = ProcessPointerBlink();
    shared = PointerBlink{};
    BoardPicture first(around.Sources());
    first.SetBoardState("......");
    first.ShowActions({5});
    EXPECT_EQ(first.NextFrame().pointers.size(), 1u);
    // A display made again with the same place goes on in the rhythm.
    BoardPicture second(around.Sources());
    second.SetBoardState("......");
    second.ShowActions({5});
    EXPECT_TRUE(second.NextFrame().pointers.empty());
    EXPECT_EQ(second.NextFrame().pointers.size(), 1u);
    shared = PointerBlink{};
}

struct PlaceCase {
    Point at;
    int width, height;
    Point want;
};

// The display is 220 x 76: the start button's 160 x 47 would lose its bottom row at (60, 30).
TEST(BoardPictureButtonPlace, ShowsTheWholePictureMovingItOnlyAsFarAsNeeded) {
    const PlaceCase cases[] = {
        {{60, 30}, 58, 29, {60, 30}},   // fits where it is
        {{60, 30}, 160, 46, {60, 30}},  // to the last row and column exactly
        {{60, 30}, 160, 47, {60, 29}},  // one row up
        {{80, 30}, 160, 46, {60, 30}},  // twenty columns left
        {{60, 30}, 300, 90, {0, 0}},    // larger than the display: from its corner
    };
    for (const PlaceCase& c : cases) {
        EXPECT_EQ(BoardPicture::ButtonPlace(c.at, c.width, c.height, 220, 76), c.want)
            << c.width << " x " << c.height;
    }
}

}  // namespace
}  // namespace tresmic
