#pragma once
// The monitors of the desktop, and which parts of it a person can see: the union of the
// monitors' rectangles. Where monitors of different sizes sit side by side, the corner beside
// the smaller one is on no monitor: a window there is partly off-screen although it lies inside
// the bounding rectangle of them all.
#include <vector>

#include "base/PixelBuffer.h"

namespace tresmic {

struct Monitor {
    Rect rect;  // desktop pixels; right and bottom one past the last column and row
    int dpi = 96;
    friend bool operator==(const Monitor&, const Monitor&) = default;
};
using MonitorList = std::vector<Monitor>;

// Whether the point lies on a monitor.
bool PointOnMonitors(const MonitorList& monitors, Point point);
// Whether every pixel of the area (inclusive edges) lies on some monitor; an empty area is not.
bool AreaOnMonitors(const MonitorList& monitors, const Rect& area);
// Whether the area (inclusive edges) touches monitors of more than one density: its parts
// would be drawn at different scales.
bool AreaSpansDensities(const MonitorList& monitors, const Rect& area);

}  // namespace tresmic
