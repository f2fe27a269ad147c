#pragma once
// Opens the Win32 backend: per-monitor DPI awareness, then the desktop, capture and input.
#include "platform/Backend.h"

namespace tresmic::win32 {

// The objects live until the process ends; a second call returns the first call's backend.
Backend OpenWin32Backend();

// Asks for per-monitor (v2) DPI awareness, so that window rectangles, captures and pointer
// positions are all physical pixels. The manifest asks for it too; a refusal (the process is
// aware already) is harmless. Returns whether the process is per-monitor aware afterwards.
bool MakeDpiAware();

}  // namespace tresmic::win32
