// The word index against the walk of the whole block, and the letter each hint strategy plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "../common/ScratchDir.h"
#include "engine/BoardValues.h"
#include "engine/Dictionary.h"
#include "engine/Engine.h"
#include "engine/EngineDriver.h"
#include "engine/EventLoopDispatcher.h"
#include "engine/HintStrategy.h"
#include "engine/MessageDisplay.h"
#include "engine/WordIndex.h"
#include "settings/Settings.h"

namespace tresmic {
namespace {

using namespace std::chrono_literals;
using Words = std::vector<std::string>;


void ResetEngineState() {
    RunPatterns.clear();
    LastPatterns.clear();
    LastLetters.clear();
    LastState.clear();
    LastStrategy = HintStrategy::MostInOneWord;
    LetterTarget = {-1, -1};
    HintLetter = ' ';
    UnloadDictionary();
}

class StrategyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Settings = SettingsRecord{};
        ResetEngineState();
        file_ = scratch_.path() / "words.dat";
        Settings.Dictionary = file_.string();
    }
    void TearDown() override {
        ResetEngineState();
        Settings = SettingsRecord{};
    }
    void Load(const std::string& bytes) {
        std::ofstream(file_, std::ios::binary) << bytes;
        UnloadDictionary();
        DictionaryBuffer.loaded = LoadDictionary();
        ASSERT_TRUE(DictionaryBuffer.loaded);
    }
    static std::string Lines(const Words& words) {
        std::string bytes;
        for (const auto& w : words) {
            bytes += w + "\r\n";
        }
        return bytes;
    }
    // The engine's answer for one board with a strategy, as the play controller polls it.
    char Hint(const Words& patterns, const std::string& letters, HintStrategy strategy,
              Words* listed = nullptr) {
        VectorCandidateList list;
        EventLoopDispatcher ui;
        NoMessages messages;
        Engine engine(list, ui, messages);
        Settings.HintStrategy = static_cast<int>(strategy);
        const SettledAnswer answer =
            ThinkUntilAnswered(engine, ui, MakeBoard("......", patterns, letters), 1ms, 10s);
        EXPECT_EQ(answer.result, SettleResult::Answered);
        if (listed != nullptr) {
            *listed = list.entries();
        }
        return HintLetter.load();
    }

    testing::ScratchDir scratch_;
    std::filesystem::path file_;
};

// ---- the index against the walk ---------------------------------------------------------------

// The candidate rule applied word by word over the whole block, as the list was always filled.
Words WalkCandidates(const Words& patterns, const std::string& letters) {
    std::vector<PatternFit> fits;
    for (const auto& p : patterns) {
        fits.emplace_back(p, letters);
    }
    Words out;
    ForEachWord(DictionaryBuffer, [&](std::string_view w) {
        for (const PatternFit& fit : fits) {
            if (fit.Fits(w)) {
                out.emplace_back(w);
            }
        }
    });
    return out;
}

Words IndexCandidates(const WordIndex& index, const Words& patterns, const std::string& letters) {
    std::vector<PatternFit> fits;
    for (const auto& p : patterns) {
        fits.emplace_back(p, letters);
    }
    Words out;
    ForEachListedWord(index, DictionaryBuffer, fits,
                      [&](std::string_view w, const std::vector<size_t>& fitting) {
                          out.insert(out.end(), fitting.size(), std::string(w));
                          return true;
                      });
    return out;
}

TEST_F(StrategyTest, TheIndexListsWhatTheWalkListsOnRandomBoards) {
    std::mt19937 gen(20);
    // A small alphabet so that boards have many fits; upper case, digits and apostrophes mixed in.
    const std::string alphabet = "abcdeT";
    const std::string separators[] = {"\r\n", "\n", " ", "'", "7"};
    for (int round = 0; round < 40; ++round) {
        std::string bytes;
        Words words;
        for (int i = 0; i < 300; ++i) {
            std::string w(std::uniform_int_distribution<size_t>(1, 7)(gen), 'a');
            for (char& c : w) {
                c = alphabet[std::uniform_int_distribution<size_t>(0, alphabet.size() - 1)(gen)];
            }
            words.push_back(w);
            bytes += w + separators[std::uniform_int_distribution<size_t>(0, 4)(gen)];
        }
        Load(bytes);
        WordIndex index;
        index.Update(DictionaryBuffer);
        // Removed words stay in the index as NULs in the block.
        for (int r = 0; r < 5; ++r) {
            RemoveWord(words[std::uniform_int_distribution<size_t>(0, words.size() - 1)(gen)]);
        }
        for (int board = 0; board < 20; ++board) {
            Words patterns;
            const size_t count = std::uniform_int_distribution<size_t>(1, 3)(gen);
            for (size_t p = 0; p < count; ++p) {
                std::string pattern = words[std::uniform_int_distribution<size_t>(0, 299)(gen)];
                const bool hide_all = board % 4 == 0;  // nothing revealed yet
                for (char& c : pattern) {
                    if (hide_all || std::uniform_int_distribution<int>(0, 1)(gen) == 0) {
                        c = '.';
                    }
                }
                patterns.push_back(pattern);
            }
            std::string letters;
            for (const char c : std::string("abcdeTf")) {
                if (std::uniform_int_distribution<int>(0, 3)(gen) != 0) {
                    letters += c;
                }
            }
            EXPECT_EQ(IndexCandidates(index, patterns, letters), WalkCandidates(patterns, letters))
                << "round " << round << " board " << board << " letters " << letters;
            // The strategies' rule, which also counts words of a pattern with nothing revealed.
            for (const std::string& pattern : patterns) {
                const PatternFit fit(pattern, letters, FitRule::Unsolved);
                Words indexed;
                ForEachFit(index, DictionaryBuffer, fit,
                           [&](std::string_view w, LetterSet) { indexed.emplace_back(w); });
                Words walked;
                ForEachWord(DictionaryBuffer, [&](std::string_view w) {
                    if (fit.Fits(w)) {
                        walked.emplace_back(w);
                    }
                });
                EXPECT_EQ(indexed, walked) << pattern << " " << letters;
            }
        }
    }
}

TEST_F(StrategyTest, TheIndexFollowsTheBlockItWasBuiltFrom) {
    Load(Lines({"cat", "cot"}));
    WordIndex index;
    index.Update(DictionaryBuffer);
    EXPECT_EQ(IndexCandidates(index, {"c.t"}, "aou"), (Words{"cat", "cot"}));
    ASSERT_TRUE(RemoveWord("cat"));
    EXPECT_EQ(IndexCandidates(index, {"c.t"}, "aou"), (Words{"cot"}));
    // A new load is not the indexed one: nothing is read through the old index.
    Load(Lines({"cut"}));
    EXPECT_EQ(IndexCandidates(index, {"c.t"}, "aou"), Words{});
    index.Update(DictionaryBuffer);
    EXPECT_EQ(IndexCandidates(index, {"c.t"}, "aou"), (Words{"cut"}));
}

TEST_F(StrategyTest, RemovedAndAddedWordsReachTheEnginesList) {
    Load(Lines({"cat", "cot"}));
    VectorCandidateList list;
    EventLoopDispatcher ui;
    NoMessages messages;
    Engine engine(list, ui, messages);
    Settings.HintStrategy = static_cast<int>(HintStrategy::MostWords);
    auto ask = [&](const std::string& letters) {
        ThinkUntilAnswered(engine, ui, MakeBoard("......", {"c.t"}, letters), 1ms, 10s);
        return list.entries();
    };
    EXPECT_EQ(ask("aou"), (Words{"cat", "cot"}));
    EXPECT_EQ(HintLetter.load(), 'A');
    // The main window's remove: in place, between two runs.
    ASSERT_TRUE(RemoveWord("cat"));
    EXPECT_EQ(ask("oua"), (Words{"cot"}));
    EXPECT_EQ(HintLetter.load(), 'O');
    // The editor's add: save with the word and drop the block; the next run loads and indexes.
    ASSERT_TRUE(SaveDictionary("cut"));
    UnloadDictionary();
    ask("aou");  // loads
    EXPECT_EQ(ask("uao"), (Words{"cot", "cut"}));
}

// ---- the letter of each strategy ---------------------------------------------------------------

struct StrategyCase {
    const char* name;
    Words dictionary;
    Words patterns;
    const char* letters;
    char one_word;       // MostInOneWord
    char most_words;     // MostWords
    char fewest_misses;  // FewestMisses
    char best_chance;    // BestChance
};

void PrintTo(const StrategyCase& c, std::ostream* os) {
    *os << c.name;
}

class StrategyTable : public StrategyTest, public ::testing::WithParamInterface<StrategyCase> {};

TEST_P(StrategyTable, EachStrategyPlaysItsLetter) {
    const StrategyCase& c = GetParam();
    Load(Lines(c.dictionary));
    EXPECT_EQ(Hint(c.patterns, c.letters, HintStrategy::MostInOneWord), c.one_word);
    EXPECT_EQ(Hint(c.patterns, c.letters, HintStrategy::MostWords), c.most_words);
    EXPECT_EQ(Hint(c.patterns, c.letters, HintStrategy::FewestMisses), c.fewest_misses);
    EXPECT_EQ(Hint(c.patterns, c.letters, HintStrategy::BestChance), c.best_chance);
}

INSTANTIATE_TEST_SUITE_P(
    Boards, StrategyTable,
    ::testing::Values(
        // o twice in bool; k in three of the four words.
        StrategyCase{"TwoCopiesAgainstThreeWords",
                     {"bool", "bank", "bunk", "bark"},
                     {"b..."},
                     "aklnoru",
                     'O',
                     'K',
                     'K',
                     'K'},
        // c is in 6 of the 10 words of the first hidden word; m and o are in both words of the
        // second, so neither can miss, and o also tells bmno from bmop. Every letter is once in
        // a word: the first offered wins the old rule.
        StrategyCase{
            "ASureLetterAgainstACommonOne",
            {"acd", "ace", "acf", "acg", "ach", "aci", "ajd", "aje", "ajf", "ajg", "bmno", "bmop"},
            {"a..", "b..."},
            "cdefghijmnop",
            'C',
            'C',
            'O',
            'O'},
        // Nothing revealed yet: the list is empty and the old rule plays the first vowel; the
        // other two count every three-letter word, and t is in all four.
        StrategyCase{"NothingRevealedYet",
                     {"tab", "tub", "bat", "cat"},
                     {"..."},
                     "abctu",
                     'A',
                     'T',
                     'T',
                     'T'},
        // No word fits z..: the vowel rule, except that the stronger two ask the letter model,
        // which has seen every 3-letter word end in t.
        StrategyCase{
            "AWordTheDictionaryLacks", {"cat", "cot", "tot"}, {"z.."}, "aot", 'A', 'A', 'T', 'T'},
        // Equal counts everywhere: the letter offered first.
        StrategyCase{"TiesGoToTheFirstOffered", {"cat", "cot"}, {"c.t"}, "oua", 'O', 'O', 'O', 'O'},
        // q, x, y and z missed: two misses left. t is in every word at the same place, a sure
        // hit that tells nothing, so the one-guess scores play it. The best chance is 0.6 for
        // both a and b: a hits 4 in 5 (then b, else one of cat, hat, mat in one guess: 1/2) and
        // misses only bet (then known); b hits bat or bet (then a decides between them for
        // sure) and else leaves cat, hat, mat with one miss left (1/3). Others reach 0.4. a
        // scores better for one guess and wins the tie.
        StrategyCase{"TheEndCountsTheMissesLeft",
                     {"bat", "cat", "hat", "mat", "bet"},
                     {"..."},
                     "abcdefghijklmnoprstuvw",
                     'E',
                     'T',
                     'T',
                     'A'}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(StrategyTest, StrategiesCountPastTheListsCap) {
    // 160 words with q, then 200 with r: the list stops at 151 (all with q), the count does not.
    Words words;
    const std::string fill = "abcdefghijklmnop";
    for (const char lead : {'q', 'r'}) {
        for (int i = 0; i < (lead == 'q' ? 160 : 200); ++i) {
            words.push_back(std::string("z") + lead + fill[i % 16] + fill[i / 16]);
        }
    }
    Load(Lines(words));
    Words listed;
    EXPECT_EQ(Hint({"z..."}, "abcdefghijklmnopqr", HintStrategy::MostWords, &listed), 'R');
    EXPECT_EQ(listed.size(), 151u);
    EXPECT_TRUE(std::all_of(listed.begin(), listed.end(),
                            [](const std::string& w) { return w[1] == 'q'; }));
    EXPECT_EQ(Hint({"z..."}, "abcdefghijklmnopqr", HintStrategy::FewestMisses), 'R');
}

TEST_F(StrategyTest, ANewStrategyAnswersTheSameBoardAnew) {
    Load(Lines({"bool", "bank", "bunk", "bark"}));
    VectorCandidateList list;
    EventLoopDispatcher ui;
    NoMessages messages;
    Engine engine(list, ui, messages);
    const BoardValues board = MakeBoard("......", {"b..."}, "aklnoru");
    ThinkUntilAnswered(engine, ui, board, 1ms, 10s);
    EXPECT_EQ(HintLetter.load(), 'O');
    Settings.HintStrategy = static_cast<int>(HintStrategy::MostWords);
    ThinkUntilAnswered(engine, ui, board, 1ms, 10s);
    EXPECT_EQ(HintLetter.load(), 'K');
}

// The counts kept per length and the letters added side by side give the letters that counting
// one letter at a time gives, also after words are removed from the block.
TEST_F(StrategyTest, FastCountingChoosesWhatPlainCountingChooses) {
    std::mt19937 gen(2020);
    const std::string alphabet = "abcdefghij";
    auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(gen); };
    for (int round = 0; round < 12; ++round) {
        Words words;
        std::string bytes;
        for (int i = 0; i < 600; ++i) {
            std::string w(3 + pick(5), 'a');
            for (char& c : w) {
                c = alphabet[pick(alphabet.size())];
            }
            words.push_back(w);
            bytes += w + "\n";
        }
        Load(bytes);
        WordIndex index;
        index.Update(DictionaryBuffer);
        for (int board = 0; board < 30; ++board) {
            if (board == 15) {
                // The kept counts of a length follow words removed in place.
                for (int r = 0; r < 40; ++r) {
                    RemoveWord(words[pick(words.size())]);
                }
            }
            Words patterns;
            std::string letters = "abcdefghijklmnopqrstuvwxyz";
            const bool start = board % 3 == 0;  // nothing revealed, every letter offered
            for (size_t p = 0, n = 1 + pick(2); p < n; ++p) {
                std::string pattern = words[pick(words.size())];
                for (char& c : pattern) {
                    if (start || pick(2) == 0) {
                        c = '.';
                    }
                }
                patterns.push_back(pattern);
            }
            if (!start) {
                std::string kept;
                for (const char c : letters) {
                    const bool shown = std::any_of(patterns.begin(), patterns.end(), [&](auto& p) {
                        return p.find(c) != std::string::npos;
                    });
                    if (!shown && pick(4) != 0) {
                        kept += c;
                    }
                }
                letters = kept;
            }
            for (const HintStrategy strategy :
                 {HintStrategy::MostWords, HintStrategy::FewestMisses, HintStrategy::BestChance}) {
                EXPECT_EQ(ChooseByAllCandidates(strategy, index, DictionaryBuffer, patterns,
                                                letters, Counting::Fast),
                          ChooseByAllCandidates(strategy, index, DictionaryBuffer, patterns,
                                                letters, Counting::Plain))
                    << HintStrategyName(strategy) << " round " << round << " board " << board << " "
                    << patterns[0] << " " << letters;
            }
        }
    }
}

double ChanceAfter(const std::vector<Words>& combos, const std::string& offered, int lives, char c);

// The chance to win by brute force over every combination of the hidden words' candidates,
// trying every offered letter that is in some candidate.
double WinChance(const std::vector<Words>& combos, const std::string& offered, int lives) {
    if (std::all_of(combos.begin(), combos.end(), [&](const Words& c) { return c == combos[0]; })) {
        return 1.0;
    }
    double best = 0.0;
    for (const char c : offered) {
        best = std::max(best, ChanceAfter(combos, offered, lives, c));
    }
    return best;
}

double ChanceAfter(const std::vector<Words>& combos, const std::string& offered, int lives,
                   char c) {
    std::string rest = offered;
    rest.erase(rest.find(c), 1);
    std::map<std::string, std::vector<Words>> by_reveal;
    for (const Words& combo : combos) {
        std::string reveal;
        for (const std::string& w : combo) {
            for (const char x : w) {
                reveal += x == c ? '1' : '0';
            }
            reveal += '|';
        }
        by_reveal[reveal].push_back(combo);
    }
    double chance = 0.0;
    for (const auto& [reveal, part] : by_reveal) {
        const int left = reveal.find('1') == std::string::npos ? lives - 1 : lives;
        if (left > 0) {
            chance += static_cast<double>(part.size()) / static_cast<double>(combos.size()) *
                      WinChance(part, rest, left);
        }
    }
    return chance;
}

TEST_F(StrategyTest, BestChancePlaysALetterWithTheGreatestChanceToWin) {
    std::mt19937 gen(77);
    auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(gen); };
    const std::string alphabet = "abcdef";
    int searched = 0;
    for (int round = 0; round < 60; ++round) {
        Words words;
        for (int i = 0; i < 40; ++i) {
            std::string w(3 + pick(2), 'a');
            for (char& c : w) {
                c = alphabet[pick(alphabet.size())];
            }
            words.push_back(w);
        }
        Load(Lines(words));
        WordIndex index;
        index.Update(DictionaryBuffer);
        // One or two secrets with some letters revealed and up to four misses among the rest.
        Words secrets = {words[pick(words.size())]};
        if (pick(2) == 0) {
            secrets.push_back(words[pick(words.size())]);
        }
        std::string shown;
        for (const char c : alphabet) {
            if (pick(3) == 0) {
                shown += c;
            }
        }
        std::string letters;
        int misses = 0;
        for (char c = 'a'; c <= 'z'; ++c) {
            const bool in_secret = std::any_of(secrets.begin(), secrets.end(), [&](auto& s) {
                return s.find(c) != std::string::npos;
            });
            const bool revealed = in_secret && shown.find(c) != std::string::npos;
            const bool missed = !in_secret && misses < 4 && pick(4) == 0;
            misses += missed ? 1 : 0;
            if (!revealed && !missed) {
                letters += c;
            }
        }
        Words patterns;
        for (std::string p : secrets) {
            for (char& c : p) {
                if (letters.find(c) != std::string::npos) {
                    c = '.';
                }
            }
            patterns.push_back(p);
        }
        // Every combination of the words that fit each pattern.
        std::vector<Words> combos = {{}};
        for (const std::string& p : patterns) {
            const PatternFit fit(p, letters, FitRule::Unsolved);
            std::vector<Words> wider;
            for (const Words& combo : combos) {
                ForEachFit(index, DictionaryBuffer, fit, [&](std::string_view w, LetterSet) {
                    wider.push_back(combo);
                    wider.back().emplace_back(w);
                });
                if (!fit.usable()) {
                    wider.push_back(combo);  // solved: stands as it is
                    wider.back().push_back(p);
                }
            }
            combos = wider;
        }
        if (combos.size() < 2 || combos.size() > 60) {
            continue;
        }
        std::string useful;  // offered letters in some candidate
        for (const char c : letters) {
            if (std::any_of(combos.begin(), combos.end(), [&](const Words& combo) {
                    return std::any_of(combo.begin(), combo.end(), [&](const std::string& w) {
                        return w.find(c) != std::string::npos;
                    });
                })) {
                useful += c;
            }
        }
        const int lives = 6 - misses;
        const double best = WinChance(combos, useful, lives);
        const char chosen = ChooseByAllCandidates(HintStrategy::BestChance, index, DictionaryBuffer,
                                                  patterns, letters);
        ASSERT_NE(useful.find(chosen), std::string::npos) << chosen;
        EXPECT_NEAR(ChanceAfter(combos, useful, lives, chosen), best, 1e-9)
            << "round " << round << " " << patterns[0] << " " << letters;
        ++searched;
    }
    EXPECT_GT(searched, 20);
}

TEST(HintStrategyNames, ValuesAndNames) {
    EXPECT_EQ(HintStrategyOf(2), HintStrategy::FewestMisses);
    EXPECT_EQ(HintStrategyOf(3), HintStrategy::BestChance);
    // A value this program does not know (a newer file, a typing error) plays the default.
    EXPECT_EQ(HintStrategyOf(4), HintStrategy::MostInOneWord);
    EXPECT_EQ(HintStrategyOf(-1), HintStrategy::MostInOneWord);
    for (int i = 0; i < kHintStrategyCount; ++i) {
        EXPECT_EQ(HintStrategyFromName(HintStrategyName(HintStrategyOf(i))), HintStrategyOf(i));
    }
    EXPECT_FALSE(HintStrategyFromName("best").has_value());
}

}  // namespace
}  // namespace tresmic
