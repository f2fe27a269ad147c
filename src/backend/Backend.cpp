// The one place that picks the desktop backend for the build's platform.
#include "platform/Backend.h"

#if defined(__linux__)
#include "platform/x11/X11Backend.h"
#endif

namespace tresmic {

Backend& PlatformBackend() {
    static Backend backend = [] {
#if defined(__linux__)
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
