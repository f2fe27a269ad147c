#pragma once
// The desktop backend compiled in for the build's platform.
#include <string>

#include "platform/Capture.h"
#include "platform/Desktop.h"
#include "platform/Input.h"

namespace tresmic {

struct Backend {
    // Whether the backend can work here (a display reachable, synthesised input possible).
    bool available = false;
    // Why not, for the user, when it cannot.
    std::string problem;
    // Whether a window can be shown at all: false when the display server cannot be reached.
    bool display = true;
    // Null when not available.
    Desktop* desktop = nullptr;
    Capture* capture = nullptr;
    Input* input = nullptr;
};

}  // namespace tresmic
