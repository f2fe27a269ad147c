#pragma once
// Exact play of hangman over known candidate sets: the chance to win of the best letter, found by
// searching every letter and every answer the game can give, each state (the candidates still
// possible and the misses left) valued once. The hint uses it near the end of a game within a
// fixed amount of work; the benchmarks use it without a limit over every word of a length, and
// value any letter rule the same way, so that a rule's chance can be set beside the best one.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/WordIndex.h"

namespace tresmic {

class EndGame {
  public:
    // One set per hidden word, each of distinct words of one length (at most 16 letters), every
    // word equally likely and the hidden words independent. Only letters of offered are played.
    // budget bounds the work (words sorted by letter and letters tried, summed); 0 means no bound.
    EndGame(const std::vector<std::vector<std::string_view>>& sets, LetterSet offered,
            size_t budget);
    ~EndGame();
    EndGame(const EndGame&) = delete;
    EndGame& operator=(const EndGame&) = delete;

    struct Choice {
        char letter = '\0';   // lower case; '\0' when every hidden word is known already
        double chance = 0.0;  // of winning with the best play from here
    };
    // The best letter with lives misses left (the game is lost when they reach 0); letters are
    // tried in order (indexes 0 to 25, then any letter left out), so that of equal chances the
    // one met first wins. within: the candidates of each set still possible (indexes into the
    // sets given), all when null; what one call learns speeds up the next. Nothing when the
    // budget ran out.
    std::optional<Choice> Best(int lives, const std::vector<size_t>& order = {},
                               const std::vector<std::vector<uint32_t>>* within = nullptr);
    // States valued so far, and the work spent.
    size_t states() const;
    size_t work() const { return work_; }

  private:
    struct Search;
    std::vector<std::vector<std::array<uint16_t, 26>>> positions_;
    LetterSet offered_;
    size_t budget_;
    size_t work_ = 0;
    Search* search_;
};

// The hint searches the end of a game exactly once the hidden words' candidates make at most
// this many combinations, within this much work (some milliseconds at most).
constexpr size_t kEndGameCombinations = 100;
constexpr size_t kEndGameWork = 60000;

// The fingerprint of the words of one length as a set (each word once, in any order): what an
// opening was computed for.
uint64_t WordsFingerprint(const std::vector<std::string_view>& words);

// The letter of perfect play at the start of a game with one hidden word of pattern, the
// letters still offered being offered, until the end-game search can take over; for the word
// lengths where bench/solver finished the exact search over the dictionary that ships. Nothing
// when the block's words of that length are not those (another dictionary, or one edited), or
// the board is not on that play's way.
std::optional<char> OpeningLetter(const WordIndex& index, const DictionaryBlock& block,
                                  std::string_view pattern, std::string_view offered);
// The key of a board in an opening: the pattern, ':' and the letters played, a to z.
std::string OpeningKey(std::string_view pattern, std::string_view offered);

// A letter rule: for the pattern (lower-case letters and '.') and the letters still offered (in
// button order) the letters it may play, each as likely; empty when it plays none (a lost game).
using LetterRule =
    std::function<std::vector<char>(const std::string& pattern, const std::string& offered)>;

// The exact chance that rule wins against a word drawn uniformly from words (distinct, one
// length), the game lost at the lives-th miss: the rule followed through every answer.
double RuleWinChance(const std::vector<std::string_view>& words, int lives, const LetterRule& rule);

}  // namespace tresmic
