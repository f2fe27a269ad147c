/*
 * Tests the colour searches on small images from ImageWith, which paints chosen points in a target
 * colour on white. FindColour is driven from a table of bounds and scan modes to pin down how it
 * scans, how it breaks ties, how it clips and how it treats unknown modes. FindColourInImage and
 * FindColourInArea are checked the same way, the area form taking inclusive right and bottom edges
 * in window coordinates. Each search writes (-1, -1) when it finds nothing. CountColour is checked
 * across tolerances, and Binarise for turning every pixel into exactly the ink or paper colour it
 * is given.
 */
#include "vision/ColourSearch.h"

#include <gtest/gtest.h>

#include <climits>
#include <initializer_list>
#include <vector>

#include "vision/Capture.h"

namespace tresmic {
namespace {

constexpr Colour kWhite = 0xFFFFFF;
constexpr Colour kBlack = 0x000000;
constexpr Colour kTarget = MakeColour(10, 200, 30);  // distinct channels catch swapped ones

// Builds a w by h white image with each listed point set to colour; a point listed twice is simply
// written twice.
PixelBuffer ImageWith(int w, int h, std::initializer_list<Point> points, Colour colour = kTarget) {
    PixelBuffer image(w, h);
    image.fill(kWhite);
    for (const Point p : points) {
        image.setPixel(p.x, p.y, colour);
    }
    return image;
}

// An empty fixture, so the tests are grouped under the ColourSearch name with TEST_F.
class ColourSearch : public ::testing::Test {};

// One row of the table: the bounds as FindColour takes them, the scan mode, and the result and
// point expected, which is (-1, -1) when nothing is found.
struct ScanCase {
    const char* name;
    int x0, y0, x1, y1;
    ScanMode scan;
    bool found;
    Point point;
};

TEST_F(ColourSearch, FindColourScanModesAndClipping) {
    // Matches at (5, 9), (5, 2) and (8, 1); the image's last column and row hold a match each
    // too, to show the bounds are half-open and clipped, not read past.
    const PixelBuffer image = ImageWith(12, 14, {{5, 9}, {5, 2}, {8, 1}, {11, 4}, {3, 13}});
    // Bounds 0, 0, 11, 13 are half-open, so (11, 4) and (3, 13) fall outside them. Leftmost then
    // finds x 5 at (5, 9) and (5, 2) and takes the smaller y, (5, 2); topmost and rightmost both
    // give (8, 1), and bottommost gives (5, 9). Over the whole 12 by 14 image, (3, 13) becomes
    // leftmost.
    const ScanCase cases[] = {
        {"leftmost", 0, 0, 11, 13, kScanLeftmost, true, {5, 2}},
        {"rightmost", 0, 0, 11, 13, kScanRightmost, true, {8, 1}},
        {"topmost", 0, 0, 11, 13, kScanTopmost, true, {8, 1}},
        {"bottommost", 0, 0, 11, 13, kScanBottommost, true, {5, 9}},
        {"mode 2", 0, 0, 11, 13, ScanMode{2, 0}, false, {-1, -1}},
        {"direction 2", 0, 0, 11, 13, ScanMode{0, 2}, false, {-1, -1}},
        {"negative pair", 0, 0, 11, 13, ScanMode{-1, 1}, false, {-1, -1}},
        {"whole image leftmost", 0, 0, 12, 14, kScanLeftmost, true, {3, 13}},
        {"whole image rightmost", 0, 0, 12, 14, kScanRightmost, true, {11, 4}},
        {"whole image bottommost", 0, 0, 12, 14, kScanBottommost, true, {3, 13}},
        {"beyond the image is clipped", -7, -3, 500, 900, kScanRightmost, true, {11, 4}},
        {"extreme bounds", INT_MIN, INT_MIN, INT_MAX, INT_MAX, kScanBottommost, true, {3, 13}},
        {"x0 cuts off column 5", 6, 0, 11, 13, kScanLeftmost, true, {8, 1}},
        {"x1 is exclusive", 0, 0, 5, 13, kScanLeftmost, false, {-1, -1}},
        {"x1 just past a match", 0, 0, 6, 13, kScanRightmost, true, {5, 2}},
        {"y1 is exclusive", 0, 0, 11, 9, kScanBottommost, true, {5, 2}},
        {"y0 cuts off rows", 0, 2, 11, 13, kScanTopmost, true, {5, 2}},
        {"x0 at the right edge", 12, 0, 20, 14, kScanLeftmost, false, {-1, -1}},
        {"y0 at the bottom edge", 0, 14, 12, 20, kScanTopmost, false, {-1, -1}},
        {"inverted columns", 9, 0, 3, 14, kScanTopmost, false, {-1, -1}},
        {"inverted rows", 0, 10, 12, 1, kScanBottommost, false, {-1, -1}},
        {"empty bounds", 5, 2, 5, 3, kScanLeftmost, false, {-1, -1}},
        {"all negative", -9, -9, -1, -1, kScanLeftmost, false, {-1, -1}},
    };
    for (const ScanCase& c : cases) {
        // The point starts at (7, 7), which is no sentinel, so each case shows that FindColour
        // overwrites it on failure as well as on success.
        Point p{7, 7};
        EXPECT_EQ(FindColour(image, kTarget, c.x0, c.y0, c.x1, c.y1, c.scan, 0, p), c.found) << c.name;
        EXPECT_EQ(p, c.point) << c.name;
    }
}

// Ties go to the smaller value on the other axis. Leftmost picks (2, 3) over (2, 6), rightmost
// picks (7, 1) over (7, 5), and topmost picks (4, 1) over (7, 1).
TEST_F(ColourSearch, TiesAreBrokenByTheOtherAxis) {
    // Two matches share the smallest x, two the largest x, two the top row, two the bottom row.
    const PixelBuffer image = ImageWith(10, 10, {{2, 6}, {2, 3}, {7, 1}, {4, 1}, {7, 5}, {5, 8}});
    Point p;
    ASSERT_TRUE(FindColourInImage(image, kTarget, kScanLeftmost, 0, p));
    EXPECT_EQ(p, (Point{2, 3}));
    ASSERT_TRUE(FindColourInImage(image, kTarget, kScanRightmost, 0, p));
    EXPECT_EQ(p, (Point{7, 1}));
    ASSERT_TRUE(FindColourInImage(image, kTarget, kScanTopmost, 0, p));
    EXPECT_EQ(p, (Point{4, 1}));
    ASSERT_TRUE(FindColourInImage(image, kTarget, kScanBottommost, 0, p));
    EXPECT_EQ(p, (Point{5, 8}));
}

// Tolerance is per channel and inclusive. Both channels of (125, 75, 100) are 25 from 100, so that
// colour matches at 25 even though the differences add up to 50. Red 126 or blue 74 is 26 away and
// fails, and green 101 fails at tolerance 0.
TEST_F(ColourSearch, FindColourMatchesWithinTheToleranceItIsGiven) {
    const PixelBuffer image = ImageWith(4, 1, {{1, 0}, {3, 0}}, MakeColour(100, 100, 100));
    Point p;
    EXPECT_TRUE(FindColourInImage(image, MakeColour(125, 75, 100), kScanLeftmost, 25, p));
    EXPECT_EQ(p, (Point{1, 0}));
    EXPECT_FALSE(FindColourInImage(image, MakeColour(126, 100, 100), kScanLeftmost, 25, p));
    EXPECT_FALSE(FindColourInImage(image, MakeColour(100, 100, 74), kScanLeftmost, 25, p));
    EXPECT_FALSE(FindColourInImage(image, MakeColour(100, 101, 100), kScanLeftmost, 0, p));
    EXPECT_TRUE(FindColourInImage(image, MakeColour(100, 100, 100), kScanRightmost, 0, p));
    EXPECT_EQ(p, (Point{3, 0}));
    // Each channel is compared with its own: the colour with red and blue swapped is not there.
    const PixelBuffer mixed = ImageWith(3, 3, {{1, 1}});
    EXPECT_TRUE(FindColourInImage(mixed, kTarget, kScanTopmost, 0, p));
    // Red and blue each differ by 20 from (10, 200, 30), so the swapped colour fails at tolerance
    // 0.
    EXPECT_FALSE(FindColourInImage(mixed, MakeColour(30, 200, 10), kScanTopmost, 0, p));
}

TEST_F(ColourSearch, FindColourOnAnEmptyImageFindsNothing) {
    Point p{3, 3};
    // A default PixelBuffer has no pixels, so the search fails and resets the point from (3, 3).
    EXPECT_FALSE(FindColourInImage(PixelBuffer(), kBlack, kScanLeftmost, 0, p));
    EXPECT_EQ(p, (Point{-1, -1}));
}

// Area {100, 200, 139, 259} holds only (103, 204). The result is that point as it stands in the
// frame, not (3, 4) counted from the area's corner.
TEST_F(ColourSearch, InAreaSearchesReturnWindowCoordinates) {
    const WindowSnapshot frame = FrameOf(ImageWith(300, 300, {{103, 204}, {90, 204}, {140, 250}}));
    Point p;
    ASSERT_TRUE(FindColourInArea(frame, kTarget, {100, 200, 139, 259}, kScanLeftmost, 0, p));
    EXPECT_EQ(p, (Point{103, 204}));
    // The right and bottom edges of an area are inclusive.
    ASSERT_TRUE(FindColourInArea(frame, kTarget, {104, 200, 140, 250}, kScanRightmost, 0, p));
    EXPECT_EQ(p, (Point{140, 250}));
    // Left 104 drops (103, 204), and bottom 249 with right 139 drops (140, 250), so nothing is
    // left.
    EXPECT_FALSE(FindColourInArea(frame, kTarget, {104, 200, 139, 249}, kScanLeftmost, 0, p));
    EXPECT_EQ(p, (Point{-1, -1}));

    EXPECT_EQ(CountColourInArea(frame, kTarget, {90, 204, 140, 250}, 0), 3);
    // Left 91 drops (90, 204) and bottom 249 drops (140, 250), leaving only (103, 204).
    EXPECT_EQ(CountColourInArea(frame, kTarget, {91, 204, 140, 249}, 0), 1);
}

// Three pixels differ from (100, 100, 100) by 0, by 10 on red and green, and by 11 on red, so
// tolerances 0, 10 and 11 count 1, 2 and 3. The other 7 of the 10 pixels are white. Tolerance 255
// takes all 10, and -1 takes none, since no difference is below zero.
TEST_F(ColourSearch, CountColourTakesItsToleranceAsAnArgument) {
    PixelBuffer image(5, 2);
    image.fill(kWhite);
    image.setPixel(0, 0, MakeColour(100, 100, 100));
    image.setPixel(4, 1, MakeColour(110, 90, 100));
    image.setPixel(2, 1, MakeColour(111, 100, 100));
    EXPECT_EQ(CountColour(image, MakeColour(100, 100, 100), 0), 1);
    EXPECT_EQ(CountColour(image, MakeColour(100, 100, 100), 10), 2);
    EXPECT_EQ(CountColour(image, MakeColour(100, 100, 100), 11), 3);
    EXPECT_EQ(CountColour(image, kWhite, 0), 7);
    EXPECT_EQ(CountColour(image, kWhite, 255), 10);
    EXPECT_EQ(CountColour(image, kWhite, -1), 0);
    EXPECT_EQ(CountColour(PixelBuffer(), kWhite, 0), 0);
}

TEST_F(ColourSearch, BinariseLeavesExactlyInkAndPaper) {
    PixelBuffer image(4, 2);
    image.fill(MakeColour(200, 200, 200));
    image.setPixel(0, 0, MakeColour(70, 70, 70));
    image.setPixel(1, 0, MakeColour(76, 0, 0));
    image.setPixel(3, 1, MakeColour(75, 75, 75));
    const Colour ink = kBlack;
    const Colour paper = kWhite;
    // 75 is a per-channel distance from the ink colour. (70, 70, 70) and (75, 75, 75) become ink;
    // (76, 0, 0) becomes paper because of red alone, though its channels average 25.
    const BinarisedImage b = Binarise(image, ink, paper, 75);
    EXPECT_TRUE(b.has_ink);
    ASSERT_EQ(b.image.width(), 4);
    ASSERT_EQ(b.image.height(), 2);
    // Row-major: row 0 from x 0 to 3, then row 1.
    const std::vector<Colour> expected = {ink, paper, paper, paper, paper, paper, paper, ink};
    std::vector<Colour> got;
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 4; ++x) {
            got.push_back(b.image.pixel(x, y));
        }
    }
    EXPECT_EQ(got, expected);
    EXPECT_EQ(image.pixel(0, 0), MakeColour(70, 70, 70)) << "the source is left alone";
}

TEST_F(ColourSearch, BinariseWritesTheGivenColoursExactly) {
    // Colour keeps red in its low byte.
    const Colour ink = 0x0096FF;  // red 255, green 150, blue 0
    const Colour paper = 0x123456;
    PixelBuffer image(2, 1);
    image.setPixel(0, 0, MakeColour(250, 155, 5));
    image.setPixel(1, 0, MakeColour(0, 0, 0));
    // (250, 155, 5) is within 5 of the ink colour on every channel and becomes ink; black is 255
    // off in red and becomes paper.
    const BinarisedImage b = Binarise(image, ink, paper, 5);
    EXPECT_TRUE(b.has_ink);
    EXPECT_EQ(b.image.pixel(0, 0), ink);
    EXPECT_EQ(b.image.pixel(1, 0), paper);
    EXPECT_EQ(b.image.scanline(0)[0], 0x00) << "blue first";
    // Byte 2 of the scanline holds red.
    EXPECT_EQ(b.image.scanline(0)[2], 0xFF);
}

TEST_F(ColourSearch, BinariseWithoutInkIsAllPaper) {
    PixelBuffer image(3, 3);
    image.fill(MakeColour(200, 10, 10));
    // Red 200 is far more than 75 from black, so no pixel becomes ink and all 9 are paper.
    const BinarisedImage b = Binarise(image, kBlack, kWhite, 75);
    EXPECT_FALSE(b.has_ink);
    EXPECT_EQ(CountColour(b.image, kWhite, 0), 9);
    EXPECT_FALSE(Binarise(PixelBuffer(), kBlack, kWhite, 75).has_ink);
}

}  // namespace
}  // namespace tresmic
