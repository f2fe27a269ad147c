#pragma once
// The rules that choose the hint letter. The first is the program's own and reads the candidate
// list; the others count every word of the dictionary that can still be a hidden word, over all
// hidden words of the board together.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Dictionary.h"
#include "engine/WordIndex.h"

namespace tresmic {

enum class HintStrategy {
    // The letter with the most copies in one candidate of the list (the default).
    MostInOneWord = 0,
    // The letter found in the most candidate words.
    MostWords = 1,
    // The letter least likely to miss, with a little weight on what its positions would tell.
    FewestMisses = 2,
    // Fewest misses, and near the end of a game the letter with the best chance to win.
    BestChance = 3,
};
constexpr int kHintStrategyCount = 4;

// The strategy of a settings value; an unknown value gives the default.
HintStrategy HintStrategyOf(int value);
// The command line's name ("one-word", "most-words", "fewest-misses").
const char* HintStrategyName(HintStrategy strategy);
std::optional<HintStrategy> HintStrategyFromName(std::string_view name);
// The text the options dialog shows.
const char* HintStrategyLabel(HintStrategy strategy);

// How the words are counted: Fast uses the counts of every word of a length kept for the
// block and adds letters side by side; Plain adds them one at a time, as a check of Fast.
enum class Counting { Fast, Plain };

// The letter, lower case, that strategy MostWords, FewestMisses or BestChance plays on the board
// of patterns with the offered letters; '\0' when no hidden word has a candidate to count (the
// caller then plays the vowel rule). Ties go to the letter met first in letters.
char ChooseByAllCandidates(HintStrategy strategy, const WordIndex& index,
                           const DictionaryBlock& block, const std::vector<std::string>& patterns,
                           std::string_view letters, Counting counting = Counting::Fast);

}  // namespace tresmic
