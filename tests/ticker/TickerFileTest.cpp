/*
 * Tests reading the ticker file. TickerCalendarSeconds turns calendar fields into seconds and
 * carries any out-of-range field into the next larger one. ReadTickerTime parses a "month/day/year
 * hour:minute" line with an optional PM, and ReadTickerDuration reads a number the way atoi does.
 * ParseTickerFile skips empty lines, takes the rest in fives as items and stops at a malformed
 * time. CutAtZeroByte trims text at its first zero byte before parsing.
 */
#include "ticker/TickerFile.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

namespace tresmic {
namespace {

// 2019-06-01 09:00 on the local calendar.
constexpr std::int64_t kJune1At9 = 1559379600;

TEST(TickerCalendarSeconds, CountsFromTheEpochAndCarriesOutOfRangeFields) {
    // The epoch gives 0, with no zone offset added.
    EXPECT_EQ(TickerCalendarSeconds(1970, 1, 1, 0, 0), 0);
    EXPECT_EQ(TickerCalendarSeconds(2019, 6, 1, 9, 0), kJune1At9);
    // Hour 24 carries into the next day. 2019's February 29 is March 1, while 2020's is a real
    // day. Month 13 is the next January, month 0 the previous December, day 0 the month before's
    // last day, and minute 75 adds 1 h 15.
    EXPECT_EQ(TickerCalendarSeconds(2019, 6, 1, 24, 15), TickerCalendarSeconds(2019, 6, 2, 0, 15));
    EXPECT_EQ(TickerCalendarSeconds(2019, 2, 29, 0, 0), TickerCalendarSeconds(2019, 3, 1, 0, 0));
    EXPECT_EQ(TickerCalendarSeconds(2020, 2, 29, 0, 0) + 86400,
              TickerCalendarSeconds(2020, 3, 1, 0, 0));
    EXPECT_EQ(TickerCalendarSeconds(2019, 13, 1, 0, 0), TickerCalendarSeconds(2020, 1, 1, 0, 0));
    EXPECT_EQ(TickerCalendarSeconds(2019, 0, 1, 0, 0), TickerCalendarSeconds(2018, 12, 1, 0, 0));
    EXPECT_EQ(TickerCalendarSeconds(2019, 3, 0, 0, 0), TickerCalendarSeconds(2019, 2, 28, 0, 0));
    EXPECT_EQ(TickerCalendarSeconds(2019, 6, 1, 9, 75), TickerCalendarSeconds(2019, 6, 1, 10, 15));
}

TEST(TickerCalendarSeconds, ExtremeFieldsCarryWithoutOverflow) {
    // INT_MIN - 1 months is 178956971 years back and three months on.
    EXPECT_EQ(TickerCalendarSeconds(2019, INT_MIN, 1, 9, 0),
              TickerCalendarSeconds(2019 - 178956971, 4, 1, 9, 0));
    std::int64_t seconds = 0;
    // The same carry is reached through a line whose month field reads as INT_MIN.
    ASSERT_TRUE(ReadTickerTime("-2147483648/1/2019 9:00", seconds));
    EXPECT_EQ(seconds, TickerCalendarSeconds(2019 - 178956971, 4, 1, 9, 0));
}

struct TimeCase {
    const char* line;
    bool ok;
    int year, month, day, hour, minute;
};

class ReadTickerTimeTest : public ::testing::TestWithParam<TimeCase> {};

TEST_P(ReadTickerTimeTest, ReadsDateTimeAndPm) {
    const TimeCase& c = GetParam();
    // Seeded with -1; the value is compared only when the read succeeds.
    std::int64_t seconds = -1;
    ASSERT_EQ(ReadTickerTime(c.line, seconds), c.ok) << c.line;
    if (c.ok) {
        EXPECT_EQ(seconds, TickerCalendarSeconds(c.year, c.month, c.day, c.hour, c.minute))
            << c.line;
    }
}

// PM adds 12 hours only when a P stands right before the first capital M, so "pm", "P.M." and "AM
// PM" stay morning, and 12:15 PM carries into the next day's 0:15. A dash or any run of whitespace
// may separate date and time. A missing minute reads 0, and a time that does not start with a
// digit reads 0:00. A missing year reads as year 0. A date with nothing after it fails, as does
// text with no date.
INSTANTIATE_TEST_SUITE_P(Lines, ReadTickerTimeTest,
                         ::testing::Values(TimeCase{"6/1/2019 9:00 AM", true, 2019, 6, 1, 9, 0},
                                           TimeCase{"6/30/2019 11:59 PM", true, 2019, 6, 30, 23,
                                                    59},
                                           TimeCase{"6/1/2019-09:30", true, 2019, 6, 1, 9, 30},
                                           TimeCase{"6/1/2019 - 9:30 PM", true, 2019, 6, 1, 21, 30},
                                           TimeCase{"6/1/2019 9:30 pm", true, 2019, 6, 1, 9, 30},
                                           TimeCase{"6/1/2019 9:30PM", true, 2019, 6, 1, 21, 30},
                                           TimeCase{"6/1/2019 9:30 P.M.", true, 2019, 6, 1, 9, 30},
                                           // The first capital M decides: here it belongs to AM.
                                           TimeCase{"6/1/2019 9:30 AM PM", true, 2019, 6, 1, 9, 30},
                                           TimeCase{"6/1/2019 12:15 PM", true, 2019, 6, 2, 0, 15},
                                           TimeCase{"6/1/2019 12:15 AM", true, 2019, 6, 1, 12, 15},
                                           TimeCase{"1/31/2019 24:00", true, 2019, 2, 1, 0, 0},
                                           TimeCase{"6/1/2019  \t9:05", true, 2019, 6, 1, 9, 5},
                                           TimeCase{"6/1/2019 9", true, 2019, 6, 1, 9, 0},
                                           TimeCase{"6/1/2019 -", true, 2019, 6, 1, 0, 0},
                                           TimeCase{"6/1/2019 x9:00", true, 2019, 6, 1, 0, 0},
                                           TimeCase{"6/1 9:00", true, 0, 6, 1, 9, 0},
                                           TimeCase{"6/1/2019", false, 0, 0, 0, 0, 0},
                                           TimeCase{"tomorrow", false, 0, 0, 0, 0, 0},
                                           TimeCase{"", false, 0, 0, 0, 0, 0}));

// Leading whitespace and one sign are skipped and reading stops at the first non-digit. No digits
// gives 0, including a sign split from its digits by a space, and a value too large clamps to
// INT_MAX.
TEST(ReadTickerDuration, ReadsLikeAtoi) {
    const struct {
        const char* line;
        int duration;
    } cases[] = {{"600", 600},  {"abc", 0}, {"30 seconds", 30},       {"  -5", -5},
                 {"+7", 7},     {"", 0},    {"99999999999", INT_MAX}, {"- 5", 0},
                 {"\t12x3", 12}};
    for (const auto& c : cases) {
        EXPECT_EQ(ReadTickerDuration(c.line), c.duration) << c.line;
    }
}

// Items starts with a stale entry, so every check also shows that ParseTickerFile replaces the
// list rather than appending to it. The items are returned even when a false result is expected.
std::vector<TickerItem> Parse(const std::string& text, bool expectOk = true) {
    std::vector<TickerItem> items{TickerItem{1, 2, 3, "stale", "stale"}};
    EXPECT_EQ(ParseTickerFile(text, items), expectOk) << text;
    return items;
}

TEST(ParseTickerFile, ReadsTheExampleItem) {
    const auto items = Parse(
        "6/1/2019 9:00 AM\r\n6/30/2019 11:59 PM\r\n600\r\nHANGMAN\r\nNew word lists are out!\r\n");
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].start, kJune1At9);
    EXPECT_EQ(items[0].end, TickerCalendarSeconds(2019, 6, 30, 23, 59));
    EXPECT_EQ(items[0].duration, 600);
    EXPECT_EQ(items[0].key, "HANGMAN");
    EXPECT_EQ(items[0].text, "New word lists are out!");
}

// Only whole five-line items count, and a file with leftover lines still parses as a success: four
// lines give none, nine give one, and a trailing lone time line is dropped.
TEST(ParseTickerFile, CountsCompleteItemsOnly) {
    const std::string item = "6/1/2019 9:00\n6/2/2019 9:00\n5\nALL\nText\n";
    const struct {
        std::string text;
        size_t items;
    } cases[] = {
        {"", 0},
        {"\r\n\n\r\r\n", 0},
        {"6/1/2019 9:00\n6/2/2019 9:00\n5\nALL\n", 0},         // four lines
        {item + "6/1/2019 9:00\n6/2/2019 9:00\n5\nALL\n", 1},  // nine lines
        {item + item, 2},
        {item + item + "6/1/2019 9:00", 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Parse(c.text).size(), c.items) << c.text;
    }
}

// LF, CRLF, a lone CR and blank lines between fields all yield the same item, and the last line
// needs no line end.
TEST(ParseTickerFile, LineEndsAndEmptyLinesDoNotChangeTheItems) {
    const auto plain = Parse("6/1/2019 9:00\n6/2/2019 9:00\n5\nALL\nText");
    ASSERT_EQ(plain.size(), 1u);
    for (const std::string text : {
             "6/1/2019 9:00\n6/2/2019 9:00\n5\nALL\nText\n",
             "6/1/2019 9:00\r\n6/2/2019 9:00\r\n5\r\nALL\r\nText\r\n",
             "6/1/2019 9:00\r6/2/2019 9:00\r5\rALL\rText\r",
             "\r\n\r\n6/1/2019 9:00\n\n\n6/2/2019 9:00\r\n\r\n5\nALL\n\r\nText\n\n",
         }) {
        const auto items = Parse(text);
        ASSERT_EQ(items.size(), 1u) << text;
        EXPECT_EQ(items[0].start, plain[0].start);
        EXPECT_EQ(items[0].end, plain[0].end);
        EXPECT_EQ(items[0].duration, 5);
        EXPECT_EQ(items[0].key, "ALL");
        EXPECT_EQ(items[0].text, "Text") << text;
    }
}

// Neither the key nor the text is trimmed.
TEST(ParseTickerFile, KeepsKeyAndTextExactly) {
    const auto items = Parse("6/1/2019 9:00\n6/2/2019 9:00\n5\nHANGMAN \n  Two  spaces\t");
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].key, "HANGMAN ");
    EXPECT_EQ(items[0].text, "  Two  spaces\t");
}

// A malformed start or end line makes the result false. Items before it are kept, and anything
// after it is dropped, even a well-formed item.
TEST(ParseTickerFile, MalformedStartOrEndEndsTheReadingAndKeepsEarlierItems) {
    const std::string item = "6/1/2019 9:00\n6/2/2019 9:00\n5\nALL\nFirst\n";
    EXPECT_EQ(Parse(item + "6/1/2019\n6/2/2019 9:00\n5\nALL\nSecond\n" + item, false).size(), 1u);
    EXPECT_EQ(Parse(item + "6/1/2019 9:00\n6/2/2019\n5\nALL\nSecond\n", false).size(), 1u);
    EXPECT_TRUE(Parse("6/1/2019\n6/2/2019 9:00\n5\nALL\nFirst\n", false).empty());
    // A malformed-looking text or key line is just text.
    EXPECT_EQ(Parse("6/1/2019 9:00\n6/2/2019 9:00\n5\n6/1/2019\n6/1/2019\n").size(), 1u);
}

TEST(CutAtZeroByte, EndsTheTextAtTheFirstZeroByte) {
    using namespace std::string_literals;
    EXPECT_EQ(CutAtZeroByte("abc\0def\0"s), "abc");
    EXPECT_EQ(CutAtZeroByte("\0abc"s), "");
    EXPECT_EQ(CutAtZeroByte("abc"), "abc");
    const std::string withZero = "6/1/2019 9:00\n6/2/2019 9:00\n5\nALL\nTe\0xt\n"s;
    std::vector<TickerItem> items;
    // Cutting before parsing ends the text line at "Te". The item is still whole, since all five
    // of its lines begin before the zero byte.
    EXPECT_TRUE(ParseTickerFile(CutAtZeroByte(withZero), items));
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].text, "Te");
}

}  // namespace
}  // namespace tresmic
