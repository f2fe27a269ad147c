#include "platform/win32/VirtualScreen.h"

#include <algorithm>
#include <cmath>

#include "platform/Input.h"

namespace tresmic::win32 {

ScreenSpan SpanOnVirtualScreen(const Rect& r, const VirtualScreen& screen) {
    return {std::max(r.left, screen.left), std::max(r.top, screen.top),
            std::min(r.right + 1, screen.left + screen.width),
            std::min(r.bottom + 1, screen.top + screen.height)};
}

int VirtualDeskCoordinate(int primary_normalised, int primary_extent, int virtual_origin,
                          int virtual_extent) {
    if (primary_extent <= 1 || virtual_extent <= 1) {
        return 0;
    }
    // The clicks truncate 65535 / (extent - 1) * pixel; rounding undoes that exactly for
    // screens narrower than 32768 pixels.
    const double pixel = std::round(static_cast<double>(primary_normalised) * (primary_extent - 1) /
                                    kNormalisedPointerMax);
    const double scaled = static_cast<double>(kNormalisedPointerMax) / (virtual_extent - 1) *
                          (pixel - virtual_origin);
    return static_cast<int>(
        std::clamp(std::trunc(scaled), 0.0, static_cast<double>(kNormalisedPointerMax)));
}

}  // namespace tresmic::win32
