#pragma once
// The one place that picks the build platform's backend.
#include "platform/Backend.h"

namespace tresmic {

// Opens the build platform's backend on first use and keeps it for the life of the process.
Backend& PlatformBackend();

}  // namespace tresmic
