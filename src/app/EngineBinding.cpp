#include "app/EngineBinding.h"

#include <atomic>

#include "engine/Dictionary.h"

namespace tresmic {

EngineActions EngineBinding::Think(const BoardValues& board) {
    return engine_.Think(board);
}

bool EngineBinding::EngineBusy() const {
    return ::tresmic::EngineBusy.load(std::memory_order_acquire);
}

Point EngineBinding::LetterTarget() const {
    if (EngineBusy()) {
        return {-1, -1};
    }
    return ::tresmic::LetterTarget;
}

// The flags are atomic: the worker of a loading run may write them while the status line reads.
bool EngineBinding::DictionaryLoaded() const {
    return DictionaryBuffer.loaded.load(std::memory_order_acquire);
}

bool EngineBinding::DictionaryMissing() const {
    return DictionaryBuffer.missing.load(std::memory_order_acquire);
}

bool EngineBinding::DictionaryEmpty() const {
    return DictionaryLoaded() && DictionaryBuffer.empty.load(std::memory_order_acquire);
}

}  // namespace tresmic
