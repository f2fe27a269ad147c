/*
 * Learns letter statistics from the dictionary block's lower-case words and turns them into
 * per-letter chances for a partly revealed word. Build counts each word into per-length position
 * tables, dense gram tables for two to four symbols and an open-addressed table for five and six.
 * Update uncounts removed words, and Chances blends the counts at every unrevealed position.
 * Refresh chooses between reset, keep, update and rebuild.
 */
#include "engine/LetterModel.h"

#include <algorithm>

namespace tresmic {

SharedLetterModel TheLetterModel;

namespace {

constexpr uint32_t Power(uint32_t base, size_t n) {
    uint32_t p = 1;
    for (size_t i = 0; i < n; ++i) {
        p *= base;
    }
    return p;
}

bool IsLowerWord(std::string_view word) {
    return !word.empty() && std::all_of(word.begin(), word.end(),
                                        [](char c) { return c >= 'a' && c <= 'z'; });
}

// How much a gram of n symbols counts beside the others at a position: longer contexts say more
// about the letter between them.
constexpr std::array<double, 7> kWeight = {0, 1, 2, 6, 14, 30, 120};
// Grams up to this many symbols are counted.
constexpr size_t kMaxGram = 6;
// A context seen this often counts half its weight: a rare gram is weak evidence.
constexpr double kHalfCount = 2.0;

}  // namespace

// A negative delta is cast to uint32_t and wraps, so the addition subtracts; word must be
// non-empty, which Build checks and Update inherits.
void LetterModel::Count(std::string_view word, int delta) {
    const size_t length = word.size();
    // Words of 24 letters or more share the last table; a one-letter word uses table 0.
    const size_t table = std::min(length, kLengths) - 1;
    uint32_t* row = by_position_.data() + table * kLengths * 26;
    std::array<uint32_t, 64> symbols{};
    // The word framed by an edge on each side; only its first 62 letters fit, so a longer word's
    // grams stop there, closed by an edge.
    const size_t padded = std::min(length, symbols.size() - 2) + 2;
    symbols[0] = kEdge;
    for (size_t i = 0; i < length; ++i) {
        const auto c = static_cast<uint32_t>(word[i] - 'a');
        row[std::min(i, kLengths - 1) * 26 + c] += static_cast<uint32_t>(delta);
        if (i + 1 < padded - 1) {
            symbols[i + 1] = c;
        }
    }
    symbols[padded - 1] = kEdge;
    // Example: "at" becomes edge,a,t,edge: three 2-grams (edge-a is 26*27+0 = 702), two 3-grams,
    // one 4-gram, and no five- or six-symbol gram.
    for (size_t n = 2; n <= kMaxGram; ++n) {
        for (size_t s = 0; s + n <= padded; ++s) {
            uint32_t code = 0;
            for (size_t j = 0; j < n; ++j) {
                code = code * kSymbols + symbols[s + j];
            }
            if (n == 2) {
                grams2_[code] += static_cast<uint32_t>(delta);
            } else if (n == 3) {
                grams3_[code] += static_cast<uint32_t>(delta);
            } else if (n == 4) {
                grams4_[code] += static_cast<uint32_t>(delta);
            } else {
                Add(SparseKey(n, code), delta);
            }
        }
    }
}

uint32_t LetterModel::SparseKey(size_t n, uint32_t code) {
    // The two high bits keep a five-symbol and a six-symbol gram with the same number apart and
    // make every key non-zero.
    return code | kSparseBit | (n == 6 ? kSixBit : 0);
}

size_t LetterModel::Slot(uint32_t key) const {
    const size_t mask = slots_.size() - 1;
    // Multiplicative hashing: the product wraps in 32 bits and its top slot_bits_ bits pick the
    // start slot, always below the table size.
    size_t at = (key * uint32_t{0x9E3779B1}) >> (32 - slot_bits_);
    // Linear probing stops at the key or the first empty slot, which exists because Add grows at
    // seven tenths; a missing gram reads count 0.
    while (slots_[at].key != key && slots_[at].key != 0) {
        at = (at + 1) & mask;
    }
    return at;
}

void LetterModel::Add(uint32_t key, int delta) {
    // Growth is checked only for insertions; with 65536 slots it happens once used_ reaches 45875.
    if (delta > 0 && (used_ + 1) * 10 > slots_.size() * 7) {
        // Grown at seven tenths full, so that a probe stays short.
        std::vector<Entry> old = std::move(slots_);
        ++slot_bits_;
        slots_.assign(size_t{1} << slot_bits_, Entry{});
        for (const Entry& e : old) {
            if (e.key != 0) {
                slots_[Slot(e.key)] = e;
            }
        }
    }
    Entry& e = slots_[Slot(key)];
    // Keys are never cleared, even at count 0, so probe chains stay unbroken without markers for
    // deleted slots.
    if (e.key == 0) {
        // Taking back a gram never counted inserts nothing.
        if (delta < 0) {
            return;
        }
        e.key = key;
        ++used_;
    }
    e.count += static_cast<uint32_t>(delta);
}

void LetterModel::Build(const DictionaryBlock& block) {
    text_ = block.text.get();
    generation_ = block.generation;
    removals_ = block.removals;
    words_ = 0;
    by_position_.assign(kLengths * kLengths * 26, 0);
    grams2_.assign(Power(kSymbols, 2), 0);
    grams3_.assign(Power(kSymbols, 3), 0);
    grams4_.assign(Power(kSymbols, 4), 0);
    slot_bits_ = 16;
    slots_.assign(size_t{1} << slot_bits_, Entry{});
    used_ = 0;
    offsets_.clear();
    lengths_.clear();
    ForEachWord(block, [&](std::string_view word) {
        // Words over 255 letters are skipped because lengths_ holds one byte per word.
        if (!IsLowerWord(word) || word.size() > 255) {
            return;
        }
        Count(word, 1);
        // Offsets are kept relative to the block text so Update can find the same word after
        // removals.
        offsets_.push_back(static_cast<uint32_t>(word.data() - text_));
        lengths_.push_back(static_cast<uint8_t>(word.size()));
        ++words_;
    });
    offsets_.shrink_to_fit();
    lengths_.shrink_to_fit();
}

bool LetterModel::Update(const DictionaryBlock& block) {
    // A different text buffer or generation is another load, which only Build can describe;
    // without the original bytes a removed word's letters are lost.
    if (block.text.get() != text_ || block.generation != generation_ ||
        block.original == nullptr) {
        return false;
    }
    if (block.removals == removals_) {
        return true;
    }
    // A removed word's letters are NUL in the block; the bytes as read still hold them.
    const char* text = block.text.get();
    size_t kept = 0;
    // Compacts offsets_ and lengths_ in place, keeping their order, while uncounting each removed
    // word.
    for (size_t i = 0; i < offsets_.size(); ++i) {
        if (text[offsets_[i]] == '\0') {
            Count(std::string_view(block.original + offsets_[i], lengths_[i]), -1);
            --words_;
        } else {
            offsets_[kept] = offsets_[i];
            lengths_[kept] = lengths_[i];
            ++kept;
        }
    }
    offsets_.resize(kept);
    lengths_.resize(kept);
    removals_ = block.removals;
    return true;
}

uint32_t LetterModel::Gram(size_t n, uint32_t code) const {
    switch (n) {
    case 2:
        return grams2_[code];
    case 3:
        return grams3_[code];
    case 4:
        return grams4_[code];
    default:
        return slots_[Slot(SparseKey(n, code))].count;
    }
}

std::array<double, 26> LetterModel::Chances(std::string_view pattern, LetterSet offered) const {
    std::array<double, 26> chance{};
    const size_t length = pattern.size();
    if (length == 0 || by_position_.empty()) {
        return chance;
    }
    LetterSet shown = 0;
    for (const char c : pattern) {
        if (c >= 'a' && c <= 'z') {
            shown |= LetterSet{1} << (c - 'a');
        }
    }
    const LetterSet open = offered & kLowerLetters & ~shown;
    std::array<uint32_t, 26> letters{};
    size_t letter_count = 0;
    for (uint32_t c = 0; c < 26; ++c) {
        if (open >> c & 1) {
            letters[letter_count++] = c;
        }
    }
    if (letter_count == 0) {
        return chance;
    }
    // The symbol at position j of the word, the edge outside it; -1 for an unrevealed one.
    auto symbol = [&](long j) -> long {
        if (j < 0 || j >= static_cast<long>(length)) {
            return kEdge;
        }
        const char c = pattern[static_cast<size_t>(j)];
        return c >= 'a' && c <= 'z' ? c - 'a' : -1;
    };
    const uint32_t* rows = by_position_.data() + (std::min(length, kLengths) - 1) * kLengths * 26;
    std::array<double, 26> miss;
    miss.fill(1.0);
    // Each unrevealed position gives a distribution over the open letters; a letter's chance is
    // one minus the product of its misses, e.g. 0.3 at two positions gives 1 - 0.7 * 0.7 = 0.51.
    for (size_t i = 0; i < length; ++i) {
        if (pattern[i] != '.') {
            continue;
        }
        std::array<double, 26> share{};
        double weights = 0.0;
        auto add = [&](double weight, const std::array<uint32_t, 26>& counts, double total) {
            // Shrinks a source's weight by total/(total+2): two observations give half of it, 98
            // give 0.98; share/weights is the weighted average of the sources.
            const double w = weight * total / (total + kHalfCount);
            for (size_t k = 0; k < letter_count; ++k) {
                share[letters[k]] += w * counts[k] / total;
            }
            weights += w;
        };
        std::array<uint32_t, 26> counts{};
        double total = 0.0;
        // The position source: how often each open letter stands at this position in words of this
        // length.
        const uint32_t* row = rows + std::min(i, kLengths - 1) * 26;
        for (size_t k = 0; k < letter_count; ++k) {
            counts[k] = row[letters[k]];
            total += counts[k];
        }
        if (total > 0) {
            add(kWeight[1], counts, total);
        }
        const long at = static_cast<long>(i);
        for (size_t n = 2; n <= kMaxGram; ++n) {
            // Every window of n symbols covering position i; it may reach one symbol past either
            // end, the edge, just as grams were counted.
            for (long s = at - static_cast<long>(n) + 1; s <= at; ++s) {
                const long e = s + static_cast<long>(n) - 1;
                if (s < -1 || e > static_cast<long>(length)) {
                    continue;
                }
                // At most one other unrevealed position in a short window: it is summed over
                // the letters it can hold.
                uint32_t base = 0;
                long wild = -2;
                bool usable = true;
                for (long j = s; j <= e && usable; ++j) {
                    long sym = j == at ? 0 : symbol(j);
                    if (sym < 0) {
                        usable = wild == -2 && n >= 3;
                        wild = j;
                        sym = 0;
                    }
                    base = base * kSymbols + static_cast<uint32_t>(sym);
                }
                if (!usable) {
                    continue;
                }
                // The digit value of position i, the last symbol being worth 1: with n = 3 and i
                // in the middle, place = 27.
                const uint32_t place = Power(kSymbols, static_cast<size_t>(e - at));
                total = 0.0;
                if (wild == -2) {
                    for (size_t k = 0; k < letter_count; ++k) {
                        counts[k] = Gram(n, base + letters[k] * place);
                        total += counts[k];
                    }
                } else {
                    // Summing over the open letters at the wild position leaves it out; shown
                    // letters are skipped since hangman would have revealed them there.
                    const uint32_t wild_place = Power(kSymbols, static_cast<size_t>(e - wild));
                    for (size_t k = 0; k < letter_count; ++k) {
                        uint32_t sum = 0;
                        for (size_t x = 0; x < letter_count; ++x) {
                            sum += Gram(n, base + letters[k] * place + letters[x] * wild_place);
                        }
                        counts[k] = sum;
                        total += sum;
                    }
                }
                if (total > 0) {
                    add(kWeight[n], counts, total);
                }
            }
        }
        if (weights <= 0.0) {
            continue;
        }
        for (size_t k = 0; k < letter_count; ++k) {
            miss[letters[k]] *= 1.0 - share[letters[k]] / weights;
        }
    }
    for (size_t k = 0; k < letter_count; ++k) {
        chance[letters[k]] = 1.0 - miss[letters[k]];
    }
    return chance;
}

size_t LetterModel::MemoryBytes() const {
    return (by_position_.capacity() + grams2_.capacity() + grams3_.capacity() +
            grams4_.capacity() + offsets_.capacity()) *
               sizeof(uint32_t) +
           slots_.capacity() * sizeof(Entry) + lengths_.capacity();
}

void SharedLetterModel::Refresh(const DictionaryBlock& block) {
    if (block.text == nullptr) {
        model_ = LetterModel{};  // nothing held: no chances, and the memory goes
        return;
    }
    if (model_.Models(block)) {
        return;
    }
    // Removals in the same load are taken back cheaply; any other change rebuilds from scratch.
    if (!model_.Update(block)) {
        model_.Build(block);
    }
}

}  // namespace tresmic
