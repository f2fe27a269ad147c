// Chromium's own pictures of the practice game zoomed out with Ctrl+minus (tools/capture-fixtures
// with CAPTURE_ZOOM_OUT and CAPTURE_CROP), cropped to the canvas and stored with a palette. The
// board marker brought down to the zoom is found where the canvas has it at 100 %, and the game
// screen locates and reads each screen as the 100 % capture of it, and clicks where it aims.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string>
#include <tuple>

#include "BoardReading.h"
#include "ReaderFixture.h"
#include "../support/ScreenCaseName.h"
#include "vision/Capture.h"
#include "vision/Resources.h"
#include "vision/TemplateSearch.h"
#include "vision/ZoomOut.h"

namespace tresmic::testing {
namespace {

constexpr int kBoardMarker = 157;

struct Point2 {
    double x;
    double y;
};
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
    bool read;   // the game is read at this zoom; else it is refused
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
    ASSERT_TRUE(FindTemplate(PracticeScreen(file), marker, 0, centre));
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

// Where the canvas's corner lies in the crop of a capture at the zoom, in window pixels.
Point CanvasInCrop(const Zoom& zoom) {
    return {static_cast<int>(std::lround(
                std::floor((kWindowWidth / zoom.factor - kCanvasWidth) / 2) * zoom.factor)) -
                zoom.crop.x,
            static_cast<int>(std::lround(kPageTop + kCanvasTop * zoom.factor)) - zoom.crop.y};
}

// A reading's positions moved by (dx, dy) game pixels.
Reading Moved(Reading r, int dx, int dy) {
    r.origin = {r.origin.x + dx, r.origin.y + dy};
    for (Rect& b : r.buttons) {
        b = {b.left + dx, b.top + dy, b.right + dx, b.bottom + dy};
    }
    r.letterGrid = {r.letterGrid.x + dx, r.letterGrid.y + dy};
    return r;
}

// The picture's own pixel that window pixel k shows, its edge at `edge` window pixels.
int ShownPixel(int k, double edge, double factor) {
    return static_cast<int>(std::floor((k + 0.5 - edge) / factor));
}

// Every window pixel the clicks aim at lies on the window and shows a game pixel inside what it
// aims at: a rectangle's corner pixel shows the corner or, when no window pixel shows that, its
// neighbour inside; letter A's point shows it or its right (lower) neighbour. The game pixels
// are the picture's own, whose edge lies at `edge` in the window.
// With off_x, the game pixel shown may lie that many pixels left or right of those besides.
void ExpectClicksLandOnTheGame(const Reading& got, const Reading& picture_own, Point2 edge,
                               double factor, int width, int height, int off_x = 0) {
    auto shows = [&](Point window, Point game, int slack_x, int slack_y) {
        if (window.x < 0 || window.y < 0 || window.x >= width || window.y >= height) {
            return false;
        }
        const int gx = ShownPixel(window.x, edge.x, factor);
        const int gy = ShownPixel(window.y, edge.y, factor);
        const bool x_ok = gx == game.x || gx == game.x + slack_x ||
                          (gx >= game.x - off_x && gx <= game.x + off_x);
        return x_ok && (gy == game.y || gy == game.y + slack_y);
    };
    for (size_t i = 0; i < got.buttons.size(); ++i) {
        const Rect& g = picture_own.buttons[i];
        const Rect& w = got.windowButtons[i];
        EXPECT_TRUE(shows({w.left, w.top}, {g.left, g.top}, 1, 1)) << "button " << i;
        EXPECT_TRUE(shows({w.right, w.bottom}, {g.right, g.bottom}, -1, -1)) << "button " << i;
    }
    if (got.layout == BoardMarkerLayout) {
        EXPECT_TRUE(shows(got.windowLetterGrid, picture_own.letterGrid, 1, 1));
    }
}

// The result numbers the game-over screens show in the captures at each zoom: several were
// taken from other games than the 100 % ones (other words and letters, the dialogs over
// another board), so the board and the buttons are compared with the 100 % screen, and the
// letters and words only where the game is the same.
int ShownResult(const std::string& file, const std::string& folder) {
    const struct {
        const char* file;
        int z90, z80, z75;
    } results[] = {{"over-0", 51, 23, 51}, {"over-1", 23, 23, 51}, {"over-2", 0, 0, 0},
                   {"over-yellow", 51, 51, 16}};
    for (const auto& r : results) {
        if (file == r.file) {
            return folder == "z90" ? r.z90 : folder == "z80" ? r.z80 : r.z75;
        }
    }
    return -1;
}

TEST_P(ZoomedOutCapturesTest, ReadAsTheSameScreenAt100PercentAndClickedWhereTheyAim) {
    const auto& [file, zoom] = GetParam();
    const Reading native = Read(PracticeScreen(file), 6);
    ASSERT_TRUE(native.located);
    // Rows and columns of black below and right of a crop smaller than the finder takes.
    const PixelBuffer crop = PracticeScreen(std::string(zoom.folder) + "/" + file);
    const PixelBuffer picture = CutArea(crop, 0, 0, std::max(crop.width(), 460) - 1,
                                        std::max(crop.height(), 420) - 1);
    const Reading got = Read(picture, 12);
    if (!zoom.read) {
        EXPECT_FALSE(got.located);
        return;
    }
    ASSERT_TRUE(got.located);
    EXPECT_DOUBLE_EQ(got.zoom.factor, zoom.factor);
    EXPECT_TRUE(got.scale.IsNative());
    // In canvas pixels: the page lays the canvas out elsewhere at another zoom.
    const Point canvas = CanvasInCrop(zoom);
    const double canvas_x = (canvas.x - got.zoom.phaseX) / zoom.factor;
    const double canvas_y = (canvas.y - got.zoom.phaseY) / zoom.factor;
    // The canvas's corner is a game pixel's corner under the zoom found.
    ASSERT_NEAR(canvas_x, std::round(canvas_x), 0.2);
    ASSERT_NEAR(canvas_y, std::round(canvas_y), 0.2);
    const int dx = static_cast<int>(std::lround(canvas_x)) - kCanvasLeft;
    const int dy = static_cast<int>(std::lround(canvas_y)) - kPageTop - kCanvasTop;
    const Reading expected = Moved(native, dx, dy);
    EXPECT_EQ(got.state, expected.state);
    EXPECT_EQ(got.layout, expected.layout);
    EXPECT_EQ(got.origin, expected.origin);
    // The game-over button found by the edge marker beside it (the yellow one) may lie a pixel
    // to the left: the marker is matched with tolerance on the button's flat border.
    for (size_t i = 0; i < got.buttons.size(); ++i) {
        const Rect& g = got.buttons[i];
        const Rect& e = expected.buttons[i];
        const int slack = i == kGameOverButton && std::string(file) == "over-yellow" ? 1 : 0;
        EXPECT_TRUE(g.top == e.top && g.bottom == e.bottom && std::abs(g.left - e.left) <= slack &&
                    g.right - g.left == e.right - e.left)
            << "button " << i << " at " << g.left << "," << g.top << " for " << e.left << ","
            << e.top;
    }
    EXPECT_EQ(got.letterGrid, expected.letterGrid);
    if (std::string(file).rfind("board-", 0) == 0) {
        EXPECT_EQ(got.letters, expected.letters);
        EXPECT_EQ(got.words, expected.words);
    }
    if (got.state[kGameOverButton] == 'X') {
        EXPECT_EQ(got.result, ShownResult(file, zoom.folder));
    }

    // The clicks, checked against the canvas's own pixels (the game-over button's as read). Chromium puts the canvas's corner on
    // a whole pixel, where some window pixels' centres fall exactly on the line between two of
    // its pixels; which one such a window pixel shows, the picture tells, and the phase found
    // from it resolves it the same way.
    const Reading in_canvas = Moved(got, -dx - kCanvasLeft, -dy - kPageTop - kCanvasTop);
    const Point2 edge{got.zoom.phaseX + std::round(canvas_x) * zoom.factor,
                      got.zoom.phaseY + std::round(canvas_y) * zoom.factor};
    ExpectClicksLandOnTheGame(got, in_canvas, edge, zoom.factor, picture.width(),
                              picture.height());
}

INSTANTIATE_TEST_SUITE_P(
    ChromiumZoomedOut, ZoomedOutCapturesTest,
    ::testing::Combine(::testing::ValuesIn(kScreens),
                       ::testing::Values(Zoom{"z90", 0.9, {54, 94}, true},
                                         Zoom{"z80", 0.8, {92, 93}, true},
                                         Zoom{"z75", 0.75, {111, 92}, false})),
    ScreenCaseName<Zoom>);


// The 100 % screens drawn below 100 % at phases the captures do not have, as a browser samples
// a pixelated canvas: read as at 100 %, clicked where they aim; at 75 % refused.
struct Sampling {
    double factor;
    double phaseX;
    double phaseY;
    bool read;
};

void PrintTo(const Sampling& s, std::ostream* os) {
    *os << s.factor << " at (" << s.phaseX << ", " << s.phaseY << ")";
}

const char* const kAllScreens[] = {"start",  "start-hover", "dialog1", "dialog2", "board-rows",
                                   "board-column", "over-0", "over-1", "over-2", "over-yellow"};

class ZoomedOutScreensTest
    : public ::testing::TestWithParam<std::tuple<const char*, Sampling>> {};

TEST_P(ZoomedOutScreensTest, ReadAsAt100PercentAndClickedWhereTheyAim) {
    const auto& [file, sampling] = GetParam();
    const PixelBuffer native = PracticeScreen(file);
    const Reading expected = Read(native, 6);
    ASSERT_TRUE(expected.located);
    const PixelBuffer picture =
        ZoomOutPicture(native, sampling.factor, sampling.phaseX, sampling.phaseY);
    const Reading got = Read(picture, 12);
    if (!sampling.read) {
        EXPECT_FALSE(got.located);
        return;
    }
    ASSERT_TRUE(got.located);
    EXPECT_DOUBLE_EQ(got.zoom.factor, sampling.factor);
    // The reader's game pixels are the screen's own, counted from a pixel left of (above) the
    // window's first when the picture's edge lies nearer the one before.
    const double shift_x = (sampling.phaseX - got.zoom.phaseX) / sampling.factor;
    const double shift_y = (sampling.phaseY - got.zoom.phaseY) / sampling.factor;
    ASSERT_NEAR(shift_x, std::round(shift_x), 0.2);
    ASSERT_NEAR(shift_y, std::round(shift_y), 0.2);
    const Reading moved = Moved(expected, static_cast<int>(std::lround(shift_x)),
                                static_cast<int>(std::lround(shift_y)));
    EXPECT_EQ(got.state, moved.state);
    EXPECT_EQ(got.layout, moved.layout);
    EXPECT_EQ(got.result, moved.result);
    // The edge marker (the start screens' and the yellow game-over button's) is matched with
    // tolerance on flat colour: below 100 % it may be found one game pixel left of its place,
    // and what is measured from it with it. The board marker is matched exactly.
    const int off_x = got.layout == EdgeMarkerLayout || file == std::string("over-yellow") ? 1 : 0;
    if (got.layout == EdgeMarkerLayout) {
        EXPECT_LE(std::abs(got.origin.x - moved.origin.x), off_x);
        EXPECT_EQ(got.origin.y, moved.origin.y);
    } else {
        EXPECT_EQ(got.origin, moved.origin);
        EXPECT_EQ(got.letterGrid, moved.letterGrid);
    }
    for (size_t i = 0; i < got.buttons.size(); ++i) {
        const Rect& g = got.buttons[i];
        const Rect& e = moved.buttons[i];
        EXPECT_TRUE(g.top == e.top && g.bottom == e.bottom &&
                    std::abs(g.left - e.left) <= off_x && g.right - g.left == e.right - e.left)
            << "button " << i << " at " << g.left << "," << g.top << " for " << e.left << ","
            << e.top;
    }
    // Under a dialog or the game-over box, where nothing is played, the letter buttons and
    // tiles it covers in part may count otherwise: there the letters read are compared.
    if (got.state.find('X') == std::string::npos) {
        EXPECT_EQ(got.letters, moved.letters);
        EXPECT_EQ(got.words, moved.words);
    } else {
        auto letters_of = [](std::string s) {
            s.erase(std::remove(s.begin(), s.end(), '.'), s.end());
            return s;
        };
        EXPECT_EQ(letters_of(got.letters), letters_of(moved.letters));
    }
    ExpectClicksLandOnTheGame(got, expected, {sampling.phaseX, sampling.phaseY}, sampling.factor,
                              picture.width(), picture.height(), off_x);
}

std::string SamplingName(const ::testing::TestParamInfo<std::tuple<const char*, Sampling>>& info) {
    const Sampling& s = std::get<1>(info.param);
    std::string name = std::string(std::get<0>(info.param)) + "_z" +
                       std::to_string(std::lround(s.factor * 100)) + "_" +
                       std::to_string(std::lround(s.phaseX * 100 + 50)) + "_" +
                       std::to_string(std::lround(s.phaseY * 100 + 50));
    for (char& ch : name) {
        ch = ch == '-' ? '_' : ch;
    }
    return name;
}

// Phases off the ones at which a pixel centre falls exactly on an edge between two of the
// screen's pixels.
INSTANTIATE_TEST_SUITE_P(
    Sampled, ZoomedOutScreensTest,
    ::testing::Combine(::testing::ValuesIn(kAllScreens),
                       ::testing::Values(Sampling{0.9, 0.25, -0.15, true},
                                         Sampling{0.8, -0.2, 0.2, true},
                                         Sampling{0.8, 0.0, 0.4, true},
                                         Sampling{0.8, 0.2, -0.2, true},
                                         Sampling{0.75, 0.125, -0.375, false})),
    SamplingName);

}  // namespace
}  // namespace tresmic::testing
