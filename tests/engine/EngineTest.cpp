/*
 * Tests the engine, which reads a board (word patterns, offered letters and which buttons show) on
 * each Think. It hands the work to a worker thread and leaves its answer in globals: the candidate
 * list, HintLetter, LetterTarget and the actions returned. The first run only loads the
 * dictionary. Later runs match the patterns, reach the candidate list through calls run on the
 * user-interface thread, which the test serves by pumping an EventLoopDispatcher, and choose the
 * hint letter. EngineTest resets the settings and the engine's globals around each test and gives
 * each test its own temporary dictionary file. Further tests cover PatternFit, RandomIndex,
 * LetterPoint and UiCallGate, the hand-off that lets a worker run a call on the UI thread and wait
 * for it.
 */
#include "engine/Engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/BoardValues.h"
#include "engine/Dictionary.h"
#include "engine/EngineDriver.h"
#include "engine/EventLoopDispatcher.h"
#include "engine/RandomSeed.h"
#include "engine/UiCallGate.h"
#include "settings/Settings.h"

namespace tresmic {
namespace {

using namespace std::chrono_literals;
using Words = std::vector<std::string>;

// Six dots mean no button shows, so Think runs the engine instead of passing a button's index
// straight through.
constexpr const char* kNoButtons = "......";
// The origin of the letter grid; each expected click point is derived from it through LetterPoint.
constexpr Point kOrigin{100, 400};

// Records each message as "text|caption" with the thread that showed it, so a test can check that
// a message from the worker reached the UI thread.
class RecordingMessages final : public MessageDisplay {
  public:
    void ShowMessage(const std::string& text, const std::string& caption) override {
        shown.push_back(text + "|" + caption);
        thread = std::this_thread::get_id();
    }
    Words shown;
    std::thread::id thread;
};

// Installed with SetRandomClock so RandomIndex sees the same second on every call; TearDown puts
// back the real clock with nullptr.
long long FixedSeconds() {
    return 987654321;
}

// count distinct words z??, all fitting the pattern z.. with every other letter offered.
Words ZWords(int count) {
    Words words;
    for (int i = 0; i < count; ++i) {
        // Word i is z, then the letter i%20, then the letter i/20. For example, i = 21 gives
        // "zbb". Up to 400 words, both letters stay within a to t and every word is distinct.
        words.push_back(std::string("z") + static_cast<char>('a' + i % 20) +
                        static_cast<char>('a' + i / 20));
    }
    return words;
}

// Clears what the engine keeps between Think calls: the inputs of the current run, the inputs last
// matched, the grid origin, the click target and the hint. It also unloads the dictionary and
// clears missing.
void ResetEngineState() {
    RunPatterns.clear();
    RunLetters.clear();
    RunState.clear();
    LastPatterns.clear();
    LastLetters.clear();
    LastState.clear();
    LastGridOrigin = {0, 0};
    LetterTarget = {-1, -1};
    HintLetter = ' ';
    UnloadDictionary();
    DictionaryBuffer.missing = false;
}

class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Settings = SettingsRecord{};
        ResetEngineState();
        // Parameterized test names hold '/', such as
        // "ListsTheFittingWordsAndChoosesTheLetter/CatCotCut", which would read as a folder in the
        // file name.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '_');
        dictionary_ = std::filesystem::temp_directory_path() / ("tresmic_engine_" + name + ".dat");
        Settings.Dictionary = dictionary_.string();
    }
    void TearDown() override {
        // The dictionary file is removed and the real clock restored before the globals are reset.
        std::filesystem::remove(dictionary_);
        SetRandomClock(nullptr);
        ResetEngineState();
        Settings = SettingsRecord{};
    }
    void WriteDictionary(const Words& words) const {
        // Overwrites the file with one CR LF line per word, the format LoadDictionary reads.
        std::ofstream out(dictionary_, std::ios::binary);
        for (const auto& w : words) {
            out << w << "\r\n";
        }
    }
    void SetBoard(const Words& patterns, const std::string& letters) {
        board_.WordPatterns = patterns;
        board_.AvailableLetters = letters;
    }
    // The board set, with the buttons of state showing.
    BoardValues Board(const std::string& state) const {
        BoardValues board = board_;
        board.BoardState = state;
        return board;
    }
    // Polls Think like the play controller until the board's run has finished.
    EngineActions Settle(Engine& engine, const std::string& state = kNoButtons) {
        // Repeats Think and pumps in 1 ms steps for up to 10 s. Any result other than Answered
        // fails the test, but the actions are still returned.
        const SettledAnswer answer = ThinkUntilAnswered(engine, ui_, Board(state), 1ms, 10s);
        EXPECT_EQ(answer.result, SettleResult::Answered);
        return answer.actions;
    }

    // Tests change the patterns and letters through SetBoard; Board adds the button state, and the
    // grid origin stays kOrigin unless a test moves it.
    BoardValues board_ = MakeBoard(kNoButtons, {}, "", kOrigin);
    std::filesystem::path dictionary_;
    VectorCandidateList list_;
    EventLoopDispatcher ui_;
    RecordingMessages messages_;
};

// ---- the fit test -------------------------------------------------------------------------------

struct FitCase {
    const char* pattern;
    const char* letters;
    const char* word;
    bool fits;
};

class FitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitTest, Hangman) {
    const FitCase& c = GetParam();
    // PatternFit is built from the pattern and the offered letters, and Fits tests a single word
    // against them.
    EXPECT_EQ(PatternFit(c.pattern, c.letters).Fits(c.word), c.fits)
        << c.pattern << " " << c.letters << " " << c.word;
}

// A word fits when it has the pattern's length and matches every revealed letter, and each hidden
// position holds an offered letter that is revealed nowhere in the pattern. A pattern with nothing
// revealed ("...") or nothing hidden ("cat") fits no word, and bytes are compared with case.
INSTANTIATE_TEST_SUITE_P(
    Cases, FitTest,
    ::testing::Values(FitCase{"c.t", "aou", "cat", true},     //
                      FitCase{"c.t", "aou", "cut", true},     //
                      FitCase{"c.t", "aou", "ctt", false},    // revealed t elsewhere
                      FitCase{"c.t", "aocu", "cct", false},   // revealed c, even if offered
                      FitCase{"c.t", "aou", "cet", false},    // e not available
                      FitCase{"c.t", "aou", "cAt", false},    // bytes: case matters
                      FitCase{"c.t", "aou", "cats", false},   // length
                      FitCase{"...", "abc", "abc", false},    // nothing revealed
                      FitCase{"cat", "abc", "cat", false},    // nothing unrevealed
                      FitCase{"e..e", "lsv", "else", true},   //
                      FitCase{"e..e", "lv", "else", false},   // s not available
                      FitCase{"e..e", "els", "eele", false},  // e revealed everywhere
                      FitCase{"", "abc", "", false}));        // an empty pattern

// ---- matching and letter choice -------------------------------------------------------------

enum class Order { AlphaAtoZ, AlphaZtoA, LengthShortFirst, LengthLongFirst };

struct HintCase {
    const char* name;
    Words dictionary;
    Words patterns;
    const char* letters;
    Order order;
    Words candidates;
    // The hint is the capital on the letter's button.
    char hint;  // ' ' for none
};

// Sorts alphabetically or by length, never at random. A_Ascend is set for Z to A and L_Ascend for
// longest first.
void ApplyOrder(Order order) {
    Settings.RandList = false;
    Settings.AlphaList = order == Order::AlphaAtoZ || order == Order::AlphaZtoA;
    Settings.LenList = !Settings.AlphaList;
    Settings.A_Ascend = order == Order::AlphaZtoA;
    Settings.L_Ascend = order == Order::LengthLongFirst;
}

// gtest prints these in failure messages instead of raw bytes.
void PrintTo(const HintCase& c, std::ostream* os) {
    *os << c.name;
}
void PrintTo(const FitCase& c, std::ostream* os) {
    *os << c.pattern << " " << c.letters << " " << c.word;
}

class HintTest : public EngineTest, public ::testing::WithParamInterface<HintCase> {};

TEST_P(HintTest, ListsTheFittingWordsAndChoosesTheLetter) {
    const HintCase& c = GetParam();
    WriteDictionary(c.dictionary);
    SetBoard(c.patterns, c.letters);
    ApplyOrder(c.order);
    Engine engine(list_, ui_, messages_);
    const EngineActions actions = Settle(engine);

    // The list holds the fitting words in the chosen order, and the hint is the offered letter
    // found in the most candidates. When there is a hint, the target is that letter's button and
    // the action is to press it.
    EXPECT_EQ(list_.entries(), c.candidates);
    EXPECT_EQ(HintLetter.load(), c.hint);
    if (c.hint == ' ') {
        EXPECT_EQ(LetterTarget, (Point{-1, -1}));
        EXPECT_TRUE(actions.empty());
    } else {
        EXPECT_EQ(LetterTarget, LetterPoint(c.hint, kOrigin));
        EXPECT_EQ(actions, EngineActions{kPressLetterAction});
    }
    EXPECT_TRUE(messages_.shown.empty());
}

const Words kCatWords{"act", "cat", "Cat",  "cct",  "cet", "cot",
                      "ctt", "cut", "cant", "cart", "colt"};
const Words kVowelWords{"ease", "idea", "tote"};

// Ties go to the order of the offered letters: cat and cot give one word each to a and o, so "ao"
// yields A and "oa" yields O. In ToteBeatsCute, t is in both words while c, o and u are each in
// one. A word that fits two patterns is listed twice. With no candidates, the cases show a
// fallback of e, then a, i, o, u among the offered letters. A lone '.' yields char 14.
INSTANTIATE_TEST_SUITE_P(
    Cases, HintTest,
    ::testing::Values(
        HintCase{
            "CatCotCut", kCatWords, {"c.t"}, "aou", Order::AlphaAtoZ, {"cat", "cot", "cut"}, 'A'},
        HintCase{"ZtoA", kCatWords, {"c.t"}, "aou", Order::AlphaZtoA, {"cut", "cot", "cat"}, 'A'},
        HintCase{"EqualCountsFirstLetterWins",
                 kCatWords,
                 {"c.t"},
                 "ao",
                 Order::AlphaAtoZ,
                 {"cat", "cot"},
                 'A'},
        HintCase{"EqualCountsButtonOrder",
                 kCatWords,
                 {"c.t"},
                 "oa",
                 Order::AlphaAtoZ,
                 {"cat", "cot"},
                 'O'},
        HintCase{"ToteBeatsCute",
                 {"tote", "cute"},
                 {"...e"},
                 "cotu",
                 Order::AlphaAtoZ,
                 {"cute", "tote"},
                 'T'},
        HintCase{"TwoPatternsListTwice",
                 {"bat", "cat", "cot"},
                 {"c.t", ".at"},
                 "abco",
                 Order::AlphaAtoZ,
                 {"bat", "cat", "cat", "cot"},
                 'A'},
        HintCase{"LengthShortFirst",
                 kCatWords,
                 {"c.t", "c..t"},
                 "aonlr",
                 Order::LengthShortFirst,
                 {"cat", "cot", "cant", "cart", "colt"},
                 'A'},
        HintCase{"LengthLongFirst",
                 kCatWords,
                 {"c..t", "c.t"},
                 "aonlr",
                 Order::LengthLongFirst,
                 {"cant", "cart", "colt", "cat", "cot"},
                 'A'},
        HintCase{"NothingRevealedE", kVowelWords, {"...."}, "aeiou", Order::AlphaAtoZ, {}, 'E'},
        HintCase{"NothingRevealedA", kVowelWords, {"...."}, "uoia", Order::AlphaAtoZ, {}, 'A'},
        HintCase{"NothingRevealedI", kVowelWords, {"...."}, "zuoi", Order::AlphaAtoZ, {}, 'I'},
        HintCase{"NothingRevealedO", kVowelWords, {"...."}, "uo", Order::AlphaAtoZ, {}, 'O'},
        HintCase{"NothingRevealedU", kVowelWords, {"...."}, "xu", Order::AlphaAtoZ, {}, 'U'},
        HintCase{"SolvedWordVowelOrder", kVowelWords, {"tote"}, "iua", Order::AlphaAtoZ, {}, 'A'},
        HintCase{"NoPatternsVowelOrder", kCatWords, {}, "ie", Order::AlphaAtoZ, {}, 'E'},
        HintCase{"NoLettersNoHint", kCatWords, {"...."}, "", Order::AlphaAtoZ, {}, ' '},
        HintCase{"UnreadableLetterIsChar14",
                 kCatWords,
                 {"...."},
                 ".",
                 Order::AlphaAtoZ,
                 {},
                 static_cast<char>(14)}),
    [](const auto& tc) { return std::string(tc.param.name); });

// No candidate and no offered vowel: the hint is a random offered letter, with a fixed clock so
// the run is repeatable.
TEST_F(EngineTest, RandomLetterWhenNoVowelIsOffered) {
    SetRandomClock(&FixedSeconds);
    WriteDictionary({"tote"});
    SetBoard({"...."}, "xyz");
    Engine engine(list_, ui_, messages_);
    Settle(engine);
    const char hint = HintLetter.load();
    EXPECT_NE(std::string("XYZ").find(hint), std::string::npos) << int(hint);
    EXPECT_EQ(LetterTarget, LetterPoint(hint, kOrigin));
}

TEST_F(EngineTest, ListStopsAfter151WordsInFileOrder) {
    // 500 words that all fit x...., written in a scrambled order.
    Words words;
    for (int i = 0; i < 500; ++i) {
        std::string w = "x";
        // Writes i in base 23 with digits a to w. 500 is below 23², so the last two letters are
        // always a and the words stay distinct.
        for (int n = i, k = 0; k < 4; ++k, n /= 23) {
            w += static_cast<char>('a' + n % 23);  // a..w: never the revealed x
        }
        words.push_back(w);
    }
    // The shuffle makes file order differ from alphabetical order, so the test can tell which
    // words the cap kept.
    std::shuffle(words.begin(), words.end(), std::mt19937(7));
    WriteDictionary(words);

    struct Case {
        Order order;
        int pattern_copies;
        size_t expected_count;
        size_t first_words;
    };
    // The list takes the first fitting words in file order and then sorts them. With two copies of
    // the pattern each word goes in twice, so the 76th word takes the list from 150 to 152 entries
    // before it stops.
    for (const Case& c : {Case{Order::AlphaAtoZ, 1, 151, 151}, Case{Order::AlphaZtoA, 1, 151, 151},
                          Case{Order::AlphaAtoZ, 2, 152, 76}}) {
        // Each case resets the state and uses a new engine, so the last case's matched board
        // cannot stand in for a new run.
        ResetEngineState();
        list_.ClearCandidates();
        ApplyOrder(c.order);
        SetBoard(Words(static_cast<size_t>(c.pattern_copies), "x...."),
                 "abcdefghijklmnopqrstuvwxyz");
        Engine engine(list_, ui_, messages_);
        Settle(engine);
        Words expected;
        for (size_t i = 0; i < c.first_words; ++i) {
            for (int k = 0; k < c.pattern_copies; ++k) {
                expected.push_back(words[i]);
            }
        }
        std::sort(expected.begin(), expected.end());
        if (c.order == Order::AlphaZtoA) {
            std::reverse(expected.begin(), expected.end());
        }
        EXPECT_EQ(list_.entries().size(), c.expected_count);
        EXPECT_EQ(list_.entries(), expected);
    }
}

// Random order only shuffles the listed words; which words are listed is still the first 151 in
// file order. Both sides are sorted before the comparison.
TEST_F(EngineTest, RandomOrderListsTheSameFirstWords) {
    SetRandomClock(&FixedSeconds);
    Words words = ZWords(300);
    std::shuffle(words.begin(), words.end(), std::mt19937(3));
    WriteDictionary(words);
    Settings.RandList = true;
    Settings.AlphaList = false;
    SetBoard({"z.."}, "abcdefghijklmnopqrstuvwxy");
    Engine engine(list_, ui_, messages_);
    Settle(engine);
    Words got = list_.entries();
    std::sort(got.begin(), got.end());
    Words expected(words.begin(), words.begin() + 151);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(got, expected);
}

// ---- Think --------------------------------------------------------------------------------------

TEST_F(EngineTest, ShowingButtonIsPassedThroughWithoutAWorker) {
    WriteDictionary(kCatWords);
    SetBoard({"c.t"}, "aou");
    Engine engine(list_, ui_, messages_);
    // A showing button's index becomes the action at once, and the first X counts (".X.X.." gives
    // 1). No worker starts and no dictionary loads.
    EXPECT_EQ(engine.Think(Board(".X.X..")), EngineActions{1});
    EXPECT_FALSE(EngineBusy.load());
    EXPECT_FALSE(DictionaryBuffer.loaded);
    EXPECT_EQ(engine.Think(Board("...X..")), EngineActions{3});
    EXPECT_EQ(engine.Think(Board("X.....")), EngineActions{0});
    EXPECT_FALSE(EngineBusy.load());
    EXPECT_EQ(ui_.QueuedCount(), 0u);

    // The button empties LastState, so the same board is matched again afterwards.
    Settle(engine);
    EXPECT_EQ(list_.CandidateCount(), 3);
    // Passing a button through clears LastState, so the next Settle matches again even though the
    // board has not changed.
    EXPECT_EQ(engine.Think(Board("..X...")), EngineActions{2});
    EXPECT_TRUE(LastState.empty());
    list_.ClearCandidates();
    Settle(engine);
    EXPECT_EQ(list_.CandidateCount(), 3);
}

TEST_F(EngineTest, FirstRunOnlyLoadsThenMatchesOnce) {
    WriteDictionary(kCatWords);
    SetBoard({"c.t"}, "aou");
    Engine engine(list_, ui_, messages_);

    // The first Think starts a run that only loads, so it matches nothing and leaves the hint and
    // target at their reset values.
    EXPECT_TRUE(engine.Think(Board(kNoButtons)).empty());
    // Pumping serves the worker's calls on this thread until it clears EngineBusy. The acquire
    // load makes the worker's writes visible afterwards.
    while (EngineBusy.load(std::memory_order_acquire)) {
        ui_.PumpFor(1ms);
    }
    EXPECT_TRUE(DictionaryBuffer.loaded);
    EXPECT_EQ(list_.CandidateCount(), 0);  // the loading run matched nothing
    EXPECT_EQ(HintLetter.load(), ' ');
    EXPECT_EQ(LetterTarget, (Point{-1, -1}));
    EXPECT_TRUE(LastPatterns.empty());

    EXPECT_TRUE(engine.Think(Board(kNoButtons)).empty());
    EXPECT_TRUE(EngineBusy.load());
    while (EngineBusy.load(std::memory_order_acquire)) {
        ui_.PumpFor(1ms);
    }
    EXPECT_EQ(list_.CandidateCount(), 3);
    EXPECT_EQ(LastPatterns, Words{"c.t"});
    EXPECT_EQ(LastLetters, "aou");

    // Unchanged board: the answer without a new run.
    EXPECT_EQ(engine.Think(Board(kNoButtons)), EngineActions{kPressLetterAction});
    EXPECT_FALSE(EngineBusy.load());
    EXPECT_EQ(ui_.QueuedCount(), 0u);
}

// Only the grid origin changes; the engine must work out a new target for the same hint.
TEST_F(EngineTest, TheSameBoardAtAnotherPlaceGetsANewLetterTarget) {
    WriteDictionary(kCatWords);
    SetBoard({"c.t"}, "aou");
    Engine engine(list_, ui_, messages_);
    Settle(engine);
    ASSERT_EQ(Settle(engine), EngineActions{kPressLetterAction});
    const char hint = HintLetter.load();
    EXPECT_EQ(LetterTarget, LetterPoint(hint, kOrigin));

    // The window was resized and the game located again further right: the board reads the
    // same, but a click at the old point would hit nothing.
    board_.LetterGridOrigin = {kOrigin.x + 38, kOrigin.y + 26};
    EXPECT_EQ(Settle(engine), EngineActions{kPressLetterAction});
    EXPECT_EQ(LetterTarget, LetterPoint(HintLetter.load(), {kOrigin.x + 38, kOrigin.y + 26}));
}

// While a run is busy, Think starts nothing and leaves RunLetters and RunPatterns as the run
// began, though a showing button still passes through. The finished run therefore answers for
// "ao", giving cat, cot and A.
TEST_F(EngineTest, ThinkDuringARunStartsNothingAndKeepsTheRunsInputs) {
    WriteDictionary(kCatWords);
    SetBoard({"c.t"}, "aou");
    Engine engine(list_, ui_, messages_);
    Settle(engine);  // loaded, matched

    SetBoard({"c.t"}, "ao");
    EXPECT_TRUE(engine.Think(Board(kNoButtons)).empty());
    ASSERT_TRUE(EngineBusy.load());
    // The worker now waits for the user-interface thread, which does not pump yet.
    SetBoard({"...."}, "e");
    EXPECT_TRUE(engine.Think(Board(kNoButtons)).empty());
    EXPECT_EQ(engine.Think(Board("..X...")), EngineActions{2});
    EXPECT_EQ(RunLetters, "ao");
    EXPECT_EQ(RunPatterns, Words{"c.t"});
    EXPECT_TRUE(EngineBusy.load());

    while (EngineBusy.load(std::memory_order_acquire)) {
        ui_.PumpFor(1ms);
    }
    EXPECT_EQ(list_.entries(), (Words{"cat", "cot"}));
    EXPECT_EQ(HintLetter.load(), 'A');
    EXPECT_EQ(ui_.QueuedCount(), 0u);
}

TEST_F(EngineTest, AddedWordReloadsButMatchesOnlyWhenTheBoardChanges) {
    WriteDictionary({"cat", "cot"});
    SetBoard({"c.t"}, "aou");
    Engine engine(list_, ui_, messages_);
    Settle(engine);
    EXPECT_EQ(list_.entries(), (Words{"cat", "cot"}));

    // What the dictionary editor does when a word is added.
    ASSERT_TRUE(SaveDictionary("cut"));
    UnloadDictionary();

    EXPECT_TRUE(Settle(engine).empty());
    EXPECT_TRUE(DictionaryBuffer.loaded);
    EXPECT_EQ(list_.entries(), (Words{"cat", "cot"}));
    EXPECT_EQ(HintLetter.load(), ' ');  // a loading run leaves the reset values

    SetBoard({"c.t"}, "aoub");
    Settle(engine);
    EXPECT_EQ(list_.entries(), (Words{"cat", "cot", "cut"}));
}

// Each Think with no file starts a loading run that sets missing again. Once the file exists, the
// same engine loads it and matches.
TEST_F(EngineTest, MissingDictionaryTriesAgainOnEveryThink) {
    SetBoard({"c.t"}, "aou");
    Engine engine(list_, ui_, messages_);
    for (int i = 0; i < 2; ++i) {
        DictionaryBuffer.missing = false;  // set again only by a new loading run
        EXPECT_TRUE(engine.Think(Board(kNoButtons)).empty());
        const SettledAnswer answer = ThinkUntilAnswered(engine, ui_, Board(kNoButtons), 1ms, 10s);
        EXPECT_EQ(answer.result, SettleResult::DictionaryMissing);
        EXPECT_TRUE(DictionaryBuffer.missing);
        EXPECT_FALSE(DictionaryBuffer.loaded);
    }
    WriteDictionary({"cat"});
    Settle(engine);
    EXPECT_FALSE(DictionaryBuffer.missing);
    EXPECT_EQ(list_.entries(), Words{"cat"});
}

// ---- RandomIndex and LetterPoint ------------------------------------------------------------

TEST_F(EngineTest, RandomIndexMirrorsWithinOneSecond) {
    // With the clock fixed, two calls in a row give a and count-1-a. For count 10 the two results
    // sum to 9.
    SetRandomClock(&FixedSeconds);
    for (const int count : {10, 7, 1, 30000}) {
        const int a = RandomIndex(count, messages_);
        const int b = RandomIndex(count, messages_);
        EXPECT_EQ(a + b, count - 1) << count;
        EXPECT_GE(std::min(a, b), 0);
        EXPECT_LT(std::max(a, b), count);
    }
    EXPECT_TRUE(messages_.shown.empty());
}

// Zero returns 0 with a warning. 40000 is above the limit, while 30000 passed quietly above, so it
// warns too but still returns an index in range.
TEST_F(EngineTest, RandomIndexRejectsZeroAndWarnsAboveTheLimit) {
    EXPECT_EQ(RandomIndex(0, messages_), 0);
    EXPECT_EQ(messages_.shown, Words{"invalid random input|bad random"});
    const int big = RandomIndex(40000, messages_);
    EXPECT_EQ(messages_.shown.size(), 2u);
    EXPECT_GE(big, 0);
    EXPECT_LT(big, 40000);
}

TEST_F(EngineTest, LetterPointRows) {
    struct Case {
        char letter;
        Point point;
    };
    // A to M sit in the first row 25 px apart, and N to Z in a row 29 px lower. Any other
    // character gives the origin. For 'M', column 12 gives 100 + 12·25 = 400.
    for (const Case& c : {Case{'A', {100, 400}}, Case{'B', {125, 400}}, Case{'M', {400, 400}},
                          Case{'N', {100, 429}}, Case{'Z', {400, 429}}, Case{' ', {100, 400}},
                          Case{'\x0e', {100, 400}}, Case{'a', {100, 400}}}) {
        EXPECT_EQ(LetterPoint(c.letter, kOrigin), c.point) << c.letter;
    }
    // 'O' is column 1 of the second row: 7 + 25 = 32, 9 + 29 = 38.
    EXPECT_EQ(LetterPoint('O', {7, 9}), (Point{32, 38}));
}

// ---- the worker's hand-off --------------------------------------------------------------------

TEST(UiCallGateTest, RunsOnTheUiThreadAndWaits) {
    EventLoopDispatcher ui;
    UiCallGate gate(ui);
    std::thread::id ran_on;
    int value = 0;
    bool ok = false;
    std::thread worker([&] {
        // RunSync queues the call on the dispatcher and blocks until the UI thread has run it;
        // value ends at 43 because the increment follows.
        ok = gate.RunSync([&] {
            ran_on = std::this_thread::get_id();
            value = 42;
        });
        value += 1;  // after the call, never during it
    });
    // Pumps until the one queued call has run.
    while (ui.PumpFor(1ms) == 0) {
    }
    worker.join();
    EXPECT_TRUE(ok);
    EXPECT_EQ(ran_on, std::this_thread::get_id());
    EXPECT_EQ(value, 43);
}

TEST(UiCallGateTest, CancelDropsAQueuedCallAndRefusesLaterOnes) {
    EventLoopDispatcher ui;
    UiCallGate gate(ui);
    bool ran = false;
    bool ok = true;
    std::thread worker([&] { ok = gate.RunSync([&] { ran = true; }); });
    while (ui.QueuedCount() == 0) {
        std::this_thread::yield();
    }
    // The queued call is dropped, so RunSync returns false without the UI thread pumping.
    gate.Cancel();
    worker.join();  // returns without the UI thread having pumped
    EXPECT_FALSE(ok);
    // The queue still holds one entry, and running it does nothing.
    EXPECT_EQ(ui.RunPending(), 1u);  // the stale call finds nothing to do
    EXPECT_FALSE(ran);
    // After Cancel, RunSync refuses at once and queues nothing.
    EXPECT_FALSE(gate.RunSync([&] { ran = true; }));
    EXPECT_FALSE(ran);
    EXPECT_EQ(ui.QueuedCount(), 0u);
}

// The call is running when Cancel is made, and release is set only after Cancel returns, so Cancel
// does not wait for the call. RunSync still returns only after the call ends and reports true, so
// written in the worker's frame is valid throughout.
TEST(UiCallGateTest, CancelWaitsForACallAlreadyRunning) {
    EventLoopDispatcher ui;
    UiCallGate gate(ui);
    std::atomic<bool> started{false};
    std::atomic<bool> release{false};
    int seen_by_worker = -1;
    std::thread worker([&] {
        int written = 0;  // lives in the worker's frame: RunSync must not return before the call
        const bool ok = gate.RunSync([&] {
            started = true;
            while (!release) {
                std::this_thread::yield();
            }
            written = 1;
        });
        seen_by_worker = ok ? written : -2;
    });
    std::thread canceller([&] {
        while (!started) {
            std::this_thread::yield();
        }
        gate.Cancel();
        std::this_thread::sleep_for(5ms);
        release = true;
    });
    while (ui.PumpFor(1ms) == 0) {
    }
    canceller.join();
    worker.join();
    EXPECT_EQ(seen_by_worker, 1);
}

TEST(UiCallGateTest, PostedCallsRunInOrderFromManyThreads) {
    EventLoopDispatcher ui;
    std::vector<int> order;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&ui, &order, t] {
            UiCallGate gate(ui);
            for (int i = 0; i < 50; ++i) {
                EXPECT_TRUE(gate.RunSync([&] { order.push_back(t * 100 + i); }));
            }
        });
    }
    // Every RunSync blocks until its call runs, so the UI thread pumps until all 200 have run.
    // Each thread's values must then appear in the order it posted them.
    while (order.size() < 200) {
        ui.PumpFor(1ms);
    }
    for (auto& th : threads) {
        th.join();
    }
    for (int t = 0; t < 4; ++t) {
        int last = -1;
        for (const int v : order) {
            if (v / 100 == t) {
                EXPECT_GT(v, last);
                last = v;
            }
        }
        EXPECT_EQ(last, t * 100 + 49);
    }
}

// The engine is destroyed while its worker waits on the UI thread. Destruction returns without
// hanging, leaves nothing busy, unloads the dictionary and resets the target.
TEST_F(EngineTest, DestroyingTheEngineMidRunNeitherHangsNorTouchesTheList) {
    WriteDictionary(ZWords(400));
    SetBoard({"z.."}, "abcdefghijklmnopqrstuvwxy");
    {
        Engine engine(list_, ui_, messages_);
        EXPECT_TRUE(engine.Think(Board(kNoButtons)).empty());
        while (EngineBusy.load(std::memory_order_acquire)) {
            ui_.PumpFor(1ms);
        }
        ASSERT_TRUE(DictionaryBuffer.loaded);
        EXPECT_TRUE(engine.Think(Board(kNoButtons)).empty());
        EXPECT_TRUE(EngineBusy.load());
        // The user-interface thread goes away without serving the worker.
    }
    EXPECT_FALSE(EngineBusy.load());
    EXPECT_FALSE(DictionaryBuffer.loaded);
    EXPECT_EQ(LetterTarget, (Point{-1, -1}));
    // keep is inserted before the stale queued calls run, and the list still holding only keep
    // shows that those calls left it alone.
    list_.InsertCandidate(-1, "keep");
    ui_.RunPending();
    EXPECT_EQ(list_.entries(), Words{"keep"});
}

// The engine is destroyed after 0, 7, 14 and so on up to 196 served calls. Whatever the point,
// nothing stays busy, and leftover calls never take the list past 151.
TEST_F(EngineTest, DestroyingTheEngineAtAnyPointOfARun) {
    WriteDictionary(ZWords(400));
    SetBoard({"z.."}, "abcdefghijklmnopqrstuvwxy");
    for (size_t served = 0; served < 200; served += 7) {
        {
            Engine engine(list_, ui_, messages_);
            Settle(engine);  // loaded and matched once
            // A changed LastState keeps Think from returning the stored answer, so a new matching
            // run starts.
            LastState = "changed";
            EXPECT_TRUE(engine.Think(Board(kNoButtons)).empty());
            size_t done = 0;
            while (done < served && EngineBusy.load(std::memory_order_acquire)) {
                done += ui_.RunPending();
            }
        }
        EXPECT_FALSE(EngineBusy.load());
        ui_.RunPending();
        EXPECT_LE(list_.CandidateCount(), 151);
    }
}

TEST_F(EngineTest, TheMessageBoxOfTheWorkerShowsOnTheUiThread) {
    // Offered letters longer than the random limit make RandomIndex complain.
    WriteDictionary({"tote"});
    // 30001 offered letters exceed RandomIndex's limit of 30000. The warning must show on the UI
    // thread, and the hint is X because only x is offered.
    SetBoard({"...."}, std::string(30001, 'x'));
    Engine engine(list_, ui_, messages_);
    Settle(engine);
    EXPECT_EQ(messages_.shown, Words{"invalid random input|bad random"});
    EXPECT_EQ(messages_.thread, std::this_thread::get_id());
    EXPECT_EQ(HintLetter.load(), 'X');
}

}  // namespace
}  // namespace tresmic
