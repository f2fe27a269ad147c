/*
 * Builds letter sets and fit tests for hidden-word patterns, and a per-length index of the
 * dictionary block's words. PatternFit precomputes what each byte may be at an unrevealed
 * position, plus required and allowed letter sets, so MayFit can reject a word by its letter set
 * before Fits compares it byte by byte; WordIndex::Update fills the index the header's walks read.
 */
#include "engine/WordIndex.h"

#include <cstring>

namespace tresmic {

namespace {

// Any byte other than a-z, '.' included, maps to the single other-letters bit.
LetterSet LetterBit(unsigned char c) {
    return c >= 'a' && c <= 'z' ? LetterSet{1} << (c - 'a') : kOtherLetters;
}

// A lasting empty vector, so WordsOfLength can return a reference for a length with no words.
const std::vector<IndexedWord> kNoWords;

}  // namespace

LetterSet LettersOf(std::string_view word) {
    LetterSet set = 0;
    for (const char c : word) {
        set |= LetterBit(static_cast<unsigned char>(c));
    }
    return set;
}

// ---- PatternFit ------------------------------------------------------------------------------

PatternFit::PatternFit(std::string_view pattern, std::string_view letters, FitRule rule)
    : pattern_(pattern) {
    std::array<bool, 256> in_pattern{};
    std::array<bool, 256> available{};
    bool revealed = false;
    bool unrevealed = false;
    for (const char c : pattern) {
        const auto b = static_cast<unsigned char>(c);
        in_pattern[b] = true;
        if (c == '.') {
            unrevealed = true;
        } else {
            revealed = true;
            required_ |= LetterBit(b);
        }
    }
    // allowed_ starts from the revealed letters, since a fitting word holds those at their
    // revealed positions.
    allowed_ = required_;
    letters_decide_ = !revealed;
    for (const char c : letters) {
        // Example: nothing revealed and letters "abc." keep it true; a revealed position or an
        // upper-case offered letter makes it false.
        letters_decide_ = letters_decide_ && (c == '.' || (c >= 'a' && c <= 'z'));
        const auto b = static_cast<unsigned char>(c);
        available[b] = true;
        if (c != '.' && !in_pattern[b]) {
            allowed_ |= LetterBit(b);
        }
    }
    usable_ = unrevealed && (revealed || rule == FitRule::Unsolved);
    for (size_t c = 0; c < 256; ++c) {
        // At an unrevealed position: the byte equals the pattern's '.', or it is an available
        // letter the pattern does not reveal elsewhere (hangman reveals every copy at once).
        unrevealed_ok_[c] = c == '.' || (!in_pattern[c] && available[c]);
    }
}

bool PatternFit::Fits(std::string_view word) const {
    if (!usable_ || word.size() != pattern_.size()) {
        return false;
    }
    for (size_t j = 0; j < word.size(); ++j) {
        const char p = pattern_[j];
        const char w = word[j];
        if (p == '.' ? !unrevealed_ok_[static_cast<unsigned char>(w)] : w != p) {
            return false;
        }
    }
    return true;
}

// ---- WordIndex -------------------------------------------------------------------------------

void WordIndex::Update(const DictionaryBlock& block) {
    // Only a new text buffer or generation re-indexes; removals alone never do, since readers skip
    // entries whose first byte is NUL.
    if (Indexes(block) && text_ != nullptr) {
        return;
    }
    by_length_.clear();
    text_ = block.text.get();
    generation_ = block.generation;
    ForEachWord(block, [&](std::string_view w) {
        by_length_[w.size()].push_back({static_cast<uint32_t>(w.data() - text_), LettersOf(w)});
    });
}

const std::vector<IndexedWord>& WordIndex::WordsOfLength(size_t length) const {
    const auto found = by_length_.find(length);
    return found == by_length_.end() ? kNoWords : found->second;
}

}  // namespace tresmic
