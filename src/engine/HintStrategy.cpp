#include "engine/HintStrategy.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <unordered_map>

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

// Words up to this long count their splits in a table of 26 × 2^length entries; longer ones,
// rare and few, in a hash map.
constexpr size_t kTableLength = 10;

// How many of the words that can still be one hidden word hold each letter, and, when asked,
// how the words split by the positions a letter takes in them (what playing it would reveal).
class WordCounts {
  public:
    WordCounts(size_t length, bool splits) : length_(length), splits_(splits) {
        if (splits_ && length_ <= kTableLength) {
            table_.assign(size_t{26} << length_, 0);
        }
    }

    void Add(std::string_view word, LetterSet letters) {
        ++words;
        const LetterSet lower = letters & kLowerLetters;
        for (LetterSet rest = lower; rest != 0; rest &= rest - 1) {
            ++with[static_cast<size_t>(__builtin_ctz(rest))];
        }
        if (!splits_) {
            return;
        }
        std::array<uint32_t, 26> positions{};
        for (size_t j = 0; j < word.size(); ++j) {
            const char c = word[j];
            if (c >= 'a' && c <= 'z') {
                positions[static_cast<size_t>(c - 'a')] |= uint32_t{1} << (j & 31);
            }
        }
        for (LetterSet rest = lower; rest != 0; rest &= rest - 1) {
            const auto k = static_cast<size_t>(__builtin_ctz(rest));
            if (table_.empty()) {
                ++sparse_[(uint64_t{k} << 32) | positions[k]];
            } else {
                ++table_[(k << length_) | positions[k]];
            }
        }
    }

    // The share of the words without letter k.
    double Without(size_t k) const { return 1.0 - static_cast<double>(with[k]) / words; }

    // Bits of information in where letter k turns up (nowhere being one answer), per letter.
    std::array<double, 26> Information() const {
        std::array<double, 26> bits{};
        const double n = words;
        auto add = [&](size_t k, uint32_t count) {
            if (count > 0) {
                bits[k] -= count / n * std::log2(count / n);
            }
        };
        for (size_t k = 0; k < 26; ++k) {
            add(k, words - with[k]);
        }
        if (table_.empty()) {
            for (const auto& [key, count] : sparse_) {
                add(static_cast<size_t>(key >> 32), count);
            }
        } else {
            for (size_t i = 0; i < table_.size(); ++i) {
                add(i >> length_, table_[i]);
            }
        }
        return bits;
    }

    uint32_t words = 0;
    std::array<uint32_t, 26> with{};

  private:
    size_t length_;
    bool splits_;
    std::vector<uint32_t> table_;
    std::unordered_map<uint64_t, uint32_t> sparse_;
};

WordCounts FittingWords(const WordIndex& index, const DictionaryBlock& block, const PatternFit& fit,
                        bool splits) {
    WordCounts counts(fit.length(), splits);
    ForEachFit(index, block, fit,
               [&](std::string_view word, LetterSet letters) { counts.Add(word, letters); });
    return counts;
}

// For a hidden word that no dictionary word fits (a word the dictionary lacks): the words of its
// length that hold its revealed letters and no letter known to miss, or failing that the words
// of its length without a missed letter. The letters' shares among them still guide the guess.
WordCounts NearWords(const WordIndex& index, const DictionaryBlock& block, const PatternFit& fit) {
    const char* text = block.text.get();
    WordCounts counts(fit.length(), true);
    if (text == nullptr || !index.Indexes(block)) {
        return counts;
    }
    const auto& words = index.WordsOfLength(fit.length());
    for (const bool need_revealed : {true, false}) {
        for (const IndexedWord& w : words) {
            if (text[w.offset] != '\0' && (w.letters & ~fit.allowed()) == 0 &&
                (!need_revealed || (w.letters & fit.required()) == fit.required())) {
                counts.Add(std::string_view(text + w.offset, fit.length()), w.letters);
            }
        }
        if (counts.words > 0) {
            break;
        }
    }
    return counts;
}

// Fewest misses weighs a bit of information like this much chance to hit: what the letter
// tells counts a little for the guesses after it.
constexpr double kInformationWeight = 0.2;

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
        WordCounts set = FittingWords(index, block, fit, fewest_misses);
        if (set.words == 0 && fewest_misses) {
            set = NearWords(index, block, fit);
        }
        if (set.words > 0) {
            counts.push_back(std::move(set));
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

    // Information summed over the hidden words: they are independent.
    std::array<double, 26> information{};
    if (fewest_misses) {
        for (const WordCounts& s : counts) {
            const std::array<double, 26> bits = s.Information();
            for (size_t k = 0; k < 26; ++k) {
                information[k] += bits[k];
            }
        }
    }
    char best = '\0';
    double best_score = 0.0;
    for (const size_t k : order) {
        double score = 0.0;
        if (fewest_misses) {
            const double hit = HitChance(counts, k);
            // A letter that cannot hit is never worth a guess here, however it would split.
            score = hit > kTie ? hit + kInformationWeight * information[k] : 0.0;
        } else {
            for (const WordCounts& s : counts) {
                score += s.with[k];
            }
        }
        // Only a clearly greater score beats the letter offered earlier.
        if (score > kTie && (best == '\0' || score > best_score + kTie)) {
            best = static_cast<char>('a' + k);
            best_score = score;
        }
    }
    return best;
}

}  // namespace tresmic
