#include "engine/HintStrategy.h"

#include "engine/EndGame.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <unordered_map>

#include "engine/LetterModel.h"

namespace tresmic {

namespace {

struct Named {
    HintStrategy strategy;
    const char* name;
    const char* label;
};
constexpr Named kStrategies[kHintStrategyCount] = {
    {HintStrategy::MostInOneWord, "one-word", "Classic: most tiles in one word"},
    {HintStrategy::MostWords, "most-words", "Most common letter"},
    {HintStrategy::FewestMisses, "fewest-misses", "Safest letter"},
    {HintStrategy::BestChance, "best-chance", "Best chance to win"},
};

// Scores closer than this are equal: products of fractions computed in another order may
// differ in their last bits, and a tie must go to the first letter whatever the order.
constexpr double kTie = 1e-12;

// Words up to this long count their splits in a table of 26 × 2^length entries; longer ones,
// rare and few, in a hash map.
constexpr size_t kTableLength = 10;

// Byte j of kSpread[b] is bit j of b: adding spread bytes counts eight letters side by side.
constexpr std::array<uint64_t, 256> kSpread = [] {
    std::array<uint64_t, 256> spread{};
    for (size_t b = 0; b < 256; ++b) {
        for (size_t j = 0; j < 8; ++j) {
            spread[b] |= static_cast<uint64_t>((b >> j) & 1) << (8 * j);
        }
    }
    return spread;
}();

// How many of the words that can still be one hidden word hold each letter, and, when asked,
// how the words split by the positions a letter takes in them (what playing it would reveal).
// Plain counting adds one letter at a time; the fast one adds a word's letters in four byte
// lanes at once. Both give the same counts.
class WordCounts {
  public:
    WordCounts(size_t length, bool splits, bool plain = false)
        : length_(length), splits_(splits), plain_(plain) {
        if (splits_ && length_ <= kTableLength) {
            table_.assign(size_t{26} << length_, 0);
        }
    }

    void Add(std::string_view word, LetterSet letters) {
        ++words;
        const LetterSet lower = letters & kLowerLetters;
        if (plain_) {
            for (LetterSet rest = lower; rest != 0; rest &= rest - 1) {
                ++with[static_cast<size_t>(__builtin_ctz(rest))];
            }
        } else {
            for (size_t lane = 0; lane < 4; ++lane) {
                lanes_[lane] += kSpread[(lower >> (8 * lane)) & 0xff];
            }
            // A byte lane holds up to 255.
            if (++pending_ == 255) {
                Flush();
            }
        }
        if (!splits_) {
            return;
        }
        // positions_ is all zero between words: each letter's entry is cleared once counted.
        for (size_t j = 0; j < word.size(); ++j) {
            const char c = word[j];
            if (c >= 'a' && c <= 'z') {
                positions_[static_cast<size_t>(c - 'a')] |= uint32_t{1} << (j & 31);
            }
        }
        for (LetterSet rest = lower; rest != 0; rest &= rest - 1) {
            const auto k = static_cast<size_t>(__builtin_ctz(rest));
            if (table_.empty()) {
                ++sparse_[(uint64_t{k} << 32) | positions_[k]];
            } else {
                ++table_[(k << length_) | positions_[k]];
            }
            positions_[k] = 0;
        }
    }

    // Moves the lanes into with; call once the words are all added.
    void Flush() {
        for (size_t lane = 0; lane < 4; ++lane) {
            for (size_t j = 0; j < 8 && 8 * lane + j < 26; ++j) {
                with[8 * lane + j] += static_cast<uint32_t>((lanes_[lane] >> (8 * j)) & 0xff);
            }
            lanes_[lane] = 0;
        }
        pending_ = 0;
    }

    // The share of the words without letter k; once blended, the chance that k misses.
    double Without(size_t k) const {
        return blended_ ? without_[k] : 1.0 - static_cast<double>(with[k]) / words;
    }

    // Weighs the letter model's chances for the word (see LetterModel) in as weight words
    // more: with no word counted they alone speak.
    void Blend(const std::array<double, 26>& chances, double weight) {
        const double n = words;
        for (size_t k = 0; k < 26; ++k) {
            without_[k] = 1.0 - (with[k] + weight * chances[k]) / (n + weight);
        }
        blended_ = true;
    }
    bool blended() const { return blended_; }

    // Bits of information in where letter k turns up (nowhere being one answer), per letter.
    std::array<double, 26> Information() const {
        std::array<double, 26> bits{};
        if (words == 0) {
            // Only the model speaks: what a hit or a miss tells.
            for (size_t k = 0; k < 26 && blended_; ++k) {
                const double p = 1.0 - without_[k];
                if (p > 0.0 && p < 1.0) {
                    bits[k] = -p * std::log2(p) - (1.0 - p) * std::log2(1.0 - p);
                }
            }
            return bits;
        }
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
    bool plain_;
    std::array<uint64_t, 4> lanes_{};
    std::array<uint32_t, 26> positions_{};
    uint32_t pending_ = 0;
    bool blended_ = false;
    std::array<double, 26> without_{};
    std::vector<uint32_t> table_;
    std::unordered_map<uint64_t, uint32_t> sparse_;
};

// The counts of a hidden word with nothing revealed yet, splits included, by its length and the
// letters not yet missed: at the start of each game, and after its first misses, which the
// strategies' fixed choices make the same from game to game. Kept for one load of the block,
// a bounded number of them, and dropped when a word is removed from it.
class AllHiddenCache {
  public:
    // A copy of the counts for the pattern's length and letters, made once per block.
    WordCounts Get(const WordIndex& index, const DictionaryBlock& block, const PatternFit& fit) {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (block.text.get() != text_ || block.generation != generation_ ||
            block.removals != removals_) {
            kept_.clear();
            text_ = block.text.get();
            generation_ = block.generation;
            removals_ = block.removals;
        }
        const uint64_t key = (uint64_t{fit.length()} << 32) | fit.allowed();
        auto found = kept_.find(key);
        if (found == kept_.end()) {
            if (kept_.size() >= kKept) {
                kept_.clear();
            }
            WordCounts counts(fit.length(), true);
            ForEachFit(index, block, fit, [&](std::string_view word, LetterSet letters) {
                counts.Add(word, letters);
            });
            counts.Flush();
            found = kept_.emplace(key, std::move(counts)).first;
        }
        return found->second;
    }

  private:
    std::mutex mutex_;
    const char* text_ = nullptr;
    uint64_t generation_ = 0;
    uint64_t removals_ = 0;
    static constexpr size_t kKept = 32;
    std::unordered_map<uint64_t, WordCounts> kept_;
};

AllHiddenCache g_all_hidden;

WordCounts FittingWords(const WordIndex& index, const DictionaryBlock& block, const PatternFit& fit,
                        bool splits, bool plain) {
    if (!plain && fit.LettersDecide()) {
        return g_all_hidden.Get(index, block, fit);
    }
    WordCounts counts(fit.length(), splits, plain);
    ForEachFit(index, block, fit,
               [&](std::string_view word, LetterSet letters) { counts.Add(word, letters); });
    counts.Flush();
    return counts;
}

// Below this many candidates a hidden word may well be one the dictionary lacks: the letter
// model's chances are weighed in as kModelWeight candidates more.
constexpr uint32_t kModelBelow = 8;
constexpr double kModelWeight = 1.0;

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

// The game is lost at the sixth miss.
constexpr int kMaxMisses = 6;

// Misses still allowed: every letter no longer offered and shown nowhere on the board missed.
int LivesLeft(const std::vector<std::string>& patterns, std::string_view letters) {
    LetterSet shown = 0;
    for (const std::string& p : patterns) {
        shown |= LettersOf(p) & kLowerLetters;
    }
    const LetterSet played = kLowerLetters & ~(LettersOf(letters) & kLowerLetters);
    return kMaxMisses - __builtin_popcount(played & ~shown);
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
                           std::string_view letters, Counting counting) {
    const bool plain = counting == Counting::Plain;
    const bool best_chance = strategy == HintStrategy::BestChance;
    const bool fewest_misses = strategy == HintStrategy::FewestMisses || best_chance;
    bool near = false;  // a set stands for a word the dictionary lacks
    std::vector<WordCounts> counts;
    std::vector<PatternFit> fits;  // of the counted sets
    std::vector<const std::string*> counted;  // their patterns
    for (const std::string& pattern : patterns) {
        const PatternFit fit(pattern, letters, FitRule::Unsolved);
        if (!fit.usable()) {
            continue;  // solved
        }
        WordCounts set = FittingWords(index, block, fit, fewest_misses, plain);
        if (fewest_misses && set.words < kModelBelow) {
            set.Blend(TheLetterModel.With(block,
                                          [&](const LetterModel& model) {
                                              return model.Chances(pattern, LettersOf(letters));
                                          }),
                      kModelWeight);
            near = near || set.words == 0;
        }
        if (set.words > 0 || set.blended()) {
            counts.push_back(std::move(set));
            fits.push_back(fit);
            counted.push_back(&pattern);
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
    std::array<double, 26> scores{};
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
        scores[k] = score;
        // Only a clearly greater score beats the letter offered earlier.
        if (score > kTie && (best == '\0' || score > best_score + kTie)) {
            best = static_cast<char>('a' + k);
            best_score = score;
        }
    }
    if (!best_chance || best == '\0' || near) {
        return best;
    }
    if (counted.size() == 1) {
        if (const auto opening = OpeningLetter(index, block, *counted.front(), letters)) {
            return *opening;
        }
    }
    double combinations = 1.0;
    for (const WordCounts& s : counts) {
        combinations *= s.words;
    }
    const int lives = LivesLeft(patterns, letters);
    const bool short_words =
        std::all_of(fits.begin(), fits.end(), [](const PatternFit& f) { return f.length() <= 16; });
    if (combinations > kEndGameCombinations || lives <= 0 || !short_words) {
        return best;
    }
    std::vector<std::vector<std::string_view>> sets;
    for (const PatternFit& fit : fits) {
        sets.emplace_back();
        ForEachFit(index, block, fit,
                   [&](std::string_view word, LetterSet) { sets.back().push_back(word); });
    }
    // The search meets the letters best first, so that on equal chances the one-guess score
    // decides, and then the offered order.
    std::vector<size_t> ranked = order;
    std::stable_sort(ranked.begin(), ranked.end(),
                     [&](size_t a, size_t b) { return scores[a] > scores[b] + kTie; });
    const auto exact = EndGame(sets, offered, kEndGameWork).Best(lives, ranked);
    return exact && exact->letter != '\0' ? exact->letter : best;
}

}  // namespace tresmic
