#include "vision/TextRecog.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "TextLineFixture.h"
#include "vision/Capture.h"
#include "vision/GlyphTable.h"

namespace tresmic {
namespace {

using testing::GlyphLine;

constexpr Colour kInk = 0x000000;
constexpr Colour kPaper = 0xFFFFFF;
constexpr WindowHandle kGame = 7;

std::vector<std::int32_t> TableRows(int font_id, char c) {
    const auto glyph = FindGlyph(font_id, c);
    return std::vector<std::int32_t>(glyph.begin(), glyph.end() - 1);
}

std::vector<std::int32_t> AsSignature(std::vector<std::int32_t> rows) {
    rows.push_back(-1);
    return rows;
}

class TextRecogTest : public ::testing::Test {
  protected:
    void SetUp() override { recog.Init(kGame, DigitFont); }

    // Reads the whole picture as one area with the board reader's digit settings.
    std::string ReadAll(int gap = 1, Tighten tighten = Tighten::Yes) const {
        return recog.ReadText(FrameOf(shown_), 0, 0, shown_.width() - 1, shown_.height() - 1, kInk,
                              kPaper, 25, gap, tighten);
    }

    TextRecog recog;
    // The picture read.
    PixelBuffer shown_;
};

TEST_F(TextRecogTest, RunSignatureOfASmallImage) {
    PixelBuffer image(3, 2);
    image.fill(kPaper);
    image.setPixel(1, 0, kInk);
    image.setPixel(0, 1, kInk);
    image.setPixel(1, 1, kInk);
    image.setPixel(2, 1, kInk);
    EXPECT_EQ(RunSignature(image, kPaper), (std::vector<std::int32_t>{1, 1, 1, 0, 3, 0, -1}));
    // The first run's colour is not recorded; any colour other than paper counts as ink.
    image.setPixel(0, 0, 0x123456);
    EXPECT_EQ(RunSignature(image, kPaper), (std::vector<std::int32_t>{2, 1, 0, 3, 0, -1}));
    EXPECT_EQ(RunSignature(PixelBuffer(), kPaper), (std::vector<std::int32_t>{-1}));
}

TEST_F(TextRecogTest, SevenToleratesTwoRunsOffByTwoButNotThree) {
    const std::vector<std::int32_t> seven = TableRows(DigitFont, '7');
    const auto glyph = FindGlyph(DigitFont, '7');
    const auto matches = [&](const std::vector<std::int32_t>& rows) {
        return SignatureMatchesGlyph(AsSignature(rows), glyph, 2, 0);
    };
    ASSERT_TRUE(matches(seven));

    // Indexes of three runs in different rows.
    const size_t a = 1;   // row 0, the ink run of 7
    const size_t b = 8;   // row 2, the first paper run of 5
    const size_t c = 17;  // row 4, the ink run of 2
    ASSERT_EQ(seven[a], 7);
    ASSERT_EQ(seven[b], 5);
    ASSERT_EQ(seven[c], 2);
    std::vector<std::int32_t> two = seven;
    two[a] += 2;
    two[b] += 2;
    EXPECT_TRUE(matches(two));
    std::vector<std::int32_t> three = two;
    three[c] += 2;
    EXPECT_FALSE(matches(three));
    std::vector<std::int32_t> shorter = seven;
    shorter[a] -= 2;
    shorter[b] -= 2;
    shorter[c] -= 2;
    EXPECT_FALSE(matches(shorter));

    // Every run one pixel longer is still a 7, and so are two more runs off by more.
    std::vector<std::int32_t> all_off = seven;
    for (std::int32_t& v : all_off) {
        v += v != 0 ? 1 : 0;
    }
    EXPECT_TRUE(matches(all_off));
    all_off[a] += 2;
    all_off[c] += 2;
    EXPECT_TRUE(matches(all_off));
    all_off[b] += 2;
    EXPECT_FALSE(matches(all_off));
}

TEST_F(TextRecogTest, ComparisonCountsRowsAndRunsPerRow) {
    const auto glyph = FindGlyph(DigitFont, '7');
    const std::vector<std::int32_t> seven = TableRows(DigitFont, '7');
    // One row with an extra run is a row mismatch: rejected at 0, accepted at 1.
    std::vector<std::int32_t> speck = seven;
    speck[8] = 2;
    speck.insert(speck.begin() + 9, {1, 2});  // row 2: 5 2 2 becomes 2 1 2 2 2
    EXPECT_FALSE(SignatureMatchesGlyph(AsSignature(speck), glyph, 2, 0));
    EXPECT_TRUE(SignatureMatchesGlyph(AsSignature(speck), glyph, 2, 1));
    // A row missing a run is a row mismatch too.
    std::vector<std::int32_t> missing = seven;
    missing.erase(missing.begin() + 10);  // row 2: 5 2 2 becomes 5 2
    EXPECT_FALSE(SignatureMatchesGlyph(AsSignature(missing), glyph, 2, 0));
    EXPECT_TRUE(SignatureMatchesGlyph(AsSignature(missing), glyph, 2, 1));
    // One row more or fewer is never accepted.
    std::vector<std::int32_t> taller = seven;
    taller.insert(taller.end(), {3, 2, 4, 0});
    EXPECT_FALSE(SignatureMatchesGlyph(AsSignature(taller), glyph, 99, 99));
    std::vector<std::int32_t> lower(seven.begin(), seven.end() - 4);
    ASSERT_EQ(lower.back(), 0);
    EXPECT_FALSE(SignatureMatchesGlyph(AsSignature(lower), glyph, 99, 99));
    EXPECT_FALSE(SignatureMatchesGlyph(std::vector<std::int32_t>{-1}, glyph, 99, 99));
}

TEST_F(TextRecogTest, RecogniseGlyphRejectsSpecksAndExtraRows) {
    PixelBuffer one = RenderGlyph(DigitFont, '1');
    EXPECT_EQ(recog.RecogniseGlyph(one, kInk, kPaper, 25), '1');
    // A speck of ink in a paper run of row 7 gives that row two more runs.
    PixelBuffer speck = one;
    ASSERT_EQ(speck.pixel(1, 7), kPaper);
    speck.setPixel(1, 7, kInk);
    EXPECT_EQ(recog.RecogniseGlyph(speck, kInk, kPaper, 25), '.');

    // An 8 with one row repeated is 11 rows high; every digit is 10.
    const PixelBuffer eight = RenderGlyph(DigitFont, '8');
    ASSERT_EQ(eight.height(), 10);
    EXPECT_EQ(recog.RecogniseGlyph(eight, kInk, kPaper, 25), '8');
    std::vector<std::int32_t> rows = TableRows(DigitFont, '8');
    rows.insert(rows.begin() + 20, {2, 5, 2, 0});  // row 4 twice
    const PixelBuffer tall = RenderRuns(rows);
    ASSERT_EQ(tall.height(), 11);
    EXPECT_EQ(recog.RecogniseGlyph(tall, kInk, kPaper, 25), '.');

    // Binarisation with the given tolerance decides what is ink.
    PixelBuffer grey = RenderGlyph(DigitFont, '8', MakeColour(60, 60, 60), kPaper);
    EXPECT_EQ(recog.RecogniseGlyph(grey, kInk, kPaper, 25), '.');
    EXPECT_EQ(recog.RecogniseGlyph(grey, kInk, kPaper, 60), '8');
    PixelBuffer blank(9, 10);
    blank.fill(kPaper);
    EXPECT_EQ(recog.RecogniseGlyph(blank, kInk, kPaper, 25), '.');
}

TEST_F(TextRecogTest, AFontWithoutASectionRecognisesNothing) {
    shown_ = GlyphLine(DigitFont, "17", 40, 14, 3, 2, 3);
    ASSERT_EQ(ReadAll(), "17");
    recog.Init(kGame, 2002);
    EXPECT_EQ(recog.RecogniseGlyph(RenderGlyph(DigitFont, '7'), kInk, kPaper, 25), '.');
    EXPECT_EQ(ReadAll(), "..");
    recog.Init(kGame, LetterFont);
    EXPECT_EQ(ReadAll(), "..") << "digits are not letters";
}

TEST_F(TextRecogTest, ReadsOneAndSevenAndADotForAnUnreadableGlyph) {
    shown_ = GlyphLine(DigitFont, "17", 40, 14, 3, 2, 4);
    EXPECT_EQ(ReadAll(), "17");
    // Reading an area inside the snapshot: window coordinates, inclusive edges.
    EXPECT_EQ(recog.ReadText(FrameOf(shown_), 2, 1, 30, 13, kInk, kPaper, 25, 1, Tighten::Yes), "17");
    // A speck in the 1 makes it unreadable.
    shown_.setPixel(3 + 1, 2 + 7, kInk);
    EXPECT_EQ(ReadAll(), ".7");
}

TEST_F(TextRecogTest, GapOneRescansFromTheBlankColumnThatEndedTheGlyph) {
    // The 7's blank left column is the 1's blank right column: one blank column between them.
    PixelBuffer line(30, 14);
    line.fill(kPaper);
    const int one_width = DrawGlyph(line, 2, 2, DigitFont, '1');
    DrawGlyph(line, 2 + one_width - 1, 2, DigitFont, '7');
    shown_ = line;
    EXPECT_EQ(ReadAll(1), "17");
    EXPECT_EQ(ReadAll(0), "17");
    // Gap 2 starts the next scan on the 7's first ink column, inside it, so the 7 is passed over.
    EXPECT_EQ(ReadAll(2), "1");
    // A gap below 0 cannot make the reader go back and read the same glyph forever.
    EXPECT_EQ(ReadAll(-5), "17");
    EXPECT_EQ(ReadAll(INT_MIN), "17");
    EXPECT_EQ(ReadAll(INT_MAX), "1");
}

TEST_F(TextRecogTest, GlyphsAtTheAreaEdgesAndEmptyAreas) {
    shown_ = GlyphLine(DigitFont, "17", 40, 14, 3, 2, 4);
    // The 1's ink starts at x = 4; an area starting there has the 1 touching its left edge.
    EXPECT_EQ(recog.ReadText(FrameOf(shown_), 4, 0, 39, 13, kInk, kPaper, 25, 1, Tighten::Yes), "7");
    // The 7 reaches the right edge of an area that ends on its last ink column.
    const int seven_right = 3 + 6 + 4 + 9 - 2;
    EXPECT_EQ(recog.ReadText(FrameOf(shown_), 0, 0, seven_right, 13, kInk, kPaper, 25, 1, Tighten::Yes), "1");
    EXPECT_EQ(recog.ReadText(FrameOf(shown_), 0, 0, seven_right + 1, 13, kInk, kPaper, 25, 1, Tighten::Yes), "17");
    EXPECT_EQ(recog.ReadText(FrameOf(shown_), 20, 0, 10, 13, kInk, kPaper, 25, 1, Tighten::Yes), "");
    PixelBuffer blank(40, 14);
    blank.fill(kPaper);
    shown_ = blank;
    EXPECT_EQ(ReadAll(), "");
}

TEST_F(TextRecogTest, TighteningCutsTheRowsAboveAndBelowTheInk) {
    shown_ = GlyphLine(DigitFont, "17", 40, 16, 3, 3, 4, 2);  // the 7 one row lower
    EXPECT_EQ(ReadAll(1, Tighten::Yes), "17");
    EXPECT_EQ(ReadAll(1, Tighten::No), "..");
    // Untightened, an area exactly as high as the 1 reads the 1 but not the lower 7.
    EXPECT_EQ(recog.ReadText(FrameOf(shown_), 0, 3, 39, 12, kInk, kPaper, 25, 1, Tighten::No), "1.");
}

TEST_F(TextRecogTest, TighteningLeavesOutTheAreasLastRow) {
    shown_ = GlyphLine(DigitFont, "17", 40, 16, 3, 3, 4);  // ink on rows 3 to 12
    EXPECT_EQ(recog.ReadText(FrameOf(shown_), 0, 0, 39, 13, kInk, kPaper, 25, 1, Tighten::Yes), "17");
    // With the ink's bottom row as the area's last row, both glyphs are cut one row short.
    EXPECT_EQ(recog.ReadText(FrameOf(shown_), 0, 0, 39, 12, kInk, kPaper, 25, 1, Tighten::Yes), "..");
}

TEST_F(TextRecogTest, GlyphCodesMapToCharacters) {
    const struct {
        std::int32_t code;
        char c;
    } cases[] = {{-9999, '0'}, {-1, '1'}, {-3, '3'}, {-9, '9'},   {-97, 'a'},
                 {-122, 'z'},  {0, '.'},  {5, '.'},  {-256, '.'}, {INT_MIN, '.'}};
    for (const auto& c : cases) {
        EXPECT_EQ(GlyphCodeChar(c.code), c.c) << c.code;
    }
}

TEST_F(TextRecogTest, ParseNumber) {
    const struct {
        const char* text;
        int value;
    } cases[] = {
        {"1250", 1250},
        {"1.7", 17},
        {".17", 17},
        {"", 0},
        {"...", 0},
        {"-30", -30},
        {"-", 0},
        {"a1b2", 12},
        {"1-2", 12},
        {"007", 7},
        {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},
        {"99999999999999999999999", INT_MAX},
        {"-2147483648", INT_MIN},
        {"-99999999999999999999999", INT_MIN},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseNumber(c.text), c.value) << '"' << c.text << '"';
    }
}

}  // namespace
}  // namespace tresmic
