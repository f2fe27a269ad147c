#pragma once
// Drives the engine the way the play controller does, for the command line and the tests: Think,
// then poll EngineBusy while the user-interface loop serves the worker, until the board's run has
// finished. The first run only loads the dictionary, so a matching run may follow.
#include <chrono>

#include "engine/Engine.h"
#include "engine/EventLoopDispatcher.h"

namespace tresmic {

enum class SettleResult { Answered, DictionaryMissing, TimedOut };

struct SettledAnswer {
    SettleResult result = SettleResult::TimedOut;
    EngineActions actions;
};

// User-interface thread (the one that pumps ui). Polls every poll interval, gives up after limit.
SettledAnswer ThinkUntilAnswered(Engine& engine, EventLoopDispatcher& ui, const BoardValues& board,
                                 std::chrono::milliseconds poll, std::chrono::milliseconds limit);

}  // namespace tresmic
