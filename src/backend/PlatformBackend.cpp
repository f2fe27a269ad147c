// The one place that picks the desktop backend for the build's platform.
#include "backend/PlatformBackend.h"

#if defined(_WIN32)
#include "platform/win32/Win32Backend.h"
#elif defined(__linux__)
#include "platform/x11/X11Backend.h"
#endif

namespace tresmic {

Backend& PlatformBackend() {
    static Backend backend = [] {
#if defined(_WIN32)
        return win32::OpenWin32Backend();
#elif defined(__linux__)
        return x11::OpenX11Backend();
#else
        Backend b;
        b.problem = "no desktop backend is built for this platform";
        return b;
#endif
    }();
    return backend;
}

}  // namespace tresmic
