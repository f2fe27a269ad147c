/*
 * Counts every call and runs the test's hooks before answering, so a test can change the script
 * partway through and then check how often the code under test located, read or raised the game.
 */
#include "FakeGameScreen.h"

namespace tresmic {

bool FakeGameScreen::LocateGameArea() {
    ++locate_calls;
    if (on_locate) {
        on_locate();
    }
    return IsGameLocated();
}

void FakeGameScreen::BringGameWindowToFront() {
    ++bring_to_front_calls;
    if (has_window) {
        foreground = true;
    }
}

BoardValues FakeGameScreen::ReadBoard() {
    ++read_board_calls;
    if (on_read_board) {
        on_read_board();
    }
    BoardValues read;
    // Without a located game the board reads as six dots, whatever `board` holds.
    read.BoardState = IsGameLocated() ? board : std::string(6, '.');
    read.AvailableLetters = letters;
    read.WordPatterns = words;
    read.LetterGridOrigin = letter_grid;
    // The result number shows only when the game-over button's slot on the read board holds 'X',
    // so an unlocated game never reports one.
    read.ResultNumber = read.BoardState[kGameOverButton] == 'X' ? result_number : 0;
    return read;
}

Rect FakeGameScreen::ButtonRect(int index) const {
    if (index < 0 || index >= kButtonRectCount) {
        // An index outside the array gets a fixed rectangle instead of reading past button_rects.
        return {0, 10, 0, 10};
    }
    return button_rects[static_cast<size_t>(index)];
}

}  // namespace tresmic
