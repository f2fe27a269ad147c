#pragma once
// The main window's picture of the board: the game's waiting button or the hint letter.
#include <string>

#include "engine/EngineActions.h"

namespace tresmic {

class BoardDisplay {
  public:
    virtual ~BoardDisplay() = default;

    // Shows what the six-character board state says the game is waiting for.
    virtual void SetBoardState(const std::string& board_state) = 0;
    // Points at what the action list would press.
    virtual void ShowActions(const EngineActions& actions) = 0;
};

}  // namespace tresmic
