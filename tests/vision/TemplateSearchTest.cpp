/*
 * Tests the template search. A needle is found at the first offset in row order (smallest y, then
 * smallest x) where every channel of every pixel is within the tolerance. The point it reports is
 * the offset plus half the needle's size, rounded down, and a failure sets the point to (-1, -1).
 * A straightforward reference search is checked against FindTemplate over thousands of random
 * images. The area tests take a frozen snapshot of a window on a fake desktop; they check
 * clipping, window against screen coordinates, and NearestMissInArea's report of where and by how
 * much the closest candidate falls short.
 */
#include "vision/TemplateSearch.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <vector>

#include "platform/Platform.h"
#include "platform/fake/FakeDesktop.h"
#include "vision/Capture.h"

namespace tresmic {
namespace {

// This is the background of every haystack, and Needle gives its first pixel this colour.
constexpr Colour kGrey = 0x808080;

PixelBuffer Filled(int width, int height, Colour c) {
    PixelBuffer image(width, height);
    image.fill(c);
    return image;
}

// A needle of distinct colours whose first pixel (unless it is the only one) is the haystacks'
// grey, so that the first pixel alone matches every candidate.
PixelBuffer Needle(int width, int height) {
    PixelBuffer needle(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Red grows with x and green with y, so no two needle pixels share a colour and a
            // shifted placement cannot match by accident.
            needle.setPixel(x, y,
                            MakeColour(static_cast<uint8_t>(40 + 20 * x),
                                       static_cast<uint8_t>(30 + 25 * y), 7));
        }
    }
    // A 1 x 1 needle keeps its own colour; were it grey, it would match at (0, 0) and the "1 x 1"
    // case could not reach (39, 29).
    if (width * height > 1) {
        needle.setPixel(0, 0, kGrey);
    }
    return needle;
}

class TemplateSearch : public ::testing::Test {};

struct Case {
    const char* what;
    int haystack_w, haystack_h;
    int needle_w, needle_h;
    std::vector<Point> placed;  // offsets where the needle is drawn into the haystack
    bool found;
    Point centre;
};

TEST_F(TemplateSearch, FindsTheFirstCandidateInRowOrder) {
    // In the overlap case the second paste at (12, 4) overwrites columns 12..14 of the first copy,
    // leaving a partial match at (9, 4); the search has to reject it and still find (12, 4), whose
    // centre is (12 + 3, 4 + 1) = (15, 5).
    const Case cases[] = {
        {"found early, at the origin", 40, 30, 5, 4, {{0, 0}}, true, {2, 2}},
        {"found late, bottom-right corner", 40, 30, 5, 4, {{35, 26}}, true, {37, 28}},
        {"not found", 40, 30, 5, 4, {}, false, {-1, -1}},
        {"3 x 3 at (10, 4)", 40, 30, 3, 3, {{10, 4}}, true, {11, 5}},
        {"4 x 2 at (10, 4), centre rounds down", 40, 30, 4, 2, {{10, 4}}, true, {12, 5}},
        {"1 x 1", 40, 30, 1, 1, {{39, 29}}, true, {39, 29}},
        {"same size as the haystack", 7, 5, 7, 5, {{0, 0}}, true, {3, 2}},
        {"twice: the smaller y wins", 40, 30, 3, 3, {{30, 3}, {2, 7}}, true, {31, 4}},
        {"twice on one row: the smaller x wins", 40, 30, 3, 3, {{20, 7}, {5, 7}}, true, {6, 8}},
        {"overlapping partial match first", 40, 30, 6, 2, {{9, 4}, {12, 4}}, true, {15, 5}},
    };
    for (const Case& c : cases) {
        PixelBuffer haystack = Filled(c.haystack_w, c.haystack_h, kGrey);
        const PixelBuffer needle = Needle(c.needle_w, c.needle_h);
        for (const Point& at : c.placed) {
            // Pastes happen in the listed order, so a later placement overwrites an earlier one.
            PastePixels(needle, haystack, at.x, at.y);
        }
        // The point starts at (0, 0), so a miss must actively write (-1, -1) into it.
        Point point{0, 0};
        EXPECT_EQ(FindTemplate(haystack, needle, 0, point), c.found) << c.what;
        EXPECT_EQ(point, c.centre) << c.what;
    }
}

TEST_F(TemplateSearch, FindsNothingForImpossibleSizes) {
    const PixelBuffer haystack = Filled(10, 8, kGrey);
    const struct {
        const char* what;
        PixelBuffer haystack, needle;
    } cases[] = {
        {"needle wider", haystack, Filled(11, 1, kGrey)},
        {"needle taller", haystack, Filled(1, 9, kGrey)},
        {"empty needle", haystack, PixelBuffer()},
        {"zero-size haystack", PixelBuffer(), Filled(1, 1, 0)},
        {"both empty", PixelBuffer(), PixelBuffer()},
    };
    for (const auto& c : cases) {
        // A nonzero starting point shows that impossible sizes also reset the point.
        Point point{5, 5};
        EXPECT_FALSE(FindTemplate(c.haystack, c.needle, 0, point)) << c.what;
        EXPECT_EQ(point, (Point{-1, -1})) << c.what;
    }
}

TEST_F(TemplateSearch, ToleranceBoundsEveryChannel) {
    const struct {
        int tolerance;
        Colour haystack, needle;
        bool found;
    } cases[] = {
        {0, MakeColour(100, 100, 100), MakeColour(100, 100, 100), true},
        {0, MakeColour(100, 100, 100), MakeColour(100, 100, 101), false},
        {25, MakeColour(100, 100, 100), MakeColour(125, 75, 100), true},
        {25, MakeColour(100, 100, 100), MakeColour(126, 100, 100), false},
        {25, MakeColour(100, 100, 100), MakeColour(100, 74, 100), false},
        {25, MakeColour(100, 100, 100), MakeColour(100, 100, 126), false},
        {35, MakeColour(0, 255, 20), MakeColour(35, 220, 0), true},
        {35, MakeColour(255, 0, 0), MakeColour(219, 0, 0), false},
        {255, MakeColour(0, 0, 0), MakeColour(255, 255, 255), true},
        {-1, MakeColour(9, 9, 9), MakeColour(9, 9, 9), false},
    };
    for (const auto& c : cases) {
        // The pair sits in the middle of a two-pixel needle so that both the probes and the
        // full compare see it.
        PixelBuffer haystack = Filled(6, 3, 0x123456);
        haystack.setPixel(2, 1, MakeColour(1, 2, 3));
        haystack.setPixel(3, 1, c.haystack);
        PixelBuffer needle(2, 1);
        needle.setPixel(0, 0, MakeColour(1, 2, 3));
        needle.setPixel(1, 0, c.needle);
        Point point;
        EXPECT_EQ(FindTemplate(haystack, needle, c.tolerance, point), c.found)
            << "tolerance " << c.tolerance << " haystack " << std::hex << c.haystack << " needle "
            << c.needle;
        // At tolerance 255 the first offset, (0, 0), already matches; otherwise the 2 x 1 needle
        // is at offset (2, 1), whose centre is (2 + 2/2, 1 + 1/2) = (3, 1).
        if (c.found && c.tolerance < 255) {  // 255 matches at every offset
            EXPECT_EQ(point, (Point{3, 1}));
        }
    }
}

// The search exactly as described: every candidate in order, first mismatch abandons it.
bool ReferenceFind(const PixelBuffer& h, const PixelBuffer& n, int t, Point& point) {
    // On a miss this leaves a default Point, which the comparison with FindTemplate's point below
    // requires to equal what FindTemplate writes on failure.
    point = Point{};
    if (n.empty() || n.width() > h.width() || n.height() > h.height()) {
        return false;
    }
    for (int oy = 0; oy + n.height() <= h.height(); ++oy) {
        for (int ox = 0; ox + n.width() <= h.width(); ++ox) {
            bool all = true;
            for (int y = 0; y < n.height() && all; ++y) {
                for (int x = 0; x < n.width() && all; ++x) {
                    const Colour a = h.pixel(ox + x, oy + y);
                    const Colour b = n.pixel(x, y);
                    all = std::abs(RedOf(a) - RedOf(b)) <= t &&
                          std::abs(GreenOf(a) - GreenOf(b)) <= t &&
                          std::abs(BlueOf(a) - BlueOf(b)) <= t;
                }
            }
            if (all) {
                // The division rounds down: a 4 x 2 needle at (10, 4) gives (12, 5).
                point = Point{ox + n.width() / 2, oy + n.height() / 2};
                return true;
            }
        }
    }
    return false;
}

TEST_F(TemplateSearch, AgreesWithTheStraightSearchOnRandomImages) {
    // Few, close colours make many partial and several full matches per haystack.
    std::mt19937 rng(7);
    const uint8_t levels[] = {100, 101, 103, 110};
    auto random_image = [&](int w, int h) {
        PixelBuffer image(w, h);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                // Red takes one of four levels, green one of the first two, and blue is fixed;
                // tolerances of 0 to 3 then bridge some gaps and not others.
                image.setPixel(x, y, MakeColour(levels[rng() % 4], levels[rng() % 2], 100));
            }
        }
        return image;
    };
    int found = 0;
    for (int round = 0; round < 3000; ++round) {
        const PixelBuffer haystack =
            random_image(1 + static_cast<int>(rng() % 14), 1 + static_cast<int>(rng() % 10));
        PixelBuffer needle =
            random_image(1 + static_cast<int>(rng() % 4), 1 + static_cast<int>(rng() % 3));
        // Half of the rounds cut the needle out of the haystack, which guarantees at least one
        // exact match.
        if (rng() % 2 == 0 && needle.width() <= haystack.width() &&
            needle.height() <= haystack.height()) {
            const int x = static_cast<int>(rng() % (haystack.width() - needle.width() + 1));
            const int y = static_cast<int>(rng() % (haystack.height() - needle.height() + 1));
            // CutArea takes inclusive corners, hence the minus 1.
            needle = CutArea(haystack, x, y, x + needle.width() - 1, y + needle.height() - 1);
        }
        const int tolerance = static_cast<int>(rng() % 4);
        Point expected;
        Point actual;
        const bool want = ReferenceFind(haystack, needle, tolerance, expected);
        ASSERT_EQ(FindTemplate(haystack, needle, tolerance, actual), want) << "round " << round;
        ASSERT_EQ(actual, expected) << "round " << round;
        found += want ? 1 : 0;
    }
    // This count makes sure the comparison exercised real matches and not mostly misses.
    EXPECT_GT(found, 500);
}

class TemplateSearchInArea : public TemplateSearch {
  protected:
    void SetUp() override {
        // A 60 x 40 window at (100, 50) showing the needle at window point (20, 10).
        PixelBuffer image = Filled(60, 40, kGrey);
        PastePixels(needle_, image, 20, 10);
        window_ = desktop_.AddWindow(100, 50, std::move(image));
        // The fake desktop serves as both parts of the platform, and TakeSnapshot goes through it.
        SetPlatform({&desktop_, &desktop_});
        std::optional<WindowSnapshot> shot = TakeSnapshot(window_);
        ASSERT_TRUE(shot.has_value());
        frame_ = std::move(*shot);
    }
    void TearDown() override { SetPlatform({}); }

    // The desktop's background differs from kGrey, so screen pixels outside the window never look
    // like the haystack.
    FakeDesktop desktop_{400, 300, 0x00FF00};
    PixelBuffer needle_ = Needle(5, 3);
    WindowHandle window_ = kNoWindow;
    WindowSnapshot frame_;
};

TEST_F(TemplateSearchInArea, ReportsWindowCoordinatesForAreasPartlyOutside) {
    const struct {
        const char* what;
        Rect area;
        bool found;
        Point centre;
    } cases[] = {
        {"whole window", {0, 0, 59, 39}, true, {22, 11}},
        {"area around the needle", {15, 8, 30, 20}, true, {22, 11}},
        {"area exactly the needle", {20, 10, 24, 12}, true, {22, 11}},
        {"area starting left of and above the window", {-30, -20, 26, 14}, true, {22, 11}},
        {"area reaching past the right and bottom", {18, 9, 500, 400}, true, {22, 11}},
        {"needle cut by the area", {21, 10, 40, 20}, false, {-1, -1}},
        {"area wholly outside", {200, 200, 260, 260}, false, {-1, -1}},
        {"inverted area", {30, 30, 10, 10}, false, {-1, -1}},
    };
    for (const auto& c : cases) {
        Point point;
        EXPECT_EQ(FindTemplateInArea(frame_, needle_, c.area, 0, point),
                  c.found)
            << c.what;
        EXPECT_EQ(point, c.centre) << c.what;
    }
}

TEST_F(TemplateSearchInArea, AFrameIsFrozenAndAScreenFrameShowsTheScreenAsItIsNow) {
    // The snapshot was taken before this move, so the searches in frame_ still find the needle at
    // its old window point.
    desktop_.MoveWindow(window_, 200, 100);
    Point point;
    EXPECT_TRUE(FindTemplateInArea(frame_, needle_, {0, 0, 59, 39}, 0, point));
    EXPECT_EQ(point, (Point{22, 11}));
    const Rect screen_area{150, 60, 399, 299};
    EXPECT_TRUE(FindTemplateInArea(CaptureScreenArea(screen_area), needle_, screen_area, 0, point));
    // A screen frame reports screen coordinates: window (200, 100) plus (22, 11).
    EXPECT_EQ(point, (Point{222, 111}));
    // The black window covers screen x 210..239 and y 105..134, which includes the needle's
    // 220..224 by 110..112.
    desktop_.AddWindow(210, 105, Filled(30, 30, 0));  // covers the needle on the screen
    EXPECT_FALSE(
        FindTemplateInArea(CaptureScreenArea(screen_area), needle_, screen_area, 0, point));
}

TEST_F(TemplateSearchInArea, TheNearestMissSaysWhereAndByHowMuch) {
    PixelBuffer image = Filled(60, 40, kGrey);
    PixelBuffer shifted = needle_;
    // One pixel of the needle 30 levels off on red: the miss is there, by 30.
    const Colour c = shifted.pixel(2, 1);
    // The pixel's red is 40 + 20 × 2 = 80, and it becomes 110; the modulo only keeps the value
    // within a byte.
    shifted.setPixel(2, 1, MakeColour(static_cast<uint8_t>((RedOf(c) + 30) % 256), GreenOf(c),
                                      BlueOf(c)));
    PastePixels(shifted, image, 20, 10);
    const WindowSnapshot frame = FrameOf(std::move(image));
    Point point;
    // A gap of exactly 30 fails at 29 and passes at 30.
    EXPECT_FALSE(FindTemplateInArea(frame, needle_, {0, 0, 59, 39}, 29, point));
    EXPECT_TRUE(FindTemplateInArea(frame, needle_, {0, 0, 59, 39}, 30, point));
    const NearMiss miss = NearestMissInArea(frame, needle_, {0, 0, 59, 39});
    ASSERT_TRUE(miss.found);
    EXPECT_EQ(miss.centre, (Point{22, 11}));
    EXPECT_EQ(miss.largestDifference, 30);
    // A 4 x 4 area cannot hold the 5 x 3 needle, so there is no candidate at all.
    EXPECT_FALSE(NearestMissInArea(frame, needle_, {0, 0, 3, 3}).found);
}

}  // namespace
}  // namespace tresmic
