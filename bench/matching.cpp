// Board change to hint ready over a 500,000-word dictionary, for every hint strategy, against
// GNU grep -E with the equivalent regular expression over the same file and against one plain
// read of the file's bytes; and loading that dictionary (with its word index) against a plain
// read of the file (cat FILE >/dev/null). The process peers run as a user would run them. The
// table at the end gives each hint's time beside its peers' in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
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
#include "engine/LetterModel.h"
#include "engine/MessageDisplay.h"
#include "engine/WordIndex.h"
#include "settings/Settings.h"

namespace {

namespace fs = std::filesystem;
using namespace tresmic;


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
    // A word no dictionary word fits, a and o missed: the letter model answers for it.
    {"q..e.i.x..ng", "bcdfhjklmprstuvwyz",
     "^q[bcdfhjklmprstuvwyz]{2}e[bcdfhjklmprstuvwyz]i[bcdfhjklmprstuvwyz]x"
     "[bcdfhjklmprstuvwyz]{2}ng\r?$"},
};
constexpr int kBoardCount = 5;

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
        engine.Think(MakeBoard(st, {board.pattern}, board.letters));
        while (EngineBusy.load(std::memory_order_acquire)) {
            if (ui.RunPending() == 0)
                std::this_thread::yield();
        }
        ui.RunPending();
    };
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
    ->ArgsProduct({{0, 1, 2, 3, 4}, {0, 1, 2, 3}})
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
    if (UsesLetterModel(strategy)) {
        TheLetterModel.Prepare(DictionaryBuffer);  // as the loading run does
    }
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
    ->ArgsProduct({{0, 1, 2, 3, 4}, {1, 2, 3}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The letter model learned from the build's default dictionary (0) and from the 500,000 words
// (1): the time to learn it, as the loading run does after reading the file, and its memory.
void BM_LetterModel(benchmark::State& state) {
    Settings.Dictionary = state.range(0) == 0 ? fs::absolute("dictionary.dat").string()
                                              : DictionaryFile();
    DictionaryBuffer.loaded = LoadDictionary();
    if (!DictionaryBuffer.loaded) {
        state.SkipWithError("no dictionary");
        return;
    }
    LetterModel model;
    for (auto _ : state) {
        model.Build(DictionaryBuffer);
        benchmark::DoNotOptimize(model.words());
    }
    UnloadDictionary();
    state.counters["words"] = static_cast<double>(model.words());
    state.counters["memory_MB"] = static_cast<double>(model.MemoryBytes()) / 1e6;
    state.SetLabel(state.range(0) == 0 ? "default dictionary" : "500,000 words");
}
BENCHMARK(BM_LetterModel)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The letter choice on every board of 300 games against words of 4-12 letters of Debian's huge
// list that the default dictionary lacks (played with the default dictionary), asked again of
// the 500,000-word dictionary: the worst and the mean of the stronger strategies' choices, each
// board's time the least of three tries, so that the machine's other work does not count.
void BM_ChooseOnGamesOfWordsTheDictionaryLacks(benchmark::State& state) {
    struct Board {
        std::string pattern, letters;
    };
    std::vector<Board> boards;
    Settings.Dictionary = fs::absolute("dictionary.dat").string();
    DictionaryBuffer.loaded = LoadDictionary();
    if (!DictionaryBuffer.loaded) {
        state.SkipWithError("no dictionary");
        return;
    }
    std::vector<std::string> secrets;
    {
        std::set<std::string> known;
        ForEachWord(DictionaryBuffer, [&](std::string_view w) { known.emplace(w); });
        std::ifstream list("/usr/share/dict/american-english-huge");
        for (std::string w; std::getline(list, w);) {
            const bool lower = std::all_of(w.begin(), w.end(),
                                           [](char c) { return c >= 'a' && c <= 'z'; });
            if (lower && w.size() >= 4 && w.size() <= 12 && known.count(w) == 0) {
                secrets.push_back(w);
            }
        }
    }
    std::shuffle(secrets.begin(), secrets.end(), std::mt19937_64(2026));
    secrets.resize(std::min<size_t>(secrets.size(), 300));
    WordIndex index;
    index.Update(DictionaryBuffer);
    for (const std::string& secret : secrets) {
        std::string pattern(secret.size(), '.');
        std::string letters = "abcdefghijklmnopqrstuvwxyz";
        for (int misses = 0; misses < 6 && pattern.find('.') != std::string::npos;) {
            boards.push_back({pattern, letters});
            char c = ChooseByAllCandidates(HintStrategy::BestChance, index, DictionaryBuffer,
                                           {pattern}, letters);
            c = c == '\0' ? letters[0] : c;
            letters.erase(letters.find(c), 1);
            bool hit = false;
            for (size_t i = 0; i < secret.size(); ++i) {
                if (secret[i] == c) {
                    pattern[i] = c;
                    hit = true;
                }
            }
            misses += hit ? 0 : 1;
        }
    }
    UnloadDictionary();
    Settings.Dictionary = DictionaryFile();
    DictionaryBuffer.loaded = LoadDictionary();
    index.Update(DictionaryBuffer);
    TheLetterModel.Prepare(DictionaryBuffer);  // as the loading run does
    // The thread's own processor time beside the time on the clock: on a busy machine the
    // clock also counts the time the thread waited for a processor.
    auto cpu_ms = [] {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
    };
    double worst = 0.0;
    double worst_cpu = 0.0;
    double sum = 0.0;
    std::string worst_board;
    for (auto _ : state) {
        worst = 0.0;
        worst_cpu = 0.0;
        sum = 0.0;
        for (const Board& b : boards) {
            for (const HintStrategy strategy : {HintStrategy::FewestMisses, HintStrategy::BestChance}) {
                double least = 1e9;
                double least_cpu = 1e9;
                for (int attempt = 0; attempt < 3; ++attempt) {
                    const double cpu_start = cpu_ms();
                    const auto start = std::chrono::steady_clock::now();
                    benchmark::DoNotOptimize(ChooseByAllCandidates(strategy, index, DictionaryBuffer,
                                                                   {b.pattern}, b.letters));
                    least = std::min(least, std::chrono::duration<double, std::milli>(
                                                std::chrono::steady_clock::now() - start)
                                                .count());
                    least_cpu = std::min(least_cpu, cpu_ms() - cpu_start);
                }
                sum += least;
                worst_cpu = std::max(worst_cpu, least_cpu);
                if (least > worst) {
                    worst = least;
                    worst_board = b.pattern + " " + HintStrategyName(strategy);
                }
            }
        }
    }
    state.counters["worst_cpu_ms"] = worst_cpu;
    UnloadDictionary();
    state.counters["boards"] = static_cast<double>(boards.size());
    state.counters["worst_ms"] = worst;
    state.counters["mean_ms"] = sum / static_cast<double>(2 * std::max<size_t>(boards.size(), 1));
    state.SetLabel("worst on " + worst_board);
}
BENCHMARK(BM_ChooseOnGamesOfWordsTheDictionaryLacks)
    ->Iterations(1)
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
                for (const auto& [name, counter] : run.counters) {
                    counters[run.benchmark_name() + ":" + name] = counter.value;
                }
            }
        }
    }
    std::map<std::string, double> ms;
    std::map<std::string, double> counters;
};

void PrintRatios(const std::map<std::string, double>& ms,
                 const std::map<std::string, double>& counters) {
    auto counter = [&](const std::string& name) {
        const auto it = counters.find(name);
        return it == counters.end() ? -1.0 : it->second;
    };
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
    for (int d = 0; d < 2; ++d) {
        const std::string name = "BM_LetterModel/" + std::to_string(d) + "/real_time";
        const double built = find("BM_LetterModel/" + std::to_string(d));
        if (built > 0) {
            std::printf("letter model of %s: %.0f words, %.1f MB, learned in %.1f ms\n",
                        d == 0 ? "the default dictionary" : "500,000 words",
                        counter(name + ":words"), counter(name + ":memory_MB"), built);
        }
    }
    {
        const std::string name = "BM_ChooseOnGamesOfWordsTheDictionaryLacks/iterations:1/real_time";
        const double worst = counter(name + ":worst_ms");
        const double grep = find("BM_GrepPeer/4");
        if (worst >= 0 && grep > 0) {
            std::printf("choice on %.0f boards of games of words the dictionary lacks, 500,000 "
                        "words: worst %.3f ms (processor time %.3f ms), mean %.3f ms; grep -E %s "
                        "%.3f ms: worst/grep %.3f\n",
                        counter(name + ":boards"), worst, counter(name + ":worst_cpu_ms"),
                        counter(name + ":mean_ms"), kBoards[4].pattern, grep, worst / grep);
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
    PrintRatios(reporter.ms, reporter.counters);
    benchmark::Shutdown();
    return 0;
}
