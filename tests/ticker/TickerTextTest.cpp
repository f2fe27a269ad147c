/*
 * Tests the layers that turn parsed ticker items into what the strip paints. BuildTickerText keeps
 * items by exact key, time period and rebuild count, and joins them with " ... ". TickerScroll
 * turns the joined text into the slice for each paint, and TickerStripState ties both to a clock.
 * FitPrefix finds how many characters fit a width, given a width function. The strip-state tests
 * move a FakeClock by hand, so each Rebuild sees exactly the time the test set.
 */
#include "ticker/TickerText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/fake/FakeClock.h"
#include "ticker/TickerFile.h"
#include "ticker/TickerStripState.h"

namespace tresmic {
namespace {

// Only items with one of these keys are kept.
const std::vector<std::string> kKeys = {"ALL", "HANGMAN", "WORD", "POGO"};
constexpr std::int64_t kNine = 1559379600;  // 2019-06-01 09:00 local

// By default an item is shown for ten rebuilds during the two hours around kNine, so each test
// sets only the field it is about.
TickerItem Item(std::string key, std::string text, int duration = 10,
                std::int64_t start = kNine - 3600, std::int64_t end = kNine + 3600) {
    return TickerItem{start, end, duration, std::move(key), std::move(text)};
}

// Matching is exact, so items with a lowercase key, a trailing space, an unknown key or an empty
// key are all dropped. No keys or no items give an empty string.
TEST(BuildTickerText, KeepsItemsWithAnExactKeyInFileOrder) {
    const std::vector<TickerItem> items = {Item("HANGMAN", "A"),      Item("hangman", "lower"),
                                           Item("HANGMAN ", "space"), Item("OTHER", "other"),
                                           Item("POGO", "B"),         Item("", "empty key"),
                                           Item("ALL", "C")};
    EXPECT_EQ(BuildTickerText(items, kKeys, 0, kNine), "A ... B ... C");
    EXPECT_EQ(BuildTickerText(items, {}, 0, kNine), "");
    EXPECT_EQ(BuildTickerText({}, kKeys, 0, kNine), "");
}

TEST(BuildTickerText, SeparatesEvenAnEmptyFirstText) {
    // The separator goes between items even when the first text is empty, so the result starts
    // with a space.
    EXPECT_EQ(BuildTickerText({Item("ALL", ""), Item("ALL", "B")}, kKeys, 0, kNine), " ... B");
}

TEST(BuildTickerText, PeriodIncludesBothEnds) {
    // Start and end at the same minute: shown during its first second only.
    const std::vector<TickerItem> items = {Item("ALL", "now", 10, kNine, kNine)};
    // Times are compared in whole seconds, so kNine - 1 and kNine + 1 both fall outside a period
    // that starts and ends at kNine.
    const struct {
        std::int64_t now;
        const char* text;
    } cases[] = {{kNine - 1, ""}, {kNine, "now"}, {kNine + 1, ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(BuildTickerText(items, kKeys, 0, c.now), c.text) << c.now;
    }
}

TEST(BuildTickerText, DurationLimitsTheRebuilds) {
    const std::vector<TickerItem> items = {Item("ALL", "three", 3), Item("ALL", "zero", 0),
                                           Item("ALL", "negative", -1)};
    // An item stays while the rebuild count is below its duration. Duration 3 shows at counts 0, 1
    // and 2 and is gone at 3. Durations 0 and -1 never show.
    const char* expected[] = {"three", "three", "three", "", ""};
    for (int count = 0; count < 5; ++count) {
        EXPECT_EQ(BuildTickerText(items, kKeys, count, kNine), expected[count]) << count;
    }
}

// A 4-character text at width 4 or 9 comes back whole and the offset stays 0. An empty text at
// width 0 gives an empty string.
TEST(TickerScroll, TextThatFitsIsDrawnUnchangedAndDoesNotMove) {
    TickerScroll scroll;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(scroll.NextPaint("ABCD", 4), "ABCD");
        EXPECT_EQ(scroll.NextPaint("ABCD", 9), "ABCD");
    }
    EXPECT_EQ(scroll.offset(), 0u);
    EXPECT_EQ(scroll.NextPaint("", 0), "");
}

TEST(TickerScroll, MovesOneCharacterPerPaintAndWrapsAround) {
    TickerScroll scroll;
    const std::string text = "ABCDEFGHIJ";
    // Each paint starts one character further on. Once fewer characters remain than the width of 4
    // (from "HIJ" on), " ... " and the whole text follow the tail. When the offset reaches the
    // length 10, it wraps to 0.
    const char* expected[] = {
        "ABCDEFGHIJ", "BCDEFGHIJ", "CDEFGHIJ",           "DEFGHIJ",           "EFGHIJ",
        "FGHIJ",      "GHIJ",      "HIJ ... ABCDEFGHIJ", "IJ ... ABCDEFGHIJ", "J ... ABCDEFGHIJ",
        "ABCDEFGHIJ",  // the offset reached the length and went back to 0
        "BCDEFGHIJ"};
    for (const char* shown : expected) {
        EXPECT_EQ(scroll.NextPaint(text, 4), shown);
    }
}

TEST(TickerScroll, TextRebuiltShorterThanTheOffsetStartsAtZero) {
    TickerScroll scroll;
    for (int i = 0; i < 6; ++i) {
        scroll.NextPaint("ABCDEFGHIJ", 2);
    }
    EXPECT_EQ(scroll.offset(), 6u);
    // The offset is now 7 after this paint.
    EXPECT_EQ(scroll.NextPaint("ABCDEFGH", 2), "GH");  // a rebuild keeps the offset
    // Offset 7 is past the end of "ABC", so painting restarts at 0 and then moves on as usual.
    EXPECT_EQ(scroll.NextPaint("ABC", 2), "ABC");
    EXPECT_EQ(scroll.NextPaint("ABC", 2), "BC");
    EXPECT_EQ(scroll.NextPaint("ABC", 2), "C ... ABC");
}

class TickerStripStateTest : public ::testing::Test {
  protected:
    // FakeClock counts milliseconds, so kNine is scaled by 1000.
    static constexpr std::int64_t kNineMs = kNine * 1000;
    FakeClock clock{0, kNineMs};
};

TEST(FitPrefixTest, TheLongestPrefixThatFits) {
    // "iiWWi": narrow and wide letters, so that the count is not the limit over one width.
    const std::string text = "iiWWi";
    const auto width = [&](std::size_t n) {
        int w = 0;
        for (std::size_t i = 0; i < n; ++i) {
            w += text[i] == 'W' ? 10 : 3;
        }
        return w;
    };
    struct Case {
        int limit;
        std::size_t fits;
    };
    // The widths add up: prefixes of 1 to 5 letters measure 3, 6, 16, 26 and 29. Each limit gives
    // the longest prefix whose width does not exceed it. For example, 25 lies between 16 and 26,
    // so 3 characters fit, and a limit below 3 fits none.
    for (const Case c : {Case{29, 5}, Case{100, 5}, Case{28, 4}, Case{26, 4}, Case{25, 3},
                         Case{16, 3}, Case{15, 2}, Case{6, 2}, Case{5, 1}, Case{3, 1},
                         Case{2, 0}, Case{-4, 0}}) {
        EXPECT_EQ(FitPrefix(text.size(), c.limit, width), c.fits) << c.limit;
    }
    // An empty text fits zero characters, even with a negative limit.
    EXPECT_EQ(FitPrefix(0, -1, width), 0u);
}

// The duration-3 item stays through BuildFirst and three one-second rebuilds. It leaves at the
// fourth, after which rebuildCount reads 4.
TEST_F(TickerStripStateTest, ItemWithDurationThreeLeavesAtTheFourthTick) {
    TickerStripState state({Item("WORD", "three", 3), Item("ALL", "long", 100)}, kKeys, clock);
    EXPECT_EQ(state.BuildFirst(), "three ... long");
    for (int tick = 1; tick <= 3; ++tick) {
        clock.Advance(1000);
        EXPECT_TRUE(state.Rebuild());
        EXPECT_EQ(state.text(), "three ... long") << tick;
    }
    clock.Advance(1000);
    EXPECT_TRUE(state.Rebuild());
    EXPECT_EQ(state.text(), "long");
    EXPECT_EQ(state.rebuildCount(), 4);
}

TEST_F(TickerStripStateTest, EmptyFirstTextEndsAtTheFirstTick) {
    // Nothing matches from the start, because OTHER is not a key and the ALL item ended a second
    // before kNine. Rebuild returns false once the text is empty.
    TickerStripState state({Item("OTHER", "x"), Item("ALL", "past", 10, 0, kNine - 1)}, kKeys,
                           clock);
    EXPECT_EQ(state.BuildFirst(), "");
    clock.Advance(1000);
    EXPECT_FALSE(state.Rebuild());
}

TEST_F(TickerStripStateTest, TextEndsWhenTheClockPassesTheEnd) {
    // The end is compared in whole seconds: kNine + 2.999 s still falls in second kNine + 2, and
    // one more millisecond ends the text and leaves text() empty.
    TickerStripState state({Item("ALL", "soon over", 100, kNine, kNine + 2)}, kKeys, clock);
    EXPECT_EQ(state.BuildFirst(), "soon over");
    clock.Advance(1000);
    EXPECT_TRUE(state.Rebuild());
    clock.Advance(1999);  // 09:00:02.999 still counts as second 2
    EXPECT_TRUE(state.Rebuild());
    clock.Advance(1);
    EXPECT_FALSE(state.Rebuild());
    EXPECT_EQ(state.text(), "");
}

TEST_F(TickerStripStateTest, ScrollingSurvivesARebuild) {
    TickerStripState state({Item("ALL", "ABCDEFGH")}, kKeys, clock);
    state.BuildFirst();
    EXPECT_EQ(state.NextPaint(3), "ABCDEFGH");
    EXPECT_EQ(state.NextPaint(3), "BCDEFGH");
    // Rebuild replaces the text but keeps the scroll offset, so the next paint goes on from the
    // third character.
    EXPECT_TRUE(state.Rebuild());
    EXPECT_EQ(state.NextPaint(3), "CDEFGH");
}

}  // namespace
}  // namespace tresmic
