#pragma once
// The picture area at the top of the main window: the game's waiting button as it looked in the
// game, or the hint letter, and a red pointer blinking over the place of the next action.
#include <QImage>
#include <QWidget>
#include <functional>
#include <string>

#include "app/BoardDisplay.h"
#include "app/BoardPicture.h"
#include "app/MainLayout.h"
#include "ui/CTransBmp.h"
#include "base/PixelBuffer.h"

namespace tresmic::ui {

// Where the display sits in the main window; its background continues the skin from there.
constexpr int kDisplayLeft = kBoardDisplayLeft;
constexpr int kDisplayTop = kBoardDisplayTop;

// What the display reads from the rest of the program while it paints.
struct DisplaySources {
    // ButtonImage index (0 ... 3) as the board reader captured it; null or empty for none.
    std::function<const PixelBuffer*(int index)> button_image;
    BoardPictureSources picture;
};

class WexelDisplay : public QWidget, public BoardDisplay {
    Q_OBJECT
  public:
    WexelDisplay(DisplaySources sources, QWidget* parent);

    void SetBoardState(const std::string& board_state) override;
    void ShowActions(const EngineActions& actions) override;

    const std::string& stateText() const { return picture_.boardState(); }
    const PointerSlots& pointerSlots() const { return picture_.pointerSlots(); }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::function<const PixelBuffer*(int index)> buttonImage_;
    BoardPicture picture_;
    QImage background_;
    CTransBmp pointer_;
};

}  // namespace tresmic::ui
