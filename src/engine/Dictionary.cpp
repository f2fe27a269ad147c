#include "engine/Dictionary.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>

#include "platform/OsFiles.h"
#include "platform/Utf8Path.h"
#include "settings/AtomicFile.h"
#include "settings/Config.h"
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
    block.original = nullptr;
    block.size = 0;
    block.empty = false;
}

bool IsLetter(char c) {
    return kLetterTable[static_cast<unsigned char>(c)] != '\0';
}

// Hands the bytes to the file in pieces of about kWriteChunkBytes.
class ChunkedWriter {
  public:
    explicit ChunkedWriter(AtomicFile& file) : file_(file) {
        chunk_.reserve(kWriteChunkBytes + 64);
    }
    void Append(std::string_view bytes) {
        if (bytes.empty()) {
            return;
        }
        chunk_.append(bytes);
        last_ = bytes.back();
        wrote_ = true;
        if (chunk_.size() >= kWriteChunkBytes) {
            Flush();
        }
    }
    void Append(char c) { Append(std::string_view(&c, 1)); }
    bool Flush() {
        ok_ = ok_ && file_.Write(chunk_);
        chunk_.clear();
        return ok_;
    }
    bool ok() const { return ok_; }
    // Whether nothing was written yet or the last byte ends a line.
    bool EndsLine() const { return !wrote_ || last_ == '\n' || last_ == '\r'; }

  private:
    AtomicFile& file_;
    std::string chunk_;
    char last_ = '\0';
    bool wrote_ = false;
    bool ok_ = true;
};

}  // namespace

std::string DictionaryPath() {
    if (Settings.Dictionary == keys::Dictionary.defaultValue) {
        const std::string own = UserFilePath(keys::Dictionary.defaultValue);
        std::error_code ec;
        if (std::filesystem::exists(PathOfUtf8(own), ec)) {
            return own;
        }
        return ShippedFilePath(keys::Dictionary.defaultValue);
    }
    return Settings.Dictionary;
}

std::string DictionarySavePath() {
    if (Settings.Dictionary == keys::Dictionary.defaultValue) {
        return UserFilePath(keys::Dictionary.defaultValue);
    }
    return Settings.Dictionary;
}

bool LoadDictionary() {
    DictionaryBlock& block = DictionaryBuffer;
    Drop(block);
    const std::string path = DictionaryPath();
    std::FILE* file = OpenUtf8File(path, "rb");
    std::error_code ec;
    const uintmax_t fileSize = file != nullptr ? std::filesystem::file_size(PathOfUtf8(path), ec) : 0;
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
    if (size > (SIZE_MAX - 1) / 2) {
        std::fclose(file);
        return false;
    }
    // One allocation: the block with its extra NUL, then the file's own bytes.
    std::unique_ptr<char[]> text(new (std::nothrow) char[2 * size + 1]);
    if (!text) {
        std::fclose(file);
        return false;
    }
    char* original = text.get() + size + 1;
    size_t read = 0;
    while (read < size) {
        const size_t want = std::min(size - read, kReadChunkBytes);
        const size_t got = std::fread(original + read, 1, want, file);
        read += got;
        if (got != want) {
            break;  // the file shrank or a read failed: keep what arrived
        }
    }
    std::fclose(file);
    char* bytes = text.get();
    for (size_t i = 0; i < read; ++i) {
        bytes[i] = kLetterTable[static_cast<unsigned char>(original[i])];
    }
    bytes[read] = '\0';
    block.text = std::move(text);
    block.original = original;
    block.size = static_cast<uint32_t>(read);
    bool anyWord = false;
    ForEachWord(block, [&](std::string_view) {
        anyWord = true;
        return false;
    });
    block.empty = !anyWord;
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
    const std::string path = DictionarySavePath();
    // The user's copy may be the first file of its folder (%APPDATA%\Tresmic): make the folder,
    // the lock file lives there too. A file the user chose has to be where they chose it.
    const bool ownCopy = Settings.Dictionary == keys::Dictionary.defaultValue;
    if (ownCopy) {
        std::error_code ec;
        std::filesystem::create_directories(PathOfUtf8(path).parent_path(), ec);
    }
    // Taken before the temporary file exists: a save holding it may remove stale temporary
    // files, and ours is not stale. Without it (no lock file can be made) nothing is removed.
    const FileLock lock(SaveLockPath(path));
    AtomicFile file(path);
    if (!file.Open(ownCopy ? MissingFolders::Create : MissingFolders::Fail)) {
        return false;
    }
    const char* text = block.text.get();
    const char* original = block.original;
    const size_t size = block.size;
    ChunkedWriter out(file);
    // A line ends at CR LF, LF or a lone CR, as the loader splits them. A letter whose byte in
    // the block is NUL was removed; everything else on the line is written back unchanged.
    size_t pos = 0;
    while (pos < size && out.ok()) {
        size_t end = pos;
        while (end < size && original[end] != '\r' && original[end] != '\n') {
            ++end;
        }
        size_t next = end;
        if (next < size) {
            next +=
                (original[next] == '\r' && next + 1 < size && original[next + 1] == '\n') ? 2 : 1;
        }
        bool removed = false;
        bool letterLeft = false;
        for (size_t i = pos; i < end; ++i) {
            if (IsLetter(original[i])) {
                (text[i] == '\0' ? removed : letterLeft) = true;
            }
        }
        if (!removed) {
            out.Append(std::string_view(original + pos, next - pos));
        } else if (letterLeft) {
            for (size_t i = pos; i < end; ++i) {
                if (!IsLetter(original[i]) || text[i] != '\0') {
                    out.Append(original[i]);
                }
            }
            out.Append(std::string_view(original + end, next - end));
        }
        pos = next;
    }
    if (!word.empty()) {
        if (!out.EndsLine()) {
            out.Append("\r\n");  // the last line had no line end: the word needs its own
        }
        out.Append(word);
        out.Append("\r\n");
    }
    if (!out.Flush() || !file.Commit()) {
        return false;
    }
    if (lock.held()) {
        file.RemoveStaleTemporaries();
    }
    return true;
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
    if (removed) {
        ++block.removals;
    }
    return removed;
}

void UnloadDictionary() {
    Drop(DictionaryBuffer);
    DictionaryBuffer.loaded = false;
}

}  // namespace tresmic
