// The one place that picks the desktop backend for the build's platform.
#include "platform/Backend.h"

namespace tresmic {

Backend& PlatformBackend() {
    static Backend backend = [] {
        Backend b;
        b.problem = "no desktop backend is built for this platform";
        return b;
    }();
    return backend;
}

}  // namespace tresmic
