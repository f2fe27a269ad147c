#pragma once
// The rules of the board display at the top of the main window, for every front end: which game
// button or hint letter a board state shows, and where and for how many paints the pointer over
// the next action blinks. A front end calls NextFrame once per paint and draws what it says.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/EngineActions.h"
#include "base/PixelBuffer.h"

namespace tresmic {

constexpr int kPointerSlotCount = 5;
constexpr int kActionPositionCount = 6;
// The hint letter's type: Arial bold, this many pixels from the top of the tallest letter's cell
// to the bottom of the deepest.
constexpr int kHintCellHeightPx = 32;

// Empty slots hold (-1, -1), the default Point.
using PointerSlots = std::array<Point, kPointerSlotCount>;

// The blink is one per process, so that a display made again keeps the rhythm: paints since the
// last ShowActions, the phase, and the slots as ShowActions last set them (to tell a new pointer
// place from a repeated one).
struct PointerBlink {
    int paint_count = 0;
    bool phase = false;
    PointerSlots remembered{};
};
PointerBlink& ProcessPointerBlink();

// What one paint draws over the background.
struct BoardFrame {
    // False before the first board state: the background alone, and the blink stands still.
    bool board = false;
    // The ButtonImage index to copy at button_at, -1 for none.
    int button = -1;
    Point button_at;
    // hint_letter centred on one line in hint_box (inclusive edges), not clipped.
    bool hint = false;
    char hint_letter = ' ';
    Rect hint_box;
    // Top-left corners of the pointer picture, one per shown slot.
    std::vector<Point> pointers;
    friend bool operator==(const BoardFrame&, const BoardFrame&) = default;
};

// What the display reads from the rest of the program at paint time.
struct BoardPictureSources {
    // The game was located by its board marker (BoardMarkerLayout).
    std::function<bool()> board_marker_layout;
    // The AlwaysHint setting.
    std::function<bool()> always_hint;
    // HintLetter: an upper-case letter or a space.
    std::function<char()> hint_letter;
};

class BoardPicture {
  public:
    explicit BoardPicture(BoardPictureSources sources, PointerBlink& blink = ProcessPointerBlink());

    void SetBoardState(const std::string& board_state) { boardState_ = board_state; }
    // Points at the first action; an action code without a position shows no pointer.
    void ShowActions(const EngineActions& actions);
    // What the next paint draws; moves the blink on by one paint when a board is shown.
    BoardFrame NextFrame();

    const std::string& boardState() const { return boardState_; }
    const PointerSlots& pointerSlots() const { return slots_; }
    // Where the button copy and the pointer of action code 0 ... 5 are drawn; (-1, -1) otherwise.
    static Point ActionPosition(int action);
    // Where a button picture of width x height goes in a display of display_width x
    // display_height: at its action's place, moved up and left only as far as it takes to show
    // the whole picture, never past the display's top-left corner.
    static Point ButtonPlace(Point at, int width, int height, int display_width,
                             int display_height);

  private:
    BoardPictureSources sources_;
    PointerBlink& blink_;
    std::string boardState_;
    PointerSlots slots_{};
};

}  // namespace tresmic
