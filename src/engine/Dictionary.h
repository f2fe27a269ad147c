#pragma once
// The dictionary file held in one block: every non-letter byte turned into NUL, plus one
// extra NUL at the end. Words are the runs of letters; nothing else is ever built. The file's
// own bytes are kept behind it in the same allocation, so that a save can write back every line
// it does not understand exactly as it was.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

namespace tresmic {

struct DictionaryBlock {
    std::unique_ptr<char[]> text;  // size + 1 bytes, then the size bytes of `original`
    const char* original = nullptr;  // the bytes as read, inside text's allocation
    uint32_t size = 0;               // bytes read from the file
    // Counts the loads, so that what is derived from one load (the word index) can tell a new
    // block from the old one.
    uint64_t generation = 0;
    // Counts the words removed in place, for the same reason.
    uint64_t removals = 0;
    // Written by the engine's worker, read by the status line at any time: atomic, so a read
    // during a loading run is no data race.
    std::atomic<bool> loaded{false};   // the block holds the current file
    std::atomic<bool> missing{false};  // the last open for reading failed
    std::atomic<bool> empty{false};    // the last load found no word at all
};

// The one process-wide block. Changed only while the engine's worker is not running.
extern DictionaryBlock DictionaryBuffer;

// The file to open: "dictionary.dat" exactly means the user's own copy, kept with the settings
// (UserFilePath), once there is one; before that the one the program ships: beside the
// executable, else in the installed data folder (ShippedFilePath).
std::string DictionaryPath();
// The file a save writes: for "dictionary.dat" the user's copy, so that the shipped file (in a
// folder the user may not write) stays as shipped; any other name is written where it is.
std::string DictionarySavePath();
// Reads DictionaryPath into DictionaryBuffer; the caller sets `loaded` from the result.
bool LoadDictionary();
// Rewrites the file from the bytes it was loaded from: a line that held a removed word loses
// that word's letters (and the whole line when no letter is left on it), every other byte stays,
// and word, when not empty, is appended on a line of its own.
bool SaveDictionary(const std::string& word);
// Overwrites every 3- to 6-letter copy of word with NULs; true when at least one was found.
bool RemoveWord(const std::string& word);
// Frees the block; the next engine run loads the file again.
void UnloadDictionary();

// The one word walk every reader uses: calls visit(std::string_view word) for each word in file
// order; visit may return bool, false stopping the walk early.
template <class Visit>
void ForEachWord(const DictionaryBlock& block, Visit&& visit) {
    const char* text = block.text.get();
    if (text == nullptr) {
        return;
    }
    size_t pos = 0;
    while (pos + 1 < block.size) {
        if (text[pos] == '\0') {
            ++pos;
            continue;
        }
        // The extra NUL at the end of the block guarantees strlen stops inside it.
        const size_t end = pos + std::strlen(text + pos);
        const std::string_view word(text + pos, end - pos);
        if constexpr (std::is_same_v<decltype(visit(word)), bool>) {
            if (!visit(word)) {
                return;
            }
        } else {
            visit(word);
        }
        pos = end + 1;
    }
}

}  // namespace tresmic
