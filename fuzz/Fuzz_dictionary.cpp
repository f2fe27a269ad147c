// A dictionary file: loaded, some words removed, saved and loaded again. The saved file holds
// exactly the words that were not removed; with nothing removed it is the old file, byte for
// byte, with the new word on a line of its own at the end.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "engine/Dictionary.h"
#include "settings/Settings.h"

namespace fs = std::filesystem;
using namespace tresmic;

namespace {

std::vector<std::string> Words() {
    std::vector<std::string> words;
    ForEachWord(DictionaryBuffer, [&](std::string_view w) { words.emplace_back(w); });
    return words;
}

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Write(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool Load() {
    UnloadDictionary();
    DictionaryBuffer.loaded = LoadDictionary();
    return DictionaryBuffer.loaded;
}

const std::string& Path() {
    static const std::string path = [] {
        // Every save syncs to the disk; memory-backed /dev/shm, where there is one, keeps the
        // runs per second up.
        std::error_code ec;
        const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm")
                                                               : fs::temp_directory_path();
        const fs::path dir = base / ("tresmic-fuzz-dictionary-" + std::to_string(getpid()));
        fs::create_directories(dir);
        return (dir / "words.dat").string();
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    // The first byte picks the words to remove: bit i removes the i-th word of 3 to 6 letters.
    const uint8_t pick = data[0];
    const std::string_view file(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::string& path = Path();
    Settings.Dictionary = path;
    Write(path, file);
    FUZZ_CHECK(Load());
    const std::vector<std::string> before = Words();

    std::vector<std::string> removed;
    int candidate = 0;
    for (const std::string& w : before) {
        if (w.size() >= 3 && w.size() <= 6 && candidate < 8) {
            if ((pick >> candidate) & 1) {
                removed.push_back(w);
            }
            ++candidate;
        }
    }
    for (const std::string& w : removed) {
        RemoveWord(w);
    }
    if (removed.empty()) {
        FUZZ_CHECK(SaveDictionary("fox"));
        const std::string saved = Read(path);
        const bool endsLine = file.empty() || file.back() == '\n' || file.back() == '\r';
        FUZZ_CHECK(saved == std::string(file) + (endsLine ? "" : "\r\n") + "fox\r\n");
        FUZZ_CHECK(Load());
        std::vector<std::string> after = Words();
        FUZZ_CHECK(!after.empty() && after.back() == "fox");
    } else {
        FUZZ_CHECK(SaveDictionary(""));
        std::vector<std::string> expected;
        for (const std::string& w : before) {
            if (std::find(removed.begin(), removed.end(), w) == removed.end()) {
                expected.push_back(w);
            }
        }
        FUZZ_CHECK(Load());
        FUZZ_CHECK(Words() == expected);
    }
    UnloadDictionary();
    return 0;
}
