/*
 * Tests VectorCandidateList's list-box index rules and the free functions that place, shuffle,
 * sort and arrange candidates. The position and arrange functions read their direction from the
 * global Settings, through A_Ascend and L_Ascend. For that reason the fixture resets Settings and
 * points the settings file at a temporary ini of each test's own. The random functions draw from a
 * clock that tests pin with SetRandomClock, so the draws repeat within one second. Each table case
 * carries a name, which PrintTo prints and which becomes the test name.
 */
#include "engine/CandidateList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/RandomSeed.h"
#include "settings/Config.h"
#include "settings/Settings.h"

namespace tresmic {
namespace {

using Words = std::vector<std::string>;

// Inserting at -1 appends, so the list holds the words in the given order.
VectorCandidateList ListOf(const Words& words) {
    VectorCandidateList list;
    for (const auto& w : words) {
        list.InsertCandidate(-1, w);
    }
    return list;
}

// A constant second for the random clock. The tests check that draws repeat and that the shuffle
// moves something, not that they reach set values.
long long FixedSeconds() {
    return 1234567;
}

class CandidateListTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Settings is global, so it is reset here and again in TearDown; a direction set by one
        // test cannot then leak into the next.
        Settings = SettingsRecord{};
        // The ini is named after the test, so no two tests share a file. It is removed first so
        // that a file left by an earlier run is not read.
        ini_ =
            std::filesystem::temp_directory_path() /
            ("tresmic_order_" +
             std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".ini");
        std::filesystem::remove(ini_);
        SetSettingsFilePath(ini_.string());
    }
    void TearDown() override {
        // Undoes the settings file redirection and clears any clock a test pinned.
        SetSettingsFilePath("");
        SetRandomClock(nullptr);
        std::filesystem::remove(ini_);
        Settings = SettingsRecord{};
    }
    std::filesystem::path ini_;
};

// ---- list box index rules ---------------------------------------------------------------------

struct EditCase {
    const char* name;
    int selection;  // selected before the edit
    char op;        // 'i' insert "new" at index, 'd' delete index, 's' select index, 'c' clear
    int index;
    // The value the edit call returned; a clear returns nothing and keeps it true.
    bool ok;
    Words entries;  // after the edit, from a b c
    // -1 means nothing is selected.
    int selection_after;
};

// Lets gtest show a failing case by its name instead of its raw bytes.
void PrintTo(const EditCase& c, std::ostream* os) {
    *os << c.name;
}

class ListEditTest : public ::testing::TestWithParam<EditCase> {};

TEST_P(ListEditTest, FollowsListBoxRules) {
    const EditCase& c = GetParam();
    VectorCandidateList list = ListOf({"a", "b", "c"});
    // Each case starts from a, b, c with its own selection; a starting selection the list refuses
    // stops the case.
    ASSERT_TRUE(list.SetSelection(c.selection));
    bool ok = true;
    switch (c.op) {
        case 'i':
            ok = list.InsertCandidate(c.index, "new");
            break;
        case 'd':
            ok = list.DeleteCandidate(c.index);
            break;
        case 's':
            ok = list.SetSelection(c.index);
            break;
        // The default branch handles 'c'; ok stays true because ClearCandidates returns nothing to
        // check.
        default:
            list.ClearCandidates();
    }
    EXPECT_EQ(ok, c.ok);
    EXPECT_EQ(list.entries(), c.entries);
    EXPECT_EQ(list.GetSelection(), c.selection_after);
}

const Words kAbc{"a", "b", "c"};
// Valid indexes are -1 and 0 to count, and count appends like -1. An insert at or before the
// selection moves it up by one (1 becomes 2, 2 becomes 3). Deleting the selected entry clears the
// selection, and deleting one before it moves it down (2 becomes 1). A failed edit leaves the
// entries and the selection as they were.
INSTANTIATE_TEST_SUITE_P(
    Cases, ListEditTest,
    ::testing::Values(
        EditCase{"AppendKeepsSelection", 1, 'i', -1, true, {"a", "b", "c", "new"}, 1},
        EditCase{"InsertAtCountAppends", 1, 'i', 3, true, {"a", "b", "c", "new"}, 1},
        EditCase{"InsertAtSelectedMovesIt", 1, 'i', 1, true, {"a", "new", "b", "c"}, 2},
        EditCase{"InsertBeforeSelectedMovesIt", 2, 'i', 0, true, {"new", "a", "b", "c"}, 3},
        EditCase{"InsertAfterSelectedKeepsIt", 0, 'i', 1, true, {"a", "new", "b", "c"}, 0},
        EditCase{"InsertWithNoSelection", -1, 'i', 0, true, {"new", "a", "b", "c"}, -1},
        EditCase{"InsertPastEndFails", 1, 'i', 4, false, kAbc, 1},
        EditCase{"InsertBelowMinusOneFails", 1, 'i', -2, false, kAbc, 1},
        EditCase{"DeleteSelectedClearsIt", 1, 'd', 1, true, {"a", "c"}, -1},
        EditCase{"DeleteBeforeSelectedMovesIt", 2, 'd', 0, true, {"b", "c"}, 1},
        EditCase{"DeleteAfterSelectedKeepsIt", 0, 'd', 2, true, {"a", "b"}, 0},
        EditCase{"DeleteOutsideFails", 0, 'd', 3, false, kAbc, 0},
        EditCase{"DeleteMinusOneFails", 0, 'd', -1, false, kAbc, 0},
        EditCase{"SelectNone", 2, 's', -1, true, kAbc, -1},
        EditCase{"SelectOutsideFailsAndKeeps", 2, 's', 3, false, kAbc, 2},
        EditCase{"ClearEmptiesAndDeselects", 2, 'c', 0, true, {}, -1}),
    [](const auto& tc) { return std::string(tc.param.name); });

// Any index outside 0 to count - 1, -1 included, gives an empty string rather than failing.
TEST_F(CandidateListTest, GetCandidateOutsideTheListIsEmpty) {
    const VectorCandidateList list = ListOf({"cat"});
    EXPECT_EQ(list.GetCandidate(0), "cat");
    EXPECT_EQ(list.GetCandidate(1), "");
    EXPECT_EQ(list.GetCandidate(-1), "");
}

// ---- position rules ---------------------------------------------------------------------------

struct PositionCase {
    const char* name;
    char rule;  // 'a' AlphaPosition, 'l' LengthPosition
    // Sets both A_Ascend and L_Ascend. As the tables show, true means Z to A and longest first.
    bool descending;
    Words entries;
    const char* word;
    // The index to insert at; -1 means append.
    int expected;
};

void PrintTo(const PositionCase& c, std::ostream* os) {
    *os << c.name;
}

class PositionTest : public CandidateListTest,
                     public ::testing::WithParamInterface<PositionCase> {};

TEST_P(PositionTest, FindsTheInsertionIndex) {
    const PositionCase& c = GetParam();
    Settings.A_Ascend = Settings.L_Ascend = c.descending;
    const VectorCandidateList list = ListOf(c.entries);
    const int got = c.rule == 'a' ? AlphaPosition(list, c.word) : LengthPosition(list, c.word);
    EXPECT_EQ(got, c.expected);
}

// A position is the index of the first entry the word should come before, and -1 means after all
// of them. An equal word goes in front: "cat" in ant, cat gives 1. A prefix comes first, so "cat"
// goes before "cats". Bytes are compared, so "Bee" comes before "Zoo" and "Zoo" before "ant".
// Equal lengths go alphabetically, so "cow" lands between cat and dog at 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, PositionTest,
    ::testing::Values(
        PositionCase{"AlphaEmpty", 'a', false, {}, "cat", -1},
        PositionCase{"LengthEmpty", 'l', false, {}, "cat", -1},
        PositionCase{"AlphaBetweenAntAndCat", 'a', false, {"ant", "cat"}, "bat", 1},
        PositionCase{"AlphaDogAppends", 'a', false, {"ant", "cat"}, "dog", -1},
        PositionCase{"AlphaEqualGoesInFront", 'a', false, {"ant", "cat"}, "cat", 1},
        PositionCase{"AlphaPrefixFirst", 'a', false, {"ant", "cats"}, "cat", 1},
        PositionCase{"AlphaZtoABetween", 'a', true, {"cat", "ant"}, "bat", 1},
        PositionCase{"AlphaZtoAFront", 'a', true, {"cat", "ant"}, "dog", 0},
        PositionCase{"AlphaZtoAEqualInFront", 'a', true, {"cat", "ant"}, "ant", 1},
        PositionCase{"AlphaBytesUpperBeforeLower", 'a', false, {"Zoo", "ant"}, "Bee", 0},
        PositionCase{"LengthShorterFirst", 'l', false, {"cat", "dog", "ants"}, "ox", 0},
        PositionCase{"LengthEqualAlphabetical", 'l', false, {"cat", "dog", "ants"}, "cow", 1},
        PositionCase{"LengthLongestAppends", 'l', false, {"cat", "dog", "ants"}, "zzzz", -1},
        PositionCase{"LengthLongFirstLonger", 'l', true, {"ants", "cat", "dog"}, "bears", 0},
        PositionCase{"LengthLongFirstEqualAtoZ", 'l', true, {"ants", "cat", "dog"}, "bee", 1},
        PositionCase{"LengthLongFirstShortestAppends", 'l', true, {"ants", "cat"}, "ox", -1}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(CandidateListTest, InsertingByLengthPositionGivesTheArrangedLengthOrder) {
    const Words words{"dog", "ants", "cat", "ox", "bears", "ape", "be", "cats"};
    // Each word is put where LengthPosition says, and the result must match arranging the same
    // words by length, in both directions.
    for (const bool longest_first : {false, true}) {
        Settings.L_Ascend = longest_first;
        VectorCandidateList by_position;
        for (const auto& w : words) {
            by_position.InsertCandidate(LengthPosition(by_position, w), w);
        }
        VectorCandidateList by_command = ListOf(words);
        ArrangeCandidates(by_command, ListOrder::Length);
        EXPECT_EQ(by_position.entries(), by_command.entries()) << "longest first " << longest_first;
    }
}

TEST_F(CandidateListTest, RandomPositionDrawsTheSameIndexWithinOneSecond) {
    // With the clock pinned, every draw on the seven-entry list gives the same index in 0 to 6. An
    // empty list gives -1.
    SetRandomClock(&FixedSeconds);
    const VectorCandidateList empty;
    EXPECT_EQ(RandomPosition(empty), -1);
    const VectorCandidateList list = ListOf({"a", "b", "c", "d", "e", "f", "g"});
    const int first = RandomPosition(list);
    EXPECT_GE(first, 0);
    EXPECT_LT(first, 7);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(RandomPosition(list), first);
    }
}

// ---- shuffle and sort ---------------------------------------------------------------------------

TEST_F(CandidateListTest, ShuffleKeepsTheWordsAndRepeatsWithinOneSecond) {
    SetRandomClock(&FixedSeconds);
    Words words;
    // 20 words, "aaa" to "ttt".
    for (char c = 'a'; c <= 't'; ++c) {
        words.push_back(std::string(3, c));
    }
    VectorCandidateList first = ListOf(words);
    VectorCandidateList second = ListOf(words);
    ShuffleCandidates(first);
    ShuffleCandidates(second);
    // Two equal lists shuffled within the same second come out equal. The NE check shows the
    // shuffle moved something, and sorting back shows that no word was lost or doubled.
    EXPECT_EQ(first.entries(), second.entries());
    EXPECT_NE(first.entries(), words);
    Words sorted = first.entries();
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, words);

    VectorCandidateList empty;
    ShuffleCandidates(empty);
    EXPECT_EQ(empty.CandidateCount(), 0);
}

TEST_F(CandidateListTest, SortKeepsTheSelectedIndexNotTheWord) {
    VectorCandidateList list = ListOf({"dog", "ant", "cat"});
    list.SetSelection(0);
    // Sorting moves the words but not the selected index: 0 still holds the selection, which now
    // falls on "ant" instead of "dog".
    SortCandidates(list, SortKey::Alphabetical, SortScope::AllPairs);
    EXPECT_EQ(list.entries(), (Words{"ant", "cat", "dog"}));
    EXPECT_EQ(list.GetSelection(), 0);
    EXPECT_EQ(list.GetCandidate(list.GetSelection()), "ant");

    list.SetSelection(-1);
    // A_Ascend true sorts Z to A, and with no selection the selection stays -1.
    Settings.A_Ascend = true;
    SortCandidates(list, SortKey::Alphabetical, SortScope::AllPairs);
    EXPECT_EQ(list.entries(), (Words{"dog", "cat", "ant"}));
    EXPECT_EQ(list.GetSelection(), -1);
}

TEST_F(CandidateListTest, SortScopes) {
    VectorCandidateList list = ListOf({"dog", "ants", "cat", "ape"});
    // A length sort over all pairs is never asked for and leaves the list.
    SortCandidates(list, SortKey::Length, SortScope::AllPairs);
    EXPECT_EQ(list.entries(), (Words{"dog", "ants", "cat", "ape"}));
    // Alphabetical among equal lengths only: ants keeps its place.
    SortCandidates(list, SortKey::Alphabetical, SortScope::SameLengthOnly);
    EXPECT_EQ(list.entries(), (Words{"ape", "ants", "cat", "dog"}));
    // Only the count and the last slot are checked: ants, the only four-letter word, ends at index
    // 3.
    SortCandidates(list, SortKey::Length, SortScope::SameLengthOnly);
    EXPECT_EQ(list.CandidateCount(), 4);
    EXPECT_EQ(list.GetCandidate(3), "ants");

    VectorCandidateList empty;
    SortCandidates(empty, SortKey::Alphabetical, SortScope::AllPairs);
    EXPECT_EQ(empty.CandidateCount(), 0);
}

// ---- arranging the whole list ----------------------------------------------------------------

TEST_F(CandidateListTest, ArrangingByLengthKeepsEqualLengthsAToZAndTheAlphaDirection) {
    VectorCandidateList list = ListOf({"dog", "ants", "cat"});
    Settings.A_Ascend = true;  // restored after the A-to-Z pass
    // L_Ascend true puts the longest word first. Equal lengths still go A to Z even though
    // A_Ascend is true, and A_Ascend has its value back afterwards.
    Settings.L_Ascend = true;
    ArrangeCandidates(list, ListOrder::Length);
    EXPECT_EQ(list.entries(), (Words{"ants", "cat", "dog"}));
    EXPECT_TRUE(Settings.A_Ascend);
    Settings.L_Ascend = false;
    ArrangeCandidates(list, ListOrder::Length);
    // Shortest first gives cat, dog, ants.
    EXPECT_EQ(list.entries(), (Words{"cat", "dog", "ants"}));
}

TEST_F(CandidateListTest, ArrangingAlphabeticallyFollowsTheDirectionAndRandomShuffles) {
    VectorCandidateList list = ListOf({"bat", "ant", "cat"});
    Settings.A_Ascend = true;
    // Alpha follows A_Ascend: true gives Z to A, false gives A to Z.
    ArrangeCandidates(list, ListOrder::Alpha);
    EXPECT_EQ(list.entries(), (Words{"cat", "bat", "ant"}));
    Settings.A_Ascend = false;
    ArrangeCandidates(list, ListOrder::Alpha);
    EXPECT_EQ(list.entries(), (Words{"ant", "bat", "cat"}));

    SetRandomClock(&FixedSeconds);
    VectorCandidateList shuffled = ListOf({"ant", "bat", "cat", "dog", "eel"});
    VectorCandidateList same = ListOf({"ant", "bat", "cat", "dog", "eel"});
    // With the clock pinned, a Random arrange gives the same order as ShuffleCandidates on an
    // equal list within the same second.
    ArrangeCandidates(shuffled, ListOrder::Random);
    ShuffleCandidates(same);
    EXPECT_EQ(shuffled.entries(), same.entries());
}

}  // namespace
}  // namespace tresmic
