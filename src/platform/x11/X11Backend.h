#pragma once
// Opens the X11 backend: the connection to $DISPLAY and the desktop, capture and input on it.
#include <string>

#include "platform/Backend.h"

namespace tresmic::x11 {

// Connects to the display (empty: $DISPLAY) and checks for XTest. The objects live until the
// process ends; a second call returns the first call's backend.
Backend OpenX11Backend(const std::string& display_name = {});

}  // namespace tresmic::x11
