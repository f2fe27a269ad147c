#pragma once
// The board display (control 1009): the skin's paper, the game's waiting button or the hint
// letter, and the blinking pointer over the next action, as BoardPicture says for each paint.
#include <windows.h>

#include <array>
#include <functional>

#include "app/BoardDisplay.h"
#include "app/BoardPicture.h"
#include "base/PixelBuffer.h"

namespace tresmic::win32ui {

// The window class of the control in the dialog template.
inline constexpr wchar_t kBoardClass[] = L"TresmicBoard";
// Registers kBoardClass once; false when the class cannot be made.
bool RegisterBoardClass();

class BoardView final : public BoardDisplay {
  public:
    // button_image gives the captured picture of game button index (null for none).
    BoardView(BoardPictureSources sources,
              std::function<const PixelBuffer*(int index)> button_image);
    ~BoardView() override;
    BoardView(const BoardView&) = delete;
    BoardView& operator=(const BoardView&) = delete;

    // Takes over the dialog's control; skin is the main window's background (not owned), of
    // which the part under the control at (skin_x, skin_y) is the display's background.
    void Attach(HWND control, HBITMAP skin, int skin_x, int skin_y);
    // Draws at dpi: skin is then the main window's background made for it (not owned) and the
    // corner (skin_x, skin_y) the 96-dpi one; places, the pointer, the game's button copy and
    // the hint letter's type are scaled to it.
    void SetDpi(int dpi, HBITMAP skin);

    void SetBoardState(const std::string& board_state) override;
    void ShowActions(const EngineActions& actions) override;

    HWND hwnd() const { return control_; }

    // The window procedure of kBoardClass.
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

  private:
    void Paint();
    void MakeHintFont();
    // The game's button picture i at the display's density, made again when it changed.
    const PixelBuffer& ScaledButton(int index, const PixelBuffer& image);
    int Px(int px96) const;

    BoardPicture picture_;
    std::function<const PixelBuffer*(int)> buttonImage_;
    HWND control_ = nullptr;
    HBITMAP skin_ = nullptr;
    int skinX_ = 0;
    int skinY_ = 0;
    int skinX96_ = 0;
    int skinY96_ = 0;
    int dpi_ = 96;
    HBITMAP pointer96_ = nullptr;
    HBITMAP pointer_ = nullptr;  // pointer96_ at 96 dpi, else its scaled copy
    HFONT hintFont_ = nullptr;
    struct ScaledPicture {
        PixelBuffer source;
        PixelBuffer scaled;
    };
    std::array<ScaledPicture, 4> buttons_;
};

}  // namespace tresmic::win32ui
