// The best-chance letter's cost on the 500,000-word dictionary, where it may follow perfect
// play's opening and search the end of a game exactly: every hint of games it plays against
// secret words of 3-12 letters and two-word phrases drawn from that dictionary, timed one by one
// (the CPU time of the thread, the least of three runs), the worst and the 99th percentile
// beside fewest-misses (the same counting without the search) on the same boards, the counts
// each board shares made before either is timed. The whole hint adds the list's fill and the
// first count of a length (bench_matching times them).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <random>
#include <string>
#include <vector>

#include "Dictionary500k.h"
#include "engine/Dictionary.h"
#include "engine/HintStrategy.h"
#include "engine/WordIndex.h"
#include "settings/Settings.h"

namespace {

using namespace tresmic;
// Each hint runs on one thread; its CPU time is its cost even on a machine busy with others.
double ThreadMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double Percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[static_cast<size_t>(p * static_cast<double>(v.size() - 1))];
}

void BM_BestChanceHint(benchmark::State& state) {
    Settings.Dictionary = DictionaryFile();
    DictionaryBuffer.loaded = LoadDictionary();
    WordIndex index;
    index.Update(DictionaryBuffer);
    std::vector<std::string> secrets;
    ForEachWord(DictionaryBuffer, [&](std::string_view w) {
        if (w.size() >= 3 && w.size() <= 12) {
            secrets.emplace_back(w);
        }
    });
    std::vector<double> best_ms, fewest_ms;
    for (auto _ : state) {
        best_ms.clear();
        fewest_ms.clear();
        std::mt19937 gen(29);
        std::uniform_int_distribution<size_t> pick(0, secrets.size() - 1);
        for (int game = 0; game < 300; ++game) {
            std::vector<std::string> secret = {secrets[pick(gen)]};
            if (game % 3 == 2) {
                secret.push_back(secrets[pick(gen)]);
            }
            std::vector<std::string> patterns;
            for (const auto& w : secret) {
                patterns.emplace_back(w.size(), '.');
            }
            std::string offered = "abcdefghijklmnopqrstuvwxyz";
            int misses = 0;
            while (misses < 6) {
                // Untimed first: the counts kept for a board with nothing revealed are then made,
                // a cost both strategies share and bench_matching times.
                ChooseByAllCandidates(HintStrategy::FewestMisses, index, DictionaryBuffer,
                                      patterns, offered);
                // The least of three runs: what the hint costs, not what other processes on
                // the machine took from it meanwhile.
                char c = '\0';
                double best = 1e9, fewest = 1e9;
                for (int run = 0; run < 3; ++run) {
                    double start = ThreadMs();
                    c = ChooseByAllCandidates(HintStrategy::BestChance, index, DictionaryBuffer,
                                              patterns, offered);
                    best = std::min(best, ThreadMs() - start);
                    start = ThreadMs();
                    benchmark::DoNotOptimize(ChooseByAllCandidates(
                        HintStrategy::FewestMisses, index, DictionaryBuffer, patterns, offered));
                    fewest = std::min(fewest, ThreadMs() - start);
                }
                best_ms.push_back(best);
                fewest_ms.push_back(fewest);
                if (c == '\0') {
                    c = offered.front();  // the vowel rule's job in the engine; any letter here
                }
                offered.erase(offered.find(c), 1);
                bool hit = false;
                for (size_t w = 0; w < secret.size(); ++w) {
                    for (size_t j = 0; j < secret[w].size(); ++j) {
                        if (secret[w][j] == c) {
                            patterns[w][j] = c;
                            hit = true;
                        }
                    }
                }
                misses += hit ? 0 : 1;
                if (std::none_of(patterns.begin(), patterns.end(), [](const std::string& p) {
                        return p.find('.') != std::string::npos;
                    })) {
                    break;
                }
            }
        }
    }
    const double worst_best = *std::max_element(best_ms.begin(), best_ms.end());
    const double worst_fewest = *std::max_element(fewest_ms.begin(), fewest_ms.end());
    state.counters["hints"] = static_cast<double>(best_ms.size());
    state.counters["worst_ms"] = worst_best;
    state.counters["p99_ms"] = Percentile(best_ms, 0.99);
    state.counters["peer_worst_ms"] = worst_fewest;
    state.counters["peer_p99_ms"] = Percentile(fewest_ms, 0.99);
    state.counters["worst/peer"] = worst_best / worst_fewest;
    state.SetLabel("best-chance; peer: fewest-misses on the same boards");
}
BENCHMARK(BM_BestChanceHint)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
