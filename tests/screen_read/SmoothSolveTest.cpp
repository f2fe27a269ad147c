// The smoothed solve on Chromium's own smoothed pictures against the plain dense solve, on
// areas at the picture's corners (where the solve runs out of samples) and in its middle.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "../support/ReferenceUnblend.h"
#include "ReaderFixture.h"
#include "vision/Capture.h"
#include "vision/SmoothScale.h"

namespace tresmic::testing {
namespace {

// One fixture picture: the name PracticeScreen loads it by, and the scale factor
// SmoothScaleCandidates must rank first for it.
struct FixtureCase {
    const char* name;
    double factor;
};

// GoogleTest prints a parameter through this, so a failing case is named by its picture rather
// than shown as raw bytes.
void PrintTo(const FixtureCase& c, std::ostream* os) {
    *os << c.name;
}

class SmoothSolveFixtureTest : public ::testing::TestWithParam<FixtureCase> {};

TEST_P(SmoothSolveFixtureTest, AgreesWithThePlainSolveWithinOneLevel) {
    const FixtureCase c = GetParam();
    const PixelBuffer window = PracticeScreen(c.name);
    ASSERT_FALSE(window.empty());
    const std::vector<DisplayScale> found = SmoothScaleCandidates(window);
    ASSERT_FALSE(found.empty());
    // The first candidate must be the fixture's own factor, because the areas below are cut and
    // solved at that scale.
    ASSERT_DOUBLE_EQ(found.front().factor, c.factor);
    const DisplayScale& scale = found.front();
    const int gw = scale.GameWidth(window.width());
    const int gh = scale.GameHeight(window.height());
    // Inclusive corners, each 90 by 70 game pixels: gw - 90 to gw - 1 and gw/2 - 45 to gw/2 + 44
    // both span 90, as 0 to 89 does.
    for (const Rect game : {Rect{0, 0, 89, 69}, Rect{gw - 90, gh - 70, gw - 1, gh - 1},
                            Rect{gw / 2 - 45, gh / 2 - 35, gw / 2 + 44, gh / 2 + 34}}) {
        // Gives the window area the game area was smoothed into, and the scale to solve it with.
        const SmoothArea source = SmoothAreaSource(scale, game, window.width(), window.height());
        const PixelBuffer piece = CutArea(window, source.from.left, source.from.top,
                                          source.from.right, source.from.bottom);
        const PixelBuffer fast = UnblendSmoothScale(piece, source.scale, 90, 70);
        const PixelBuffer plain = ReferenceUnblend(piece, source.scale, 90, 70);
        // The check passes when MostLevelsApart between the two solves is at most one.
        EXPECT_LE(MostLevelsApart(fast, plain), 1)
            << "area from (" << game.left << ", " << game.top << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(ChromiumSmoothed, SmoothSolveFixtureTest,
                         ::testing::Values(FixtureCase{"s125/board-rows", 1.25},
                                           FixtureCase{"s150/over-2", 1.5}));

}  // namespace
}  // namespace tresmic::testing
