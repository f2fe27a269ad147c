#pragma once
// The fit test of one hidden word, and an index of the dictionary block that finds the fitting
// words without walking the whole block: the words by length, each with the set of its letters.
#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

#include "engine/Dictionary.h"

namespace tresmic {

// A set of letters: bit k for the letter 'a' + k, kOtherLetters for any other letter (upper case,
// which never matches a board's lower-case letters).
using LetterSet = uint32_t;
constexpr LetterSet kOtherLetters = LetterSet{1} << 26;
constexpr LetterSet kLowerLetters = kOtherLetters - 1;
LetterSet LettersOf(std::string_view word);

// Which patterns a fit test accepts.
enum class FitRule {
    // The candidate list's rule: a pattern needs a revealed and an unrevealed position.
    Listed,
    // Every hidden word still to find, also one with nothing revealed yet (the letter choice
    // of the stronger strategies counts those words too).
    Unsolved,
};

// The fit test of one pattern, prepared once per run: a word fits when it agrees with every
// revealed letter and holds, at each unrevealed position, an available letter that the pattern
// does not reveal.
class PatternFit {
  public:
    PatternFit(std::string_view pattern, std::string_view letters, FitRule rule = FitRule::Listed);
    bool Fits(std::string_view word) const;
    size_t length() const { return pattern_.size(); }
    // Whether the pattern can fit anything under its rule.
    bool usable() const { return usable_; }
    // A word that fits holds every letter of required() and none outside allowed().
    bool MayFit(LetterSet letters) const {
        return (letters & required_) == required_ && (letters & ~allowed_) == 0;
    }
    // MayFit alone decides for a word of the pattern's length: nothing is revealed, and every
    // offered byte is a lower-case letter or '.', so the letter set says all.
    bool LettersDecide() const { return letters_decide_; }
    LetterSet allowed() const { return allowed_; }
    LetterSet required() const { return required_; }

  private:
    std::string_view pattern_;
    bool usable_ = false;
    bool letters_decide_ = false;
    LetterSet required_ = 0;
    LetterSet allowed_ = 0;
    std::array<bool, 256> unrevealed_ok_{};
};

struct IndexedWord {
    uint32_t offset;  // where the word starts in the block
    LetterSet letters;
};

// Built once per load of the block. A removed word keeps its entry: its bytes are NUL in the
// block, and every reader skips an entry whose first byte is NUL.
class WordIndex {
  public:
    // Indexes block unless this very load is indexed already.
    void Update(const DictionaryBlock& block);
    // The words of one length in file order; empty when there are none.
    const std::vector<IndexedWord>& WordsOfLength(size_t length) const;
    // Built from this very load of block.
    bool Indexes(const DictionaryBlock& block) const {
        return block.text.get() == text_ && block.generation == generation_;
    }

  private:
    const char* text_ = nullptr;
    uint64_t generation_ = 0;
    std::map<size_t, std::vector<IndexedWord>> by_length_;
};

// The words of the block that fit, in file order: visit(std::string_view word, LetterSet letters).
template <class Visit>
void ForEachFit(const WordIndex& index, const DictionaryBlock& block, const PatternFit& fit,
                Visit&& visit) {
    const char* text = block.text.get();
    if (!fit.usable() || text == nullptr || !index.Indexes(block)) {
        return;
    }
    for (const IndexedWord& w : index.WordsOfLength(fit.length())) {
        if (text[w.offset] != '\0' && fit.MayFit(w.letters)) {
            const std::string_view word(text + w.offset, fit.length());
            if (fit.LettersDecide() || fit.Fits(word)) {
                visit(word, w.letters);
            }
        }
    }
}

// The candidate walk through the index: the words that fit any of fits, in file order; for each
// calls visit(std::string_view word, const std::vector<size_t>& patterns) with the indexes of
// the patterns it fits, in their order. visit returns false to stop. The same words in the same
// order as a walk of the whole block that tests every pattern on every word.
template <class Visit>
void ForEachListedWord(const WordIndex& index, const DictionaryBlock& block,
                       const std::vector<PatternFit>& fits, Visit&& visit) {
    const char* text = block.text.get();
    if (text == nullptr || !index.Indexes(block)) {
        return;
    }
    // One cursor per pattern length; the cursors are merged by their offsets in the block.
    struct Cursor {
        const std::vector<IndexedWord>* words = nullptr;
        size_t next = 0;
        std::vector<size_t> patterns;  // of this length, usable
        uint32_t offset = 0;           // of the current fit
        std::vector<size_t> fitting;   // patterns the current word fits
        bool done = false;
    };
    std::vector<Cursor> cursors;
    for (size_t p = 0; p < fits.size(); ++p) {
        if (!fits[p].usable()) {
            continue;
        }
        auto same = std::find_if(cursors.begin(), cursors.end(), [&](const Cursor& c) {
            return fits[c.patterns.front()].length() == fits[p].length();
        });
        if (same == cursors.end()) {
            cursors.emplace_back();
            cursors.back().words = &index.WordsOfLength(fits[p].length());
            same = cursors.end() - 1;
        }
        same->patterns.push_back(p);
    }
    auto advance = [&](Cursor& c) {
        c.fitting.clear();
        while (c.next < c.words->size()) {
            const IndexedWord& w = (*c.words)[c.next++];
            if (text[w.offset] == '\0') {
                continue;
            }
            for (const size_t p : c.patterns) {
                if (fits[p].MayFit(w.letters) &&
                    fits[p].Fits(std::string_view(text + w.offset, fits[p].length()))) {
                    c.fitting.push_back(p);
                }
            }
            if (!c.fitting.empty()) {
                c.offset = w.offset;
                return;
            }
        }
        c.done = true;
    };
    for (Cursor& c : cursors) {
        advance(c);
    }
    while (true) {
        Cursor* first = nullptr;
        for (Cursor& c : cursors) {
            if (!c.done && (first == nullptr || c.offset < first->offset)) {
                first = &c;
            }
        }
        if (first == nullptr) {
            return;
        }
        const std::string_view word(text + first->offset, fits[first->fitting.front()].length());
        if (!visit(word, first->fitting)) {
            return;
        }
        advance(*first);
    }
}

}  // namespace tresmic
