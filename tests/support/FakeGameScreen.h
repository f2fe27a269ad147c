#pragma once
// A scripted game screen: the test sets what the finder and the board reader would report.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "screen/GameScreenOps.h"
#include "vision/DisplayScale.h"

namespace tresmic {

class FakeGameScreen : public GameScreenOps {
  public:
    // LocateGameArea answers IsGameLocated after running on_locate; ReadBoard answers `board`
    // while located, else the six dots, with letters, words and letter_grid, after running
    // on_read_board. The hooks may change the
    // script (a window appears, the game moves on).
    bool LocateGameArea() override;
    bool IsGameLocated() const override { return has_window && located; }
    bool HasGameWindow() const override { return has_window; }
    bool IsGameWindowForeground() const override { return IsGameLocated() && foreground; }
    void BringGameWindowToFront() override;
    BoardValues ReadBoard() override;
    bool GameOffScreen() const override { return off_screen; }
    bool GameSpansDensities() const override { return spans_densities; }
    bool WindowResizedSinceLocated() const override { return window_resized; }
    bool ZoomResetPending() const override { return zoom_reset_pending; }
    bool ZoomResetBlocked() const override { return zoom_reset_blocked; }
    bool SmoothedScaleSeen() const override { return smoothed_scale_seen; }
    bool MarkerInLeftThird() const override { return marker_in_left_third; }
    WindowHandle GameWindow() const override { return has_window ? window : kNoWindow; }
    Rect ButtonRect(int index) const override;
    Point ToWindowPoint(Point game_point) const override { return scale.ToWindow(game_point); }
    Rect ToWindowRect(const Rect& game_rect) const override { return scale.ToWindow(game_rect); }

    bool has_window = true;
    bool located = true;
    bool foreground = true;
    bool zoom_reset_pending = false;
    bool zoom_reset_blocked = false;
    bool smoothed_scale_seen = false;
    bool off_screen = false;
    bool spans_densities = false;
    bool window_resized = false;
    bool marker_in_left_third = false;
    std::string board = "......";
    std::string letters;
    std::vector<std::string> words;
    Point letter_grid{0, 0};
    int result_number = 0;  // carried by the boards that show the game-over button
    WindowHandle window = 0x100;
    std::array<Rect, kButtonRectCount> button_rects{};
    DisplayScale scale;  // how the game's pixels map to the window's
    std::function<void()> on_locate;
    std::function<void()> on_read_board;

    int locate_calls = 0;
    int read_board_calls = 0;
    int bring_to_front_calls = 0;
};

}  // namespace tresmic
