#include "engine/HintStrategy.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace tresmic {

namespace {

struct Named {
    HintStrategy strategy;
    const char* name;
    const char* label;
};
constexpr Named kStrategies[kHintStrategyCount] = {
    {HintStrategy::MostInOneWord, "one-word", "Most copies in one word"},
    {HintStrategy::MostWords, "most-words", "Most candidate words"},
    {HintStrategy::FewestMisses, "fewest-misses", "Fewest misses"},
};

// Scores closer than this are equal: products of fractions computed in another order may
// differ in their last bits, and a tie must go to the first letter whatever the order.
constexpr double kTie = 1e-12;

// How many of the words that can still be one hidden word hold each letter.
struct WordCounts {
    uint32_t words = 0;
    std::array<uint32_t, 26> with{};

    void Add(LetterSet letters) {
        ++words;
        for (LetterSet rest = letters & kLowerLetters; rest != 0; rest &= rest - 1) {
            ++with[static_cast<size_t>(__builtin_ctz(rest))];
        }
    }
    // The share of the words without letter k.
    double Without(size_t k) const { return 1.0 - static_cast<double>(with[k]) / words; }
};

WordCounts FittingWords(const WordIndex& index, const DictionaryBlock& block,
                        const PatternFit& fit) {
    WordCounts counts;
    ForEachFit(index, block, fit, [&](std::string_view, LetterSet letters) { counts.Add(letters); });
    return counts;
}

// For a hidden word that no dictionary word fits (a word the dictionary lacks): the words of its
// length that hold its revealed letters and no letter known to miss, or failing that the words
// of its length without a missed letter. The letters' shares among them still guide the guess.
WordCounts NearWords(const WordIndex& index, const DictionaryBlock& block,
                     const PatternFit& fit) {
    const char* text = block.text.get();
    WordCounts counts;
    if (text == nullptr || !index.Indexes(block)) {
        return counts;
    }
    const auto& words = index.WordsOfLength(fit.length());
    for (const bool need_revealed : {true, false}) {
        for (const IndexedWord& w : words) {
            if (text[w.offset] != '\0' && (w.letters & ~fit.allowed()) == 0 &&
                (!need_revealed || (w.letters & fit.required()) == fit.required())) {
                counts.Add(w.letters);
            }
        }
        if (counts.words > 0) {
            break;
        }
    }
    return counts;
}

// Bits of information in learning whether a word of the set holds the letter.
double SplitInformation(uint32_t with, uint32_t words) {
    if (with == 0 || with == words) {
        return 0.0;
    }
    const double p = static_cast<double>(with) / words;
    return -(p * std::log2(p) + (1.0 - p) * std::log2(1.0 - p));
}

// The chance that letter k is in at least one hidden word, taking the hidden words as
// independent and every word of a set as equally likely.
double HitChance(const std::vector<WordCounts>& sets, size_t k) {
    double miss = 1.0;
    for (const auto& s : sets) {
        miss *= s.Without(k);
    }
    return 1.0 - miss;
}

}  // namespace

HintStrategy HintStrategyOf(int value) {
    return value >= 0 && value < kHintStrategyCount ? static_cast<HintStrategy>(value)
                                                    : HintStrategy::MostInOneWord;
}

const char* HintStrategyName(HintStrategy strategy) {
    return kStrategies[static_cast<int>(strategy)].name;
}

std::optional<HintStrategy> HintStrategyFromName(std::string_view name) {
    for (const Named& s : kStrategies) {
        if (name == s.name) {
            return s.strategy;
        }
    }
    return std::nullopt;
}

const char* HintStrategyLabel(HintStrategy strategy) {
    return kStrategies[static_cast<int>(strategy)].label;
}

char ChooseByAllCandidates(HintStrategy strategy, const WordIndex& index,
                           const DictionaryBlock& block, const std::vector<std::string>& patterns,
                           std::string_view letters) {
    const bool fewest_misses = strategy == HintStrategy::FewestMisses;
    std::vector<WordCounts> counts;
    for (const std::string& pattern : patterns) {
        const PatternFit fit(pattern, letters, FitRule::Unsolved);
        if (!fit.usable()) {
            continue;  // solved
        }
        WordCounts set = FittingWords(index, block, fit);
        if (set.words == 0 && fewest_misses) {
            set = NearWords(index, block, fit);
        }
        if (set.words > 0) {
            counts.push_back(set);
        }
    }
    if (counts.empty()) {
        return '\0';
    }

    // The offered letters once each, in their order.
    std::vector<size_t> order;
    LetterSet offered = 0;
    for (const char c : letters) {
        if (c >= 'a' && c <= 'z' && (offered & (LetterSet{1} << (c - 'a'))) == 0) {
            offered |= LetterSet{1} << (c - 'a');
            order.push_back(static_cast<size_t>(c - 'a'));
        }
    }

    struct Score {
        size_t letter;
        double hit = 0.0;          // most words: the number of words; else the chance to hit
        double information = 0.0;  // summed over the hidden words
    };
    std::vector<Score> scores;
    for (const size_t k : order) {
        Score score{k};
        for (const WordCounts& s : counts) {
            if (fewest_misses) {
                score.information += SplitInformation(s.with[k], s.words);
            } else {
                score.hit += s.with[k];
            }
        }
        if (fewest_misses) {
            score.hit = HitChance(counts, k);
        }
        if (score.hit > kTie) {
            scores.push_back(score);
        }
    }
    if (scores.empty()) {
        return '\0';
    }
    // Best first; a stable sort keeps equal letters in the offered order.
    auto by_hit = [](const Score& a, const Score& b) {
        if (std::abs(a.hit - b.hit) > kTie) {
            return a.hit > b.hit;
        }
        return a.information > b.information + kTie;
    };
    std::stable_sort(scores.begin(), scores.end(), by_hit);
    return static_cast<char>('a' + scores.front().letter);
}

}  // namespace tresmic
