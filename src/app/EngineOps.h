#pragma once
// What the play controller asks of the word engine.
#include <string>

#include "base/PixelBuffer.h"
#include "engine/BoardValues.h"
#include "engine/EngineActions.h"

namespace tresmic {

class EngineOps {
  public:
    virtual ~EngineOps() = default;

    // Answers the action list for the board state, starting the worker when the board changed;
    // while EngineBusy holds on return the list is not to be acted on.
    virtual EngineActions Think(const BoardValues& board) = 0;
    // The worker runs; once this reads false the worker's LetterTarget is final.
    virtual bool EngineBusy() const = 0;
    // The game-window point of the chosen letter's button; (-1, -1) for none.
    virtual Point LetterTarget() const = 0;
    // The dictionary file is held in memory.
    virtual bool DictionaryLoaded() const = 0;
    // The last attempt to open the dictionary file failed.
    virtual bool DictionaryMissing() const = 0;
    // The dictionary file is held and has no word in it.
    virtual bool DictionaryEmpty() const = 0;
};

}  // namespace tresmic
