// Which areas of a desktop of several monitors a person can see: the union of the monitors,
// with the gaps beside monitors of different sizes off-screen, and the areas drawn at two
// densities.
#include "base/Monitors.h"

#include <gtest/gtest.h>

namespace tresmic {
namespace {

// A primary 1920 x 1080 at 96 dpi; to its right a 1280 x 1024 at 144 dpi, tops aligned; to its
// left a 1280 x 1024 at 96 dpi standing 56 pixels lower, bottoms aligned.
const MonitorList kThree = {{Rect{0, 0, 1920, 1080}, 96},
                            {Rect{1920, 0, 3200, 1024}, 144},
                            {Rect{-1280, 56, 0, 1080}, 96}};

struct AreaCase {
    const char* what;
    Rect area;  // inclusive
    bool on_screen;
    bool two_densities;
};

class AreaOnMonitorsTest : public ::testing::TestWithParam<AreaCase> {};

TEST_P(AreaOnMonitorsTest, IsOnScreenWhenEveryPixelIsOnSomeMonitor) {
    const AreaCase& c = GetParam();
    EXPECT_EQ(AreaOnMonitors(kThree, c.area), c.on_screen) << c.what;
    EXPECT_EQ(AreaSpansDensities(kThree, c.area), c.two_densities) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AreaOnMonitorsTest,
    ::testing::Values(
        AreaCase{"inside the primary", {100, 100, 500, 400}, true, false},
        AreaCase{"the primary exactly", {0, 0, 1919, 1079}, true, false},
        AreaCase{"inside the right one", {2000, 100, 3100, 900}, true, false},
        AreaCase{"its last pixel", {3199, 1023, 3199, 1023}, true, false},
        AreaCase{"one past its right edge", {3100, 100, 3200, 200}, false, false},
        AreaCase{"across the seam, tops aligned", {1800, 100, 2100, 900}, true, true},
        AreaCase{"across the seam into the gap below", {1800, 900, 2100, 1030}, false, true},
        AreaCase{"wholly in the gap", {2000, 1030, 2100, 1070}, false, false},
        AreaCase{"across the left seam at one density", {-100, 500, 100, 700}, true, false},
        AreaCase{"the gap above the left one", {-100, 10, 100, 60}, false, false},
        AreaCase{"across all three", {-10, 100, 1930, 200}, true, true},
        AreaCase{"above every monitor", {100, -20, 200, -1}, false, false},
        AreaCase{"an empty area", {10, 10, 9, 10}, false, false}));

TEST(MonitorsTest, PointsOnTheEdgesBelongToTheMonitorWhoseFirstPixelTheyAre) {
    EXPECT_TRUE(PointOnMonitors(kThree, {1919, 1079}));
    EXPECT_TRUE(PointOnMonitors(kThree, {1920, 0}));
    EXPECT_FALSE(PointOnMonitors(kThree, {1920, 1024}));
    EXPECT_TRUE(PointOnMonitors(kThree, {-1280, 56}));
    EXPECT_FALSE(PointOnMonitors(kThree, {-1, 55}));
    EXPECT_FALSE(PointOnMonitors({}, {0, 0}));
}

}  // namespace
}  // namespace tresmic
