// The word engine on a random dictionary and board: exactly the words that fit a pattern are
// listed (once per pattern they fit, as far as the 150-word cut lets them), and the hint is a
// letter still offered.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "cli/EngineSession.h"
#include "engine/Dictionary.h"
#include "engine/Engine.h"
#include "settings/Settings.h"

namespace fs = std::filesystem;
using namespace tresmic;

namespace {

// The fit rule of hangman, written out plainly: revealed letters agree, an unrevealed position
// holds neither a revealed letter nor one no longer offered.
bool Fits(const std::string& w, const std::string& p, const std::string& letters) {
    const bool anyHidden = p.find('.') != std::string::npos;
    const bool anyShown = p.find_first_not_of('.') != std::string::npos;
    if (!anyHidden || !anyShown || w.size() != p.size()) {
        return false;
    }
    for (size_t j = 0; j < w.size(); ++j) {
        const bool inPattern = p.find(w[j]) != std::string::npos;
        if (!(w[j] == p[j] || (p[j] == '.' && !inPattern))) {
            return false;
        }
        if (letters.find(w[j]) == std::string::npos && !inPattern) {
            return false;
        }
    }
    return true;
}

std::string Only(const std::string& s, const char* allowed, size_t max) {
    std::string out;
    for (char c : s) {
        const unsigned char u = static_cast<unsigned char>(c);
        out += allowed[u % std::char_traits<char>::length(allowed)];
        if (out.size() == max) {
            break;
        }
    }
    return out;
}

const std::string& Path() {
    static const std::string path = [] {
        std::error_code ec;
        const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm")
                                                               : fs::temp_directory_path();
        const fs::path dir = base / ("tresmic-fuzz-engine-" + std::to_string(getpid()));
        fs::create_directories(dir);
        return (dir / "words.dat").string();
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto parts = fuzz::SplitAtNul(data, size, 3);
    parts.resize(3);
    // Patterns of a small alphabet, so that words fit often; letters from the same alphabet.
    std::vector<std::string> patterns;
    std::string current;
    for (char c : parts[1]) {
        if (c == ' ' || c == ',') {
            patterns.push_back(current);
            current.clear();
        } else {
            current += Only(std::string(1, c), "abcdet.", 1);
        }
    }
    patterns.push_back(current);
    if (patterns.size() > 6) {
        patterns.resize(6);
    }
    const std::string letters = Only(parts[2], "abcdefghijklmnopqrstuvwxyz", 26);
    {
        std::ofstream out(Path(), std::ios::binary | std::ios::trunc);
        out << parts[0];
    }
    Settings.Dictionary = Path();
    UnloadDictionary();
    LastPatterns.clear();
    LastLetters.clear();
    LastState.clear();

    cli::EngineSession session;
    const cli::HintAnswer answer =
        session.Ask(patterns, letters, "......", {0, 0}, std::chrono::milliseconds(1),
                    std::chrono::milliseconds(20000));
    FUZZ_CHECK(answer.result == SettleResult::Answered);

    std::vector<std::string> expected;
    ForEachWord(DictionaryBuffer, [&](std::string_view word) {
        if (expected.size() > 150) {
            return false;
        }
        for (const std::string& p : patterns) {
            if (Fits(std::string(word), p, letters)) {
                expected.emplace_back(word);
            }
        }
        return true;
    });
    std::vector<std::string> listed = answer.candidates;
    std::sort(listed.begin(), listed.end());
    std::sort(expected.begin(), expected.end());
    FUZZ_CHECK(listed == expected);
    if (answer.hint != ' ') {
        FUZZ_CHECK(letters.find(static_cast<char>(answer.hint + 32)) != std::string::npos);
    } else {
        FUZZ_CHECK(letters.empty());
    }
    return 0;
}
