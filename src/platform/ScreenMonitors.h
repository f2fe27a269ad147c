#pragma once
// The monitors a game may be read and clicked on.
#include "platform/Desktop.h"
#include "platform/Input.h"

namespace tresmic {

// The desktop's monitors, or the primary screen alone when the desktop does not list them.
inline MonitorList ScreenMonitors(const Desktop& desktop, const Input& input) {
    MonitorList monitors = desktop.Monitors();
    if (monitors.empty()) {
        const ScreenSize primary = input.PrimaryScreenSize();
        if (primary.width > 0 && primary.height > 0) {
            monitors.push_back({Rect{0, 0, primary.width, primary.height}, 96});
        }
    }
    return monitors;
}

}  // namespace tresmic
