// Board change to hint ready over a 500,000-word dictionary, against GNU grep -E with the
// equivalent regular expression over the same file; and loading that dictionary against a plain
// read of the file (cat FILE >/dev/null). The peers run as processes, as a user would run them.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/BoardValues.h"
#include "engine/CandidateList.h"
#include "engine/Dictionary.h"
#include "engine/Engine.h"
#include "engine/EventLoopDispatcher.h"
#include "settings/Settings.h"

namespace {

namespace fs = std::filesystem;
using namespace tresmic;

constexpr size_t kWords = 500000;

// Debian's huge word list (lower-case ASCII words), topped up with made-up words to 500,000.
const std::string& DictionaryFile() {
    static const std::string path = [] {
        const fs::path file = fs::temp_directory_path() / "tresmic-bench-500k.dat";
        std::set<std::string> seen;
        std::vector<std::string> words;
        std::ifstream list("/usr/share/dict/american-english-huge");
        for (std::string w; std::getline(list, w) && words.size() < kWords;) {
            bool lower = !w.empty();
            for (const char c : w) lower = lower && c >= 'a' && c <= 'z';
            if (lower && seen.insert(w).second) words.push_back(w);
        }
        std::mt19937 gen(12345);
        std::uniform_int_distribution<int> len(3, 9);
        std::uniform_int_distribution<int> letter(0, 25);
        while (words.size() < kWords) {
            std::string w(static_cast<size_t>(len(gen)), 'a');
            for (char& c : w) c = static_cast<char>('a' + letter(gen));
            if (seen.insert(w).second) words.push_back(w);
        }
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        for (const auto& w : words) out << w << "\r\n";
        return file.string();
    }();
    return path;
}

class NoMessages final : public MessageDisplay {
public:
    void ShowMessage(const std::string&, const std::string&) override {}
};

struct Board {
    const char* pattern;
    const char* letters;
    const char* regex;  // what grep -E is given for the same question
};

// Few matches: c?t with three vowels left. Many: a five-letter word with 'a' second, where the
// engine stops at its 151-word cap and grep must read the whole file.
const Board kBoards[] = {
    {"c.t", "aou", "^c[aou]t\r?$"},
    {".a...", "bcdefghijklmnopqrstuvwxyz", "^[b-z]a[b-z]{3}\r?$"},
};

// One matching run: the board changes, Think starts the worker, the UI loop serves its list calls
// until the hint is ready.
void BM_EngineHint(benchmark::State& state) {
    const Board& board = kBoards[state.range(0)];
    Settings.Dictionary = DictionaryFile();
    VectorCandidateList list;
    EventLoopDispatcher ui;
    NoMessages messages;
    Engine engine(list, ui, messages);
    auto settle = [&](const std::string& st) {
        engine.Think(st);
        while (EngineBusy.load(std::memory_order_acquire)) {
            if (ui.RunPending() == 0) std::this_thread::yield();
        }
        ui.RunPending();
    };
    WordPatterns = {board.pattern};
    AvailableLetters = board.letters;
    settle("......");  // the first run only loads the dictionary
    int flip = 0;
    for (auto _ : state) {
        // Alternate the state text so every iteration is a changed board.
        settle((flip++ & 1) ? "....X." : ".....X");
        benchmark::DoNotOptimize(list.CandidateCount());
    }
    state.counters["candidates"] = static_cast<double>(list.CandidateCount());
    state.SetLabel(std::string("pattern ") + board.pattern);
}
BENCHMARK(BM_EngineHint)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GrepPeer(benchmark::State& state) {
    const Board& board = kBoards[state.range(0)];
    const std::string command = "LC_ALL=C grep -E -c $'" + std::string(board.regex).replace(
                                    std::string(board.regex).find('\r'), 1, "\\r") +
                                "' '" + DictionaryFile() + "' >/dev/null";
    const std::string shell = "bash -c \"" + command + "\"";
    for (auto _ : state) {
        if (std::system(shell.c_str()) < 0) state.SkipWithError("grep did not run");
    }
    state.SetLabel(std::string("grep -E ") + board.pattern);
}
BENCHMARK(BM_GrepPeer)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadDictionary500k(benchmark::State& state) {
    Settings.Dictionary = DictionaryFile();
    for (auto _ : state) {
        DictionaryBuffer.loaded = LoadDictionary();
        if (!DictionaryBuffer.loaded) {
            state.SkipWithError("load failed");
            break;
        }
        UnloadDictionary();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(fs::file_size(DictionaryFile())));
}
BENCHMARK(BM_LoadDictionary500k)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CatPeer(benchmark::State& state) {
    const std::string command = "cat '" + DictionaryFile() + "' >/dev/null";
    for (auto _ : state) {
        if (std::system(command.c_str()) < 0) state.SkipWithError("cat did not run");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(fs::file_size(DictionaryFile())));
}
BENCHMARK(BM_CatPeer)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
