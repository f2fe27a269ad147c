#pragma once
// The picture area at the top of the main window: the game's waiting button as it looked in the
// game, or the hint letter, and a red pointer blinking over the place of the next action.
#include <QImage>
#include <QWidget>
#include <array>
#include <functional>
#include <string>

#include "app/BoardDisplay.h"
#include "ui/CTransBmp.h"
#include "vision/PixelBuffer.h"

namespace tresmic::ui {

constexpr int kPointerSlotCount = 5;
constexpr int kActionPositionCount = 6;
// Where the display sits in the main window; its background continues the skin from there.
constexpr int kDisplayLeft = 8;
constexpr int kDisplayTop = 11;

// Paints since the last ShowActions; alternates the pointer's visibility with BlinkPhase.
extern int PaintCount;
extern bool BlinkPhase;
// The pointer slots as ShowActions last set them.
extern std::array<Point, kPointerSlotCount> RememberedPointerSlots;
// Puts the three back as at start, for a fresh display (tests).
void ResetDisplayBlink();

// What the display reads from the rest of the program while it paints.
struct DisplaySources {
    // ButtonImage index (0 ... 3) as the board reader captured it; null or empty for none.
    std::function<const PixelBuffer*(int index)> button_image;
    // The game was located by its board marker (BoardMarkerLayout).
    std::function<bool()> board_marker_layout;
    // The AlwaysHint setting.
    std::function<bool()> always_hint;
    // HintLetter: an upper-case letter or a space.
    std::function<char()> hint_letter;
};

class WexelDisplay : public QWidget, public BoardDisplay {
    Q_OBJECT
  public:
    WexelDisplay(DisplaySources sources, QWidget* parent);

    void SetBoardState(const std::string& board_state) override;
    void ShowActions(const EngineActions& actions) override;

    const std::string& stateText() const { return stateText_; }
    const std::array<Point, kPointerSlotCount>& pointerSlots() const { return slots_; }
    // Where the button copy and the pointer of action code 0 ... 5 are drawn.
    static Point ActionPosition(int action);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    DisplaySources sources_;
    std::string stateText_;
    QImage background_;
    std::array<Point, kPointerSlotCount> slots_;
    CTransBmp pointer_;
};

}  // namespace tresmic::ui
