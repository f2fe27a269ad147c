// The colour test before a marker's template search: it may pass an area over only where no
// pixel lies within the search's tolerance of the template's most colourful pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "ScreenFixture.h"
#include "screen/GameLocator.h"
#include "screen/MarkerPretest.h"

namespace tresmic::testing {
namespace {

// One scenario: when paint is set, a single pixel of colour goes at `at` on an otherwise grey
// page, and expected is what every call on area must return.
struct PretestCase {
    const char* what;
    bool paint;
    Colour colour;
    Point at;  // in the frame's coordinates, whose top left is (1000, 500)
    Rect area;
    bool expected;
};

TEST(MarkerPretest, PassesOverOnlyAreasWithoutAPixelNearTheTemplatesOwn) {
    const int tolerance = NativeTolerance(SearchKind::EdgeMarker);
    // Pinned at 35 so the cases sit on the tolerance's edge: from the orange (255, 150, 0), (220,
    // 185, 35) moves each channel by exactly 35 and must still pass, while green 186 or blue 36 is
    // 36 away and must not.
    ASSERT_EQ(tolerance, 35);
    // Rect bounds are inclusive: the 100-pixel-wide frame from x 1000 has 1000 to 1049 as its left
    // half, so a pixel at 1049 counts and one at 1050 does not.
    const Rect left_half{1000, 500, 1049, 559};
    // The last case's area runs past the frame's right and bottom edges, yet the pixel on the
    // frame's last one, (1099, 559), is still found.
    const PretestCase cases[] = {
        {"a page of grey", false, 0, {}, left_half, false},
        {"the rim's orange", true, MakeColour(255, 150, 0), {1020, 530}, left_half, true},
        {"moved by the tolerance", true, MakeColour(220, 185, 35), {1020, 530}, left_half, true},
        {"green one level past it", true, MakeColour(255, 186, 0), {1020, 530}, left_half, false},
        {"blue one level past it", true, MakeColour(255, 150, 36), {1020, 530}, left_half, false},
        {"on the area's last column", true, MakeColour(255, 150, 0), {1049, 559}, left_half, true},
        {"one column beyond the area", true, MakeColour(255, 150, 0), {1050, 530}, left_half,
         false},
        {"an area reaching past the frame", true, MakeColour(255, 150, 0), {1099, 559},
         {1060, 540, 1200, 700}, true},
    };
    for (const PretestCase& c : cases) {
        SCOPED_TRACE(c.what);
        WindowSnapshot frame;
        frame.pixels = Page(100, 60);
        frame.origin = {1000, 500};
        if (c.paint) {
            // Pixels are indexed from the frame's top left, so the origin is subtracted from the
            // case's point.
            frame.pixels.setPixel(c.at.x - 1000, c.at.y - 500, c.colour);
        }
        for (int id : kEdgeMarkers) {
            EXPECT_EQ(AreaMayHoldTemplate(frame, id, c.area, tolerance), c.expected) << id;
        }
        EXPECT_EQ(AreaMayHoldAnyTemplate(frame, kEdgeMarkers, c.area, tolerance), c.expected);
    }
}

TEST(MarkerPretest, AFrameWithUnknownLinesIsAlwaysSearched) {
    WindowSnapshot frame;
    frame.pixels = Page(100, 60);
    frame.unknown.columns.assign(100, kLineKnown);
    // One unknown column among 100 makes even a grey page worth searching at zero tolerance;
    // resetting the lines lets the same page be passed over.
    frame.unknown.columns[40] = kLineUnknown;
    EXPECT_TRUE(AreaMayHoldTemplate(frame, kBoardMarker, {0, 0, 99, 59}, 0));
    frame.unknown = UnknownLines{};
    EXPECT_FALSE(AreaMayHoldTemplate(frame, kBoardMarker, {0, 0, 99, 59}, 0));
}

// The test must never hide a marker the search finds: each marker with every channel moved by
// the whole tolerance is still located.
TEST_F(ScreenTest, AnEdgeMarkerMovedByTheWholeToleranceIsStillFound) {
    for (const int shift : {35, -35}) {
        SCOPED_TRACE(shift);
        PixelBuffer page = Page(1200, 600);
        PaintEdgeMarker(page, {700, 300});
        // The 7 by 23 box around the centre; the rim painted from x + 20 lies outside it and keeps
        // its colour.
        const Rect marker{700 - 3, 300 - 11, 700 + 3, 300 + 11};
        for (int y = marker.top; y <= marker.bottom; ++y) {
            for (int x = marker.left; x <= marker.right; ++x) {
                const Colour c = page.pixel(x, y);
                // Clamping keeps channels in 0 to 255, so one near an end moves by less than the
                // shift.
                auto move = [shift](int v) { return static_cast<uint8_t>(std::clamp(v + shift, 0, 255)); };
                page.setPixel(x, y, MakeColour(move(RedOf(c)), move(GreenOf(c)), move(BlueOf(c))));
            }
        }
        const WindowSnapshot frame = FrameOf(page);
        const std::optional<Point> found =
            FindEdgeMarker(frame, *NativeView(), {600, 200, 800, 400});
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(*found, (Point{700, 300}));
    }
}

}  // namespace
}  // namespace tresmic::testing
