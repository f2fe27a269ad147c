// Chromium's own pictures of the practice game zoomed out with Ctrl+minus (tools/capture-fixtures
// with CAPTURE_ZOOM_OUT and CAPTURE_CROP), cropped to the canvas and stored with a palette. The
// board marker brought down to the zoom is found where the canvas has it at 100 %.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>

#include "ReaderFixture.h"
#include "../support/ScreenCaseName.h"
#include "vision/Resources.h"
#include "vision/TemplateSearch.h"
#include "vision/ZoomOut.h"

namespace tresmic::testing {
namespace {

constexpr int kBoardMarker = 157;
// The 100 % capture's canvas: 20 pixels from the window's left, 12 below the page's top at 87.
constexpr int kPageTop = 87;
constexpr int kCanvasLeft = 20;
constexpr int kCanvasTop = 12;
constexpr int kCanvasWidth = 760;
constexpr int kWindowWidth = 800;

struct Zoom {
    const char* folder;
    double factor;
    Point crop;  // the crop's top left in the window
};
// Chromium draws 90, 80 and 75 % as an exact nearest-neighbour sampling of the canvas. Its 67 %
// is none: at no single origin do more than 97.6 % of the canvas's pixels fit one, so offsets
// measured from a marker found there do not hold across the board, and it has no fixture here.

void PrintTo(const Zoom& z, std::ostream* os) {
    *os << z.folder;
}

const char* const kScreens[] = {"dialog1", "dialog2", "board-rows", "board-column",
                                "over-0",  "over-1",  "over-2",     "over-yellow"};

class ZoomedOutCapturesTest : public ::testing::TestWithParam<std::tuple<const char*, Zoom>> {};

TEST_P(ZoomedOutCapturesTest, BoardMarkerIsFoundWhereTheCanvasHasIt) {
    const auto& [file, zoom] = GetParam();
    const PixelBuffer marker = LoadResourceBitmap(kBoardMarker);
    Point centre;
    ASSERT_TRUE(FindTemplate(PracticeScreen(file), marker, centre));
    const Point expected{centre.x - marker.width() / 2 - kCanvasLeft,
                         centre.y - marker.height() / 2 - kPageTop - kCanvasTop};

    const PixelBuffer picture = PracticeScreen(std::string(zoom.folder) + "/" + file);
    const auto found = FindZoomedOut(picture, marker, zoom.factor);
    ASSERT_TRUE(found.has_value());
    // The page is laid out in CSS pixels, the window's width over the factor wide, and the
    // canvas centred in it; Chromium puts the canvas's corner on the nearest whole pixel.
    const double canvas_x =
        std::round(std::floor((kWindowWidth / zoom.factor - kCanvasWidth) / 2) * zoom.factor);
    const double canvas_y = std::round(kPageTop + kCanvasTop * zoom.factor);
    EXPECT_EQ(std::lround((found->edgeX + zoom.crop.x - canvas_x) / zoom.factor), expected.x);
    EXPECT_EQ(std::lround((found->edgeY + zoom.crop.y - canvas_y) / zoom.factor), expected.y);
}

INSTANTIATE_TEST_SUITE_P(
    ChromiumZoomedOut, ZoomedOutCapturesTest,
    ::testing::Combine(::testing::ValuesIn(kScreens),
                       ::testing::Values(Zoom{"z90", 0.9, {54, 94}}, Zoom{"z80", 0.8, {92, 93}},
                                         Zoom{"z75", 0.75, {111, 92}})),
    ScreenCaseName<Zoom>);

}  // namespace
}  // namespace tresmic::testing
