/*
 * Calls Think, then pumps the user-interface loop while EngineBusy holds so the worker's posted
 * list and message calls get served. After each finished run it calls Think again unless a game
 * button came back or the dictionary is still not loaded. It stops early once a Think starts no
 * run. Then the result is Answered, or TimedOut if a run is still busy at the deadline or after
 * the last Think.
 */
#include "engine/EngineDriver.h"

#include "engine/Dictionary.h"

namespace tresmic {

SettledAnswer ThinkUntilAnswered(Engine& engine, EventLoopDispatcher& ui, const BoardValues& board,
                                 std::chrono::milliseconds poll, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    SettledAnswer answer;
    answer.actions = engine.Think(board);
    // Two rounds at most: a loading run, then the matching run; the third Think answers.
    for (int round = 0; round < 3; ++round) {
        while (EngineBusy.load(std::memory_order_acquire)) {
            if (std::chrono::steady_clock::now() >= deadline) {
                answer.result = SettleResult::TimedOut;
                return answer;
            }
            ui.PumpFor(poll);
        }
        // A button answers at once; only a letter press or an empty answer waits on a matching
        // run.
        const bool button = !answer.actions.empty() && answer.actions.front() != kPressLetterAction;
        if (button) {
            break;
        }
        if (!DictionaryBuffer.loaded) {
            answer.result = SettleResult::DictionaryMissing;
            return answer;
        }
        answer.actions = engine.Think(board);
        if (!EngineBusy.load(std::memory_order_acquire)) {
            break;
        }
    }
    answer.result = EngineBusy.load(std::memory_order_acquire) ? SettleResult::TimedOut
                                                               : SettleResult::Answered;
    return answer;
}

}  // namespace tresmic
