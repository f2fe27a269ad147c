#pragma once
// Where a click on a scaled game lands: the browser takes the pointer pixel's corner to page
// coordinates, so a window pixel w shows game pixel floor((w - phase) / factor).
#include <gtest/gtest.h>

#include <cmath>

#include "base/PixelBuffer.h"

namespace tresmic::testing {

inline bool PointerLandsOn(Point window, Point game, double factor, double phase_x,
                           double phase_y) {
    const auto under = [factor](int w, double phase) {
        return static_cast<int>(std::floor((w - phase) / factor));
    };
    return under(window.x, phase_x) == game.x && under(window.y, phase_y) == game.y;
}

// Every button's corners (only those of the buttons that show, when asked) and, on the board,
// letter A, as clicked in the window, land on the game pixels the read gave for them. Read is
// the readings' type of the reader's tests (buttons, windowButtons, state, layout, letterGrid,
// windowLetterGrid).
template <typename Read>
void ExpectClicksLandOnTheirGamePixels(const Read& got, double factor, double phase_x,
                                       double phase_y, bool showing_buttons_only,
                                       int board_layout) {
    auto lands = [&](Point window, Point game) {
        return PointerLandsOn(window, game, factor, phase_x, phase_y);
    };
    for (size_t i = 0; i < got.buttons.size(); ++i) {
        if (showing_buttons_only && got.state[i] != 'X') {
            continue;  // another may lie partly off the picture
        }
        const Rect& g = got.buttons[i];
        const Rect& w = got.windowButtons[i];
        EXPECT_TRUE(lands({w.left, w.top}, {g.left, g.top})) << "button " << i;
        EXPECT_TRUE(lands({w.right, w.bottom}, {g.right, g.bottom})) << "button " << i;
    }
    if (got.layout == board_layout) {
        EXPECT_TRUE(lands(got.windowLetterGrid, got.letterGrid)) << "letter A";
    }
}

}  // namespace tresmic::testing
