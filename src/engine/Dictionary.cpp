#include "engine/Dictionary.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>

#include "settings/AtomicFile.h"
#include "settings/Paths.h"
#include "settings/Settings.h"

namespace tresmic {

DictionaryBlock DictionaryBuffer;

namespace {

// The block's size and its extra NUL must fit the 32-bit size field.
constexpr uintmax_t kMaxDictionaryBytes = 0xFFFFFFFEu;
// fread of more than this at once is not safe with every C runtime.
constexpr size_t kReadChunkBytes = size_t{1} << 30;
// Words are handed to the file in pieces of about this size.
constexpr size_t kWriteChunkBytes = size_t{1} << 20;

// Letters keep their byte, everything else becomes NUL. Letters are ASCII A-Z and a-z only, so
// a file reads the same on every system whatever its code page.
constexpr std::array<char, 256> MakeLetterTable() {
    std::array<char, 256> table{};
    for (int c = 'A'; c <= 'Z'; ++c) {
        table[static_cast<size_t>(c)] = static_cast<char>(c);
        table[static_cast<size_t>(c - 'A' + 'a')] = static_cast<char>(c - 'A' + 'a');
    }
    return table;
}
constexpr std::array<char, 256> kLetterTable = MakeLetterTable();

void Drop(DictionaryBlock& block) {
    block.text.reset();
    block.size = 0;
}

}  // namespace

std::string DictionaryPath() {
    if (Settings.Dictionary == "dictionary.dat") {
        return GetModuleDir() + PathSeparator() + "dictionary.dat";
    }
    return Settings.Dictionary;
}

bool LoadDictionary() {
    DictionaryBlock& block = DictionaryBuffer;
    Drop(block);
    const std::string path = DictionaryPath();
    std::FILE* file = std::fopen(path.c_str(), "rb");
    std::error_code ec;
    const uintmax_t fileSize = file != nullptr ? std::filesystem::file_size(path, ec) : 0;
    if (file == nullptr || ec) {
        // Absent, locked, or not a file at all (a folder opens on some systems).
        if (file != nullptr) {
            std::fclose(file);
        }
        block.missing = true;
        return false;
    }
    block.missing = false;
    if (fileSize > kMaxDictionaryBytes) {
        std::fclose(file);
        return false;
    }
    const size_t size = static_cast<size_t>(fileSize);
    std::unique_ptr<char[]> text(new (std::nothrow) char[size + 1]);
    if (!text) {
        std::fclose(file);
        return false;
    }
    size_t read = 0;
    while (read < size) {
        const size_t want = std::min(size - read, kReadChunkBytes);
        const size_t got = std::fread(text.get() + read, 1, want, file);
        read += got;
        if (got != want) {
            break;  // the file shrank or a read failed: keep what arrived
        }
    }
    std::fclose(file);
    char* bytes = text.get();
    for (size_t i = 0; i < read; ++i) {
        bytes[i] = kLetterTable[static_cast<unsigned char>(bytes[i])];
    }
    bytes[read] = '\0';
    block.text = std::move(text);
    block.size = static_cast<uint32_t>(read);
    ++block.generation;
    return true;
}

bool SaveDictionary(const std::string& word) {
    const DictionaryBlock& block = DictionaryBuffer;
    if (!block.loaded) {
        return false;
    }
    // A line break or NUL inside the word would write more than the one line it is given.
    if (word.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos) {
        return false;
    }
    AtomicFile file(DictionaryPath());
    if (!file.Open(MissingFolders::Fail)) {
        return false;
    }
    std::string chunk;
    chunk.reserve(kWriteChunkBytes + 64);
    bool written = true;
    ForEachWord(block, [&](std::string_view w) {
        chunk.append(w).append("\r\n");
        if (chunk.size() >= kWriteChunkBytes) {
            written = file.Write(chunk);
            chunk.clear();
        }
        return written;
    });
    if (!word.empty()) {
        chunk.append(word).append("\r\n");
    }
    return written && file.Write(chunk) && file.Commit();
}

bool RemoveWord(const std::string& word) {
    DictionaryBlock& block = DictionaryBuffer;
    if (!block.loaded || word.size() < 3 || word.size() > 6) {
        return false;
    }
    char* text = block.text.get();
    bool removed = false;
    ForEachWord(block, [&](std::string_view w) {
        if (w == word) {
            std::memset(text + (w.data() - text), 0, w.size());
            removed = true;
        }
    });
    return removed;
}

void UnloadDictionary() {
    Drop(DictionaryBuffer);
    DictionaryBuffer.loaded = false;
}

}  // namespace tresmic
