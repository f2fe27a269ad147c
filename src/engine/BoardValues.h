#pragma once
// One read of the board as the engine takes it: made by the board reader on the user-interface
// thread and handed to Engine::Think by value, so the worker never sees the reader's state.
#include <string>
#include <utility>
#include <vector>

#include "base/PixelBuffer.h"

namespace tresmic {

struct BoardValues {
    // Which of the game's buttons show ('X') or not ('.'): start, the two dialogs' OK, game
    // over, then two unused flags.
    std::string BoardState = "......";
    // The lower-case letters still offered, first button row then second.
    std::string AvailableLetters;
    // One text per hidden word, top down: revealed lower-case letters and '.' for unrevealed
    // tiles.
    std::vector<std::string> WordPatterns;
    // Window point of the game's A button; (0, 0) before the game was first located.
    Point LetterGridOrigin{0, 0};
    // The number the game prints above its game-over button: read only in a read that shows
    // that button (text recognition costs more than the rest of a read), 0 in every other.
    int ResultNumber = 0;
};

inline BoardValues MakeBoard(std::string state, std::vector<std::string> patterns,
                             std::string letters, Point grid_origin = {0, 0}) {
    BoardValues board;
    board.BoardState = std::move(state);
    board.AvailableLetters = std::move(letters);
    board.WordPatterns = std::move(patterns);
    board.LetterGridOrigin = grid_origin;
    return board;
}

}  // namespace tresmic
