#pragma once
// The platform the core runs on, reached process-wide. Programs and tests install theirs once at
// start-up, before any window is read; until then a screen-less stand-in answers.
#include "platform/Capture.h"
#include "platform/Desktop.h"

namespace tresmic {

// The services of one platform backend; a null member leaves the stand-in in place.
struct PlatformServices {
    Desktop* desktop = nullptr;
    Capture* capture = nullptr;
};

// Installs the backend's services; the objects must outlive their use. SetPlatform({}) goes back
// to the stand-in.
void SetPlatform(const PlatformServices& services);

// The installed desktop, or a stand-in with no windows and an empty screen.
Desktop& CurrentDesktop();
// The installed screen capture, or a stand-in whose captures are all black.
Capture& CurrentCapture();

}  // namespace tresmic
