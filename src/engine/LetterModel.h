#pragma once
// What the dictionary says about words it does not hold: letter n-grams (two to five letters,
// the word's start and end counted as a letter) and each letter's share at each position of the
// words of each length, learned from the dictionary's lower-case words. For a hidden word that
// no dictionary word fits, it gives the chance of each offered letter to be in it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string_view>
#include <vector>

#include "engine/Dictionary.h"
#include "engine/HintStrategy.h"
#include "engine/WordIndex.h"

namespace tresmic {

class LetterModel {
  public:
    // Counts every word of block made of the letters a-z only (the others never fit a board).
    void Build(const DictionaryBlock& block);
    // Takes back what the words removed from block since the last Build or Update added, so
    // that the model is the one a Build of the block would make now. False when it cannot tell
    // (a block without its original bytes): then Build.
    bool Update(const DictionaryBlock& block);
    // Built from this very load of block, removals included.
    bool Models(const DictionaryBlock& block) const {
        return block.text.get() == text_ && block.generation == generation_ &&
               block.removals == removals_;
    }

    // For a hidden word of pattern ('.' unrevealed) whose unrevealed positions can hold only
    // the letters of offered that the pattern does not show: the chance of each letter a-z to
    // be at one unrevealed position or more. Zero for the letters they cannot hold.
    std::array<double, 26> Chances(std::string_view pattern, LetterSet offered) const;

    size_t words() const { return words_; }
    // Bytes held by the model's tables.
    size_t MemoryBytes() const;

  private:
    // Positions are counted by length up to this; longer words share the last length's table.
    static constexpr size_t kLengths = 24;
    // Letters 0-25 and the word's edge 26, so a gram is a number base 27.
    static constexpr uint32_t kEdge = 26;
    static constexpr uint32_t kSymbols = 27;

    void Count(std::string_view word, int delta);
    uint32_t Gram(size_t n, uint32_t code) const;

    const char* text_ = nullptr;
    uint64_t generation_ = 0;
    uint64_t removals_ = 0;
    size_t words_ = 0;
    // [length][position][letter]: how many words of that length have the letter there.
    std::vector<uint32_t> by_position_;
    // Counts of the grams of two, three and four symbols, by their number.
    std::vector<uint32_t> grams2_, grams3_, grams4_;
    // The grams of five and six symbols that occur, with their counts, in a table open
    // addressed by the gram's key: its number (below 27^6 < 2^29), kSixBit set for six symbols,
    // kSparseBit always, so that no key is 0, the mark of an empty slot.
    static constexpr uint32_t kSixBit = uint32_t{1} << 29;
    static constexpr uint32_t kSparseBit = uint32_t{1} << 30;
    struct Entry {
        uint32_t key = 0;
        uint32_t count = 0;
    };
    static uint32_t SparseKey(size_t n, uint32_t code);
    size_t Slot(uint32_t key) const;
    void Add(uint32_t key, int delta);
    std::vector<Entry> slots_;
    unsigned slot_bits_ = 0;
    size_t used_ = 0;
    // The counted words (where in the block, how long), to take back a removed one.
    std::vector<uint32_t> offsets_;
    std::vector<uint8_t> lengths_;
};

// The letter model of block, learned once per load and brought up to date after removals.
// Calls use(const LetterModel&) under the model's lock.
class SharedLetterModel {
  public:
    template <class Use>
    auto With(const DictionaryBlock& block, Use&& use) {
        const std::lock_guard<std::mutex> lock(mutex_);
        Refresh(block);
        return use(static_cast<const LetterModel&>(model_));
    }
    // Learns block now (the engine calls it right after a load), so no hint waits for it.
    void Prepare(const DictionaryBlock& block) {
        const std::lock_guard<std::mutex> lock(mutex_);
        Refresh(block);
    }

  private:
    void Refresh(const DictionaryBlock& block);
    std::mutex mutex_;
    LetterModel model_;
};

// The one model of the process, for the one dictionary block.
extern SharedLetterModel TheLetterModel;

// Whether strategy asks the model about words with few or no candidates.
constexpr bool UsesLetterModel(HintStrategy strategy) {
    return strategy == HintStrategy::FewestMisses || strategy == HintStrategy::BestChance;
}

}  // namespace tresmic
