#pragma once
// The engine's answer: what to press next.
#include <cstdint>
#include <vector>

namespace tresmic {

// Codes 0 to 3 press the game button of that board index; kPressLetter presses the letter
// button at the engine's letter target. In practice a list holds at most one code.
using ActionList = std::vector<std::int32_t>;

constexpr std::int32_t kPressLetter = 5;

}  // namespace tresmic
