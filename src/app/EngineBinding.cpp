#include "app/EngineBinding.h"

#include <atomic>

#include "engine/Dictionary.h"

namespace tresmic {

void EngineBinding::RefreshWhenIdle() const {
    if (!EngineBusy()) {
        loaded_ = DictionaryBuffer.loaded;
        missing_ = DictionaryBuffer.missing;
    }
}

EngineActions EngineBinding::Think(const std::string& board_state) {
    RefreshWhenIdle();
    return engine_.Think(board_state);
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

bool EngineBinding::DictionaryLoaded() const {
    RefreshWhenIdle();
    return loaded_;
}

bool EngineBinding::DictionaryMissing() const {
    RefreshWhenIdle();
    return missing_;
}

}  // namespace tresmic
