// Board change to hint ready over a 500,000-word dictionary, for every hint strategy, against
// GNU grep -E with the equivalent regular expression over the same file and against one plain
// read of the file's bytes; and loading that dictionary (with its word index) against a plain
// read of the file (cat FILE >/dev/null). The process peers run as a user would run them. The
// table at the end gives each hint's time beside its peers' in the same run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "Dictionary500k.h"
#include "engine/BoardValues.h"
#include "engine/CandidateList.h"
#include "engine/Dictionary.h"
#include "engine/Engine.h"
#include "engine/EventLoopDispatcher.h"
#include "engine/HintStrategy.h"
#include "engine/WordIndex.h"
#include "settings/Settings.h"

namespace {

namespace fs = std::filesystem;
using namespace tresmic;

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
// list stops at its 151-word cap and grep must read the whole file. Nothing revealed: the list
// is empty, while the strategies that count every candidate count every five-letter word; at
// the start of a game (every letter offered) those counts are kept for the dictionary, after a
// first miss (e) they are counted anew.
const Board kBoards[] = {
    {"c.t", "aou", "^c[aou]t\r?$"},
    {".a...", "bcdefghijklmnopqrstuvwxyz", "^[b-z]a[b-z]{3}\r?$"},
    {".....", "abcdefghijklmnopqrstuvwxyz", "^[a-z]{5}\r?$"},
    {".....", "abcdfghijklmnopqrstuvwxyz", "^[a-df-z]{5}\r?$"},
};
constexpr int kBoardCount = 4;

// One matching run: the board changes, Think starts the worker, the UI loop serves its list calls
// until the hint is ready.
void BM_EngineHint(benchmark::State& state) {
    const Board& board = kBoards[state.range(0)];
    const auto strategy = HintStrategyOf(static_cast<int>(state.range(1)));
    Settings.Dictionary = DictionaryFile();
    Settings.HintStrategy = static_cast<int>(strategy);
    VectorCandidateList list;
    EventLoopDispatcher ui;
    NoMessages messages;
    Engine engine(list, ui, messages);
    auto settle = [&](const std::string& st) {
        engine.Think(st);
        while (EngineBusy.load(std::memory_order_acquire)) {
            if (ui.RunPending() == 0)
                std::this_thread::yield();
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
    state.SetLabel(std::string("pattern ") + board.pattern + " " + HintStrategyName(strategy));
    Settings.HintStrategy = 0;
}
BENCHMARK(BM_EngineHint)
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1, 2, 3}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The matching alone, without the worker thread and the list: the index against a walk of the
// whole block, every pattern tested on every word, as the list was filled before the index.
void BM_Match(benchmark::State& state) {
    const Board& board = kBoards[state.range(0)];
    const bool walk = state.range(1) != 0;
    Settings.Dictionary = DictionaryFile();
    DictionaryBuffer.loaded = LoadDictionary();
    WordIndex index;
    index.Update(DictionaryBuffer);
    const std::vector<PatternFit> fits = {PatternFit(board.pattern, board.letters)};
    size_t found = 0;
    for (auto _ : state) {
        found = 0;
        if (walk) {
            ForEachWord(DictionaryBuffer, [&](std::string_view w) {
                found += fits[0].Fits(w) ? 1 : 0;
                return found <= 150;
            });
        } else {
            ForEachListedWord(index, DictionaryBuffer, fits,
                              [&](std::string_view, const std::vector<size_t>& p) {
                                  found += p.size();
                                  return found <= 150;
                              });
        }
        benchmark::DoNotOptimize(found);
    }
    UnloadDictionary();
    state.counters["candidates"] = static_cast<double>(found);
    state.SetLabel(std::string(walk ? "walk " : "index ") + board.pattern);
}
BENCHMARK(BM_Match)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond)->UseRealTime();

// The letter choice alone, without the worker thread and the list: what each strategy costs.
void BM_Choose(benchmark::State& state) {
    const Board& board = kBoards[state.range(0)];
    const auto strategy = HintStrategyOf(static_cast<int>(state.range(1)));
    Settings.Dictionary = DictionaryFile();
    DictionaryBuffer.loaded = LoadDictionary();
    WordIndex index;
    index.Update(DictionaryBuffer);
    const std::vector<std::string> patterns = {board.pattern};
    char letter = '\0';
    for (auto _ : state) {
        letter = ChooseByAllCandidates(strategy, index, DictionaryBuffer, patterns, board.letters);
        benchmark::DoNotOptimize(letter);
    }
    UnloadDictionary();
    state.SetLabel(std::string("pattern ") + board.pattern + " " + HintStrategyName(strategy) +
                   " plays " + std::string(1, letter));
}
BENCHMARK(BM_Choose)
    ->ArgsProduct({{0, 1, 2, 3}, {1, 2, 3}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_GrepPeer(benchmark::State& state) {
    const Board& board = kBoards[state.range(0)];
    const std::string command =
        "LC_ALL=C grep -E -c $'" +
        std::string(board.regex).replace(std::string(board.regex).find('\r'), 1, "\\r") + "' '" +
        DictionaryFile() + "' >/dev/null";
    const std::string shell = "bash -c \"" + command + "\"";
    for (auto _ : state) {
        if (std::system(shell.c_str()) < 0)
            state.SkipWithError("grep did not run");
    }
    state.SetLabel(std::string("grep -E ") + board.pattern);
}
BENCHMARK(BM_GrepPeer)
    ->DenseRange(0, kBoardCount - 1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// One plain pass over the file's bytes in this process: what no hint can beat by reading.
void BM_ReadFilePeer(benchmark::State& state) {
    const std::string& path = DictionaryFile();
    std::vector<char> bytes(static_cast<size_t>(fs::file_size(path)));
    for (auto _ : state) {
        std::FILE* file = std::fopen(path.c_str(), "rb");
        if (file == nullptr) {
            state.SkipWithError("cannot open the dictionary");
            break;
        }
        const size_t got = std::fread(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
        benchmark::DoNotOptimize(got);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_ReadFilePeer)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadDictionary500k(benchmark::State& state) {
    Settings.Dictionary = DictionaryFile();
    for (auto _ : state) {
        DictionaryBuffer.loaded = LoadDictionary();
        if (!DictionaryBuffer.loaded) {
            state.SkipWithError("load failed");
            break;
        }
        // The engine's loading run indexes the block right after reading it.
        WordIndex index;
        index.Update(DictionaryBuffer);
        benchmark::DoNotOptimize(index.WordsOfLength(5).size());
        UnloadDictionary();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(fs::file_size(DictionaryFile())));
}
BENCHMARK(BM_LoadDictionary500k)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CatPeer(benchmark::State& state) {
    const std::string command = "cat '" + DictionaryFile() + "' >/dev/null";
    for (auto _ : state) {
        if (std::system(command.c_str()) < 0)
            state.SkipWithError("cat did not run");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(fs::file_size(DictionaryFile())));
}
BENCHMARK(BM_CatPeer)->Unit(benchmark::kMillisecond)->UseRealTime();

// Keeps every run's time per iteration, for the table of ratios after the usual output.
class RatioReporter final : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (!run.error_occurred) {
                ms[run.benchmark_name()] = run.GetAdjustedRealTime();  // in the run's unit
            }
        }
    }
    std::map<std::string, double> ms;
};

void PrintRatios(const std::map<std::string, double>& ms) {
    auto find = [&](const std::string& name) {
        const auto it = ms.find(name + "/real_time");
        return it == ms.end() ? -1.0 : it->second;
    };
    const double read = find("BM_ReadFilePeer");
    std::printf(
        "\nhint on 500,000 words (ms) beside grep -E and one plain read of the file;\n"
        "choice: the strategy's letter choice alone, without the worker and the list\n");
    std::printf("%-8s %-7s %-14s %9s %9s %9s %9s %9s %9s\n", "pattern", "missed", "strategy",
                "hint", "choice", "grep -E", "read", "hint/grep", "hint/read");
    for (int b = 0; b < kBoardCount; ++b) {
        const double grep = find("BM_GrepPeer/" + std::to_string(b));
        // The letters the board no longer offers, beside the pattern's own.
        std::string missed;
        for (char c = 'a'; c <= 'z'; ++c) {
            if (std::string_view(kBoards[b].letters).find(c) == std::string_view::npos &&
                std::string_view(kBoards[b].pattern).find(c) == std::string_view::npos) {
                missed += c;
            }
        }
        if (missed.size() > 7) {
            missed = "many";
        }
        for (int s = 0; s < kHintStrategyCount; ++s) {
            const std::string args = std::to_string(b) + "/" + std::to_string(s);
            const double hint = find("BM_EngineHint/" + args);
            const double choice = find("BM_Choose/" + args);
            if (hint < 0 || grep <= 0 || read <= 0) {
                continue;
            }
            char choice_text[16] = "-";
            if (choice >= 0) {
                std::snprintf(choice_text, sizeof choice_text, "%.3f", choice);
            }
            std::printf("%-8s %-7s %-14s %9.3f %9s %9.3f %9.3f %9.3f %9.3f\n", kBoards[b].pattern,
                        missed.empty() ? "-" : missed.c_str(), HintStrategyName(HintStrategyOf(s)),
                        hint, choice_text, grep, read, hint / grep, hint / read);
        }
    }
    for (int b = 0; b < 2; ++b) {
        const double index = find("BM_Match/" + std::to_string(b) + "/0");
        const double walk = find("BM_Match/" + std::to_string(b) + "/1");
        if (index > 0 && walk > 0) {
            std::printf("matching %s alone: index %.4f ms, walk of the block %.4f ms: %.3fx\n",
                        kBoards[b].pattern, index, walk, index / walk);
        }
    }
    const double load = find("BM_LoadDictionary500k");
    const double cat = find("BM_CatPeer");
    if (load > 0 && cat > 0) {
        std::printf("load with index %.3f ms, cat %.3f ms: %.2fx\n", load, cat, load / cat);
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintRatios(reporter.ms);
    benchmark::Shutdown();
    return 0;
}
