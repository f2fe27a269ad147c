#pragma once
// The answer of the engine's Think, what auto-play presses next.
#include <cstdint>
#include <vector>

namespace tresmic {

// At most one element: 0..3 press that BoardState button, 5 press the letter at LetterTarget;
// empty for nothing to do.
using EngineActions = std::vector<int32_t>;
constexpr int32_t kPressLetterAction = 5;

}  // namespace tresmic
