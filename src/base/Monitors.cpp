/*
 * Answers whether a point or an inclusive area lies wholly on the desktop's monitors, and whether
 * an area touches monitors of differing dpi. Monitor rectangles are one-past on the right and
 * bottom, while areas are inclusive, so each test converts between the two.
 */
#include "base/Monitors.h"

#include <algorithm>

namespace tresmic {

namespace {

bool Contains(const Rect& monitor, Point p) {
    return p.x >= monitor.left && p.x < monitor.right && p.y >= monitor.top &&
           p.y < monitor.bottom;
}

// The area's one-past edges cut at every monitor edge inside it.
std::vector<long long> Cuts(long long first, long long past, const MonitorList& monitors,
                            bool horizontal) {
    // Returns sorted, distinct cuts from first to past. For example, first 10 and past 21 with a
    // monitor edge at 15 give {10, 15, 21}; edges at or outside either end are left out.
    std::vector<long long> cuts{first, past};
    for (const Monitor& m : monitors) {
        const long long edges[2] = {horizontal ? m.rect.left : m.rect.top,
                                    horizontal ? m.rect.right : m.rect.bottom};
        for (long long edge : edges) {
            if (edge > first && edge < past) {
                cuts.push_back(edge);
            }
        }
    }
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    return cuts;
}

}  // namespace

bool PointOnMonitors(const MonitorList& monitors, Point point) {
    return std::any_of(monitors.begin(), monitors.end(),
                       [point](const Monitor& m) { return Contains(m.rect, point); });
}

bool AreaOnMonitors(const MonitorList& monitors, const Rect& area) {
    if (area.right < area.left || area.bottom < area.top) {
        return false;
    }
    // Between two neighbouring cuts each way every pixel lies on the same monitors, so one
    // pixel per cell answers for the cell.
    const std::vector<long long> xs =
        Cuts(area.left, static_cast<long long>(area.right) + 1, monitors, true);
    // The +1 is done in long long, so an area ending at the int maximum cannot overflow. The last
    // cut, one past the area, is never used as a corner, so the int casts below stay in range.
    const std::vector<long long> ys =
        Cuts(area.top, static_cast<long long>(area.bottom) + 1, monitors, false);
    for (size_t i = 0; i + 1 < xs.size(); ++i) {
        for (size_t j = 0; j + 1 < ys.size(); ++j) {
            // Take monitors (0,0,1920,1080) and (1920,0,2560,1440) and the area
            // (1800,1000,2000,1200). Then xs is {1800,1920,2001} and ys is {1000,1080,1201}. The
            // corner (1800,1080) lies below the first monitor and left of the second, so the
            // result is false.
            const Point corner{static_cast<int>(xs[i]), static_cast<int>(ys[j])};
            if (!PointOnMonitors(monitors, corner)) {
                return false;
            }
        }
    }
    return true;
}

bool AreaSpansDensities(const MonitorList& monitors, const Rect& area) {
    int seen = 0;
    for (const Monitor& m : monitors) {
        const bool touches = area.left < m.rect.right && area.right >= m.rect.left &&
                             area.top < m.rect.bottom && area.bottom >= m.rect.top;
        if (!touches) {
            continue;
        }
        // Each touching monitor's dpi is compared with the previous touching one's, so any second
        // density among them returns true.
        if (seen != 0 && m.dpi != seen) {
            return true;
        }
        seen = m.dpi;
    }
    return false;
}

}  // namespace tresmic
