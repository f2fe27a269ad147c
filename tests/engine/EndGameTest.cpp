// The exact search of hangman over candidate sets, and the exact chance of a letter rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "../common/ScratchDir.h"
#include "engine/Dictionary.h"
#include "engine/EndGame.h"
#include "engine/HintStrategy.h"
#include "settings/Settings.h"

namespace tresmic {
namespace {

using Views = std::vector<std::string_view>;
constexpr LetterSet kAll = kLowerLetters;

double Optimum(const std::vector<Views>& sets, int lives) {
    EndGame game(sets, kAll, 0);
    const auto choice = game.Best(lives);
    EXPECT_TRUE(choice.has_value());
    return choice ? choice->chance : -1.0;
}

// The definition itself: every letter, every joint answer, no memory, no shortcut.
double Reference(const std::vector<std::vector<std::string>>& sets, int lives) {
    if (std::all_of(sets.begin(), sets.end(), [](const auto& s) { return s.size() == 1; })) {
        return 1.0;
    }
    double best = 0.0;
    for (char c = 'a'; c <= 'z'; ++c) {
        // Parts of each set by where c stands.
        std::vector<std::vector<std::pair<std::string, std::vector<std::string>>>> parts;
        bool splits = false;
        for (const auto& s : sets) {
            auto& mine = parts.emplace_back();
            for (const std::string& w : s) {
                std::string key;
                for (const char x : w) {
                    key += x == c ? '1' : '0';
                }
                auto it = std::find_if(mine.begin(), mine.end(),
                                       [&](const auto& p) { return p.first == key; });
                if (it == mine.end()) {
                    mine.push_back({key, {}});
                    it = mine.end() - 1;
                }
                it->second.push_back(w);
            }
            splits = splits || mine.size() > 1;
        }
        if (!splits) {
            continue;
        }
        double value = 0.0;
        std::function<void(size_t, double, bool, std::vector<std::vector<std::string>>&)> joint =
            [&](size_t w, double share, bool missed, std::vector<std::vector<std::string>>& next) {
                if (w == sets.size()) {
                    const int left = missed ? lives - 1 : lives;
                    if (left > 0) {
                        value += share * Reference(next, left);
                    }
                    return;
                }
                for (const auto& [key, words] : parts[w]) {
                    next.push_back(words);
                    joint(w + 1, share * static_cast<double>(words.size()) / static_cast<double>(sets[w].size()),
                          missed && key.find('1') == std::string::npos, next);
                    next.pop_back();
                }
            };
        std::vector<std::vector<std::string>> next;
        joint(0, 1.0, true, next);
        best = std::max(best, value);
    }
    return best;
}

std::vector<std::string> RandomWords(std::mt19937& gen, size_t count, size_t length,
                                     const std::string& alphabet) {
    std::set<std::string> words;
    while (words.size() < count) {
        std::string w(length, 'a');
        for (char& c : w) {
            c = alphabet[std::uniform_int_distribution<size_t>(0, alphabet.size() - 1)(gen)];
        }
        words.insert(w);
    }
    return {words.begin(), words.end()};
}

TEST(EndGameTest, OptimaKnownByHand) {
    const Views rhymes = {"bat", "cat", "hat", "mat"};
    struct Case {
        std::vector<Views> sets;
        int lives;
        double chance;
    } cases[] = {
        {{{"cat"}}, 1, 1.0},
        // Each of the four first letters finds one word; a and t tell nothing. The word is won
        // when found within the lives, or when the misses leave one word.
        {{rhymes}, 1, 0.25},
        {{rhymes}, 2, 0.5},
        {{rhymes}, 3, 0.75},
        {{rhymes}, 4, 1.0},
        // Two words without a shared letter: the first guess finds the word or misses.
        {{{"ab", "cd"}}, 1, 0.5},
        {{{"ab", "cd"}}, 2, 1.0},
        // Two hidden words, each ab or cd: a misses both only for cd, cd (a quarter); any hit
        // tells both words.
        {{{"ab", "cd"}, {"ab", "cd"}}, 1, 0.75},
        // Five words: e is in four; after it, one life and four words that share nothing more
        // than e: 4/5 · 1/4. Any other letter finds its word at 1/5 and loses otherwise.
        {{{"ex", "ey", "ez", "ew", "ab"}}, 1, 0.2},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Optimum(c.sets, c.lives), c.chance, 1e-12)
            << c.sets.front().front() << " lives " << c.lives;
    }
}

TEST(EndGameTest, OptimaMatchTheDefinitionOnRandomSets) {
    std::mt19937 gen(29);
    for (int round = 0; round < 40; ++round) {
        const size_t length = 2 + round % 3;
        const size_t count = 3 + static_cast<size_t>(round) % 9;
        const auto words = RandomWords(gen, count, length, "abcdef");
        const Views views(words.begin(), words.end());
        for (int lives = 1; lives <= 3; ++lives) {
            EXPECT_NEAR(Optimum({views}, lives), Reference({words}, lives), 1e-12)
                << "round " << round << " lives " << lives;
        }
        // Two hidden words at once.
        if (round % 4 == 0) {
            const auto other = RandomWords(gen, 3, 2, "abcd");
            const Views other_views(other.begin(), other.end());
            EXPECT_NEAR(Optimum({views, other_views}, 2), Reference({words, other}, 2), 1e-12)
                << "round " << round;
        }
    }
}

TEST(EndGameTest, TheLetterNamedReachesTheChanceAndTiesGoToTheOrder) {
    const Views rhymes = {"bat", "cat", "hat", "mat"};
    EndGame game({rhymes}, kAll, 0);
    // b, c, h and m are equal: the order decides.
    auto choice = game.Best(2, {12, 1, 2, 7});
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->letter, 'm');
    EXPECT_NEAR(choice->chance, 0.5, 1e-12);
    // A letter that tells nothing (a, t) is never named.
    choice = game.Best(2, {0, 19, 2});
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->letter, 'c');
    // Only offered letters are played: with b alone offered the chance is what b gives.
    EndGame only_b({rhymes}, LetterSet{1} << 1, 0);
    choice = only_b.Best(2);
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->letter, 'b');
    EXPECT_NEAR(choice->chance, 0.25, 1e-12);
}

TEST(EndGameTest, TheBudgetStopsTheSearch) {
    std::mt19937 gen(7);
    const auto words = RandomWords(gen, 300, 4, "abcdefghij");
    const Views views(words.begin(), words.end());
    EndGame small({views}, kAll, 1000);
    EXPECT_FALSE(small.Best(6).has_value());
    EXPECT_GT(small.work(), 1000u);
    EndGame unbounded({views}, kAll, 0);
    EXPECT_TRUE(unbounded.Best(6).has_value());
}

// Plays each word with rule, as a game is played: the share of the words won.
double Played(const std::vector<std::string>& words, int lives, const LetterRule& rule) {
    size_t won = 0;
    for (const std::string& secret : words) {
        std::string pattern(secret.size(), '.');
        std::string offered = "abcdefghijklmnopqrstuvwxyz";
        int misses = 0;
        while (misses < lives && pattern.find('.') != std::string::npos) {
            const auto letters = rule(pattern, offered);
            if (letters.size() != 1 || offered.find(letters[0]) == std::string::npos) {
                break;
            }
            offered.erase(offered.find(letters[0]), 1);
            bool hit = false;
            for (size_t j = 0; j < secret.size(); ++j) {
                if (secret[j] == letters[0]) {
                    pattern[j] = letters[0];
                    hit = true;
                }
            }
            misses += hit ? 0 : 1;
        }
        won += pattern.find('.') == std::string::npos ? 1 : 0;
    }
    return static_cast<double>(won) / static_cast<double>(words.size());
}

// A plain rule for the checks: the offered letter in the most words that fit the board.
LetterRule MostWordsRule(const std::vector<std::string>& words) {
    return [&words](const std::string& pattern, const std::string& offered) -> std::vector<char> {
        std::vector<std::string> fitting;
        for (const std::string& w : words) {
            bool fits = true;
            for (size_t j = 0; j < w.size() && fits; ++j) {
                fits = pattern[j] == '.' ? offered.find(w[j]) != std::string::npos
                                         : pattern[j] == w[j];
            }
            if (fits) {
                fitting.push_back(w);
            }
        }
        char best = '\0';
        size_t best_count = 0;
        for (const char c : offered) {
            const size_t n = static_cast<size_t>(std::count_if(
                fitting.begin(), fitting.end(),
                [c](const std::string& w) { return w.find(c) != std::string::npos; }));
            if (n > best_count) {
                best = c;
                best_count = n;
            }
        }
        return best == '\0' ? std::vector<char>{} : std::vector<char>{best};
    };
}

TEST(EndGameTest, ARulesChanceIsItsShareOfWordsWonAndNeverAboveTheOptimum) {
    std::mt19937 gen(11);
    for (int round = 0; round < 12; ++round) {
        const auto words = RandomWords(gen, 20 + 10 * static_cast<size_t>(round), 3 + round % 3,
                                       "abcdefghijkl");
        const Views views(words.begin(), words.end());
        const LetterRule rule = MostWordsRule(words);
        for (const int lives : {1, 3, 6}) {
            const double chance = RuleWinChance(views, lives, rule);
            EXPECT_NEAR(chance, Played(words, lives, rule), 1e-12) << "round " << round;
            EXPECT_LE(chance, Optimum({views}, lives) + 1e-12) << "round " << round;
        }
    }
}

TEST(EndGameTest, ARuleThatDrawsIsAveragedOverItsLetters) {
    const Views words = {"ab", "cd"};
    // At the start a or c, each as likely; then the word's other letter.
    const LetterRule rule = [](const std::string& pattern, const std::string&) {
        if (pattern == "..") {
            return std::vector<char>{'a', 'c'};
        }
        return std::vector<char>{pattern[0] == 'a' ? 'b' : 'd'};
    };
    // With one life either draw finds the word half the time.
    EXPECT_NEAR(RuleWinChance(words, 1, rule), 0.5, 1e-12);
    // A rule that plays nothing loses.
    EXPECT_EQ(RuleWinChance(words, 6, [](const std::string&, const std::string&) {
                  return std::vector<char>{};
              }),
              0.0);
}


// ---- perfect play's opening for the shipped dictionary ----------------------------------------

class OpeningTest : public ::testing::Test {
  protected:
    void SetUp() override {
        shipped_ = TRESMIC_BINARY_DIR "/dictionary.dat";
        if (!std::filesystem::exists(shipped_)) {
            GTEST_SKIP() << "this build makes no dictionary.dat";
        }
        Settings = SettingsRecord{};
    }
    void TearDown() override {
        UnloadDictionary();
        Settings = SettingsRecord{};
    }
    void Load(const std::string& path) {
        Settings.Dictionary = path;
        UnloadDictionary();
        DictionaryBuffer.loaded = LoadDictionary();
        ASSERT_TRUE(DictionaryBuffer.loaded);
        index_.Update(DictionaryBuffer);
    }
    std::optional<char> Opening(const std::string& pattern, const std::string& offered) {
        return OpeningLetter(index_, DictionaryBuffer, pattern, offered);
    }
    static constexpr const char* kAll = "abcdefghijklmnopqrstuvwxyz";
    std::string shipped_;
    WordIndex index_;
    testing::ScratchDir scratch_;
};

TEST_F(OpeningTest, TheShippedDictionaryHasItsOpeningAndBestChancePlaysIt) {
    Load(shipped_);
    // Lengths 3 to 5 are solved; a stale opening (the dictionary changed, the opening was not
    // written anew by bench/solver --opening) has none here.
    for (const std::string start : {"...", "....", "....."}) {
        const auto letter = Opening(start, kAll);
        ASSERT_TRUE(letter.has_value()) << start;
        EXPECT_EQ(ChooseByAllCandidates(HintStrategy::BestChance, index_, DictionaryBuffer,
                                        {start}, kAll),
                  *letter);
    }
    // Off perfect play's way (here: z missed first), nothing.
    EXPECT_FALSE(Opening("...", "abcdefghijklmnopqrstuvwxy").has_value());
}

TEST_F(OpeningTest, AnEditedLengthLosesItsOpeningAndTheOthersKeepTheirs) {
    Load(shipped_);
    const auto three = Opening("...", kAll);
    ASSERT_TRUE(three.has_value());
    // A three-letter word removed, as the editor does: that length's opening no longer holds.
    std::string removed;
    ForEachWord(DictionaryBuffer, [&](std::string_view w) {
        if (w.size() == 3 && removed.empty()) {
            removed = w;
        }
    });
    ASSERT_TRUE(RemoveWord(removed));
    EXPECT_FALSE(Opening("...", kAll).has_value());
    EXPECT_TRUE(Opening("....", kAll).has_value());
    // A copy with one more three-letter word (the editor's add saves and loads again).
    const auto added = (scratch_.path() / "added.dat").string();
    std::filesystem::copy_file(shipped_, added);
    std::ofstream(added, std::ios::app | std::ios::binary) << "qzx\r\n";
    Load(added);
    EXPECT_FALSE(Opening("...", kAll).has_value());
    EXPECT_TRUE(Opening("....", kAll).has_value());
    // The same words again: the opening is back.
    Load(shipped_);
    EXPECT_EQ(Opening("...", kAll), three);
}

}  // namespace
}  // namespace tresmic
