#pragma once
// Opaque handle of a top-level window of the platform; 0 is no window.
#include <cstdint>

namespace tresmic {

using WindowHandle = std::uintptr_t;
constexpr WindowHandle kNoWindow = 0;

}  // namespace tresmic
