// Perfect play as the yardstick of the hint strategies. For each word length: the best chance to
// win against a word drawn uniformly from the dictionary's words of that length (exact search
// over the candidates and misses left), and each strategy's chance on the same draw, its hints
// taken from the real engine and followed through every answer, no sampling.
// With --opening FILE it also writes perfect play's letters for the start of a game at each length
// it solved, until the hint's own end-game search can take over (src/engine/EndGameOpening.inc).
//   solver --dictionary FILE [--lengths 3-8] [--misses 6] [--threads 2] [--max-work N]
//          [--opening FILE]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <future>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/BoardValues.h"
#include "engine/CandidateList.h"
#include "engine/Dictionary.h"
#include "engine/EndGame.h"
#include "engine/Engine.h"
#include "engine/EngineDriver.h"
#include "engine/EventLoopDispatcher.h"
#include "engine/HintStrategy.h"
#include "engine/MessageDisplay.h"
#include "settings/Settings.h"

namespace tresmic {
namespace {

using namespace std::chrono_literals;


struct Options {
    std::string dictionary;
    size_t min_length = 3;
    size_t max_length = 8;
    int misses = 6;
    unsigned threads = 2;
    // Passed to the end-game search as its work limit; when the search runs out, the optimum is
    // printed as "-" with the limit beside it.
    size_t max_work = 40'000'000'000;  // about ten minutes of one core
    std::string opening;
};

// Every flag takes a value, so a flag with nothing after it, or any unknown flag, fails.
// Non-numeric numbers make std::stoul or std::stoi throw. The options are accepted only with a
// dictionary, 1 <= min <= max <= 16 and at least one miss.
bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) {
            return false;
        }
        const std::string value = argv[++i];
        if (arg == "--dictionary") {
            o.dictionary = value;
        } else if (arg == "--lengths") {
            // "--lengths 5" gives 5 to 5; "--lengths 3-8" gives 3 to 8.
            const auto dash = value.find('-');
            o.min_length = std::stoul(value.substr(0, dash));
            o.max_length = dash == std::string::npos ? o.min_length : std::stoul(value.substr(dash + 1));
        } else if (arg == "--misses") {
            o.misses = std::stoi(value);
        } else if (arg == "--threads") {
            // Values below 1 become 1, so "--threads 0" still runs one worker.
            o.threads = static_cast<unsigned>(std::max(1, std::stoi(value)));
        } else if (arg == "--max-work") {
            o.max_work = std::stoull(value);
        } else if (arg == "--opening") {
            o.opening = value;
        } else {
            return false;
        }
    }
    return !o.dictionary.empty() && o.min_length >= 1 && o.min_length <= o.max_length &&
           o.max_length <= 16 && o.misses >= 1;
}

// The distinct words of each length as the engine reads them (letters a-z only).
std::map<size_t, std::vector<std::string>> WordsByLength(size_t min_length, size_t max_length) {
    // The set drops duplicates and sorts. The vectors built from it give each word a fixed index,
    // which WalkOpening uses for its candidate sets.
    std::map<size_t, std::set<std::string>> sets;
    ForEachWord(DictionaryBuffer, [&](std::string_view w) {
        if (w.size() >= min_length && w.size() <= max_length &&
            std::all_of(w.begin(), w.end(), [](char c) { return c >= 'a' && c <= 'z'; })) {
            // A word with any character outside a-z is skipped whole, not trimmed.
            sets[w.size()].emplace(w);
        }
    });
    std::map<size_t, std::vector<std::string>> out;
    for (auto& [length, s] : sets) {
        out[length].assign(s.begin(), s.end());
    }
    return out;
}

// One strategy's hints from the engine, as the play controller gets them.
class EngineRule {
  public:
    // engine_ is declared after list_, ui_ and messages_, so they are built before it takes them.
    // The strategy goes into the global Settings, so the last EngineRule built decides which
    // strategy the engine uses.
    explicit EngineRule(HintStrategy strategy) : engine_(list_, ui_, messages_) {
        Settings.HintStrategy = static_cast<int>(strategy);
        strategy_ = strategy;
    }
    // The result is one lowercase letter normally, every offered letter in the random case below,
    // and nothing when the engine gives no usable answer.
    std::vector<char> operator()(const std::string& pattern, const std::string& offered) {
        // The default rule draws a letter at random when nothing is revealed and no vowel is
        // left to try: every offered letter is then as likely.
        if (strategy_ == HintStrategy::MostInOneWord &&
            pattern.find_first_not_of('.') == std::string::npos &&
            offered.find_first_of("aeiou") == std::string::npos) {
            return std::vector<char>(offered.begin(), offered.end());
        }
        const SettledAnswer answer =
            ThinkUntilAnswered(engine_, ui_, MakeBoard("......", {pattern}, offered), 0ms, 60s);
        const char hint = HintLetter.load();
        // Only an answer in 'A'-'Z' is used; adding 32 lowers it, e.g. 'E' (69) becomes 'e' (101).
        if (answer.result != SettleResult::Answered || hint < 'A' || hint > 'Z') {
            return {};
        }
        return {static_cast<char>(hint + 32)};
    }

  private:
    HintStrategy strategy_;
    VectorCandidateList list_;
    EventLoopDispatcher ui_;
    NoMessages messages_;
    Engine engine_;
};

// The key comes from OpeningKey on the board's pattern and offered letters; letter is the
// lowercase letter perfect play picks there.
struct OpeningLine {
    std::string key;
    char letter;
};

// Follows perfect play from a board through every answer, noting its letter wherever the
// hint's end-game search would not find it within half its budget.
void WalkOpening(EndGame& game, const std::vector<std::string>& words,
                 const std::vector<uint32_t>& set, const std::string& pattern,
                 const std::string& offered, int lives, std::vector<OpeningLine>& out) {
    // With one candidate or no lives left there is nothing left to decide.
    if (set.size() <= 1 || lives <= 0) {
        return;
    }
    // When the candidates are few enough for the hint's own search and it settles the board within
    // half of kEndGameWork, neither this board nor anything after it is written.
    if (set.size() <= kEndGameCombinations) {
        std::vector<std::string_view> part;
        for (const uint32_t i : set) {
            part.emplace_back(words[i]);
        }
        EndGame hint({part}, LettersOf(offered) & kLowerLetters, kEndGameWork / 2);
        if (hint.Best(lives)) {
            return;
        }
    }
    // The shared game searches only the current candidates, so one EndGame serves every board of
    // the walk.
    const std::vector<std::vector<uint32_t>> within = {set};
    const auto choice = game.Best(lives, {}, &within);
    if (!choice || choice->letter == '\0') {
        return;
    }
    const char c = choice->letter;
    out.push_back({OpeningKey(pattern, offered), c});
    std::string rest = offered;
    rest.erase(rest.find(c), 1);
    // Candidates are split by where c occurs, bit j for position j. With c = 't', "tat" gives 1|4
    // = 5 and "cat" gives 4. The map keeps the answers in key order, so the walk comes out the
    // same on every run.
    std::map<uint32_t, std::vector<uint32_t>> parts;
    for (const uint32_t i : set) {
        uint32_t mask = 0;
        for (size_t j = 0; j < words[i].size(); ++j) {
            mask |= words[i][j] == c ? uint32_t{1} << j : 0;
        }
        parts[mask].push_back(i);
    }
    for (const auto& [mask, part] : parts) {
        std::string next = pattern;
        for (size_t j = 0; j < next.size(); ++j) {
            if (mask >> j & 1) {
                next[j] = c;
            }
        }
        // A board with every letter shown is won and is not walked. Mask 0 means c was a miss and
        // costs a life.
        if (next.find('.') != std::string::npos) {
            WalkOpening(game, words, part, next, rest, mask == 0 ? lives - 1 : lives, out);
        }
    }
}

// chance is empty when the search gave no choice, e.g. because it hit its work limit.
struct Optimum {
    std::optional<double> chance;
    char first = '\0';
    size_t states = 0;
    double cpu_seconds = 0.0;
    std::vector<OpeningLine> opening;
};

Optimum Solve(const std::vector<std::string>& words, int lives, size_t max_work,
              bool opening) {
    // The views point into words, which must outlive game.
    const std::vector<std::string_view> views(words.begin(), words.end());
    // CPU time of this thread: the machine may be shared, wall time says little.
    timespec start{}, end{};
    // The timing covers building the search and its first Best, not the opening walk.
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &start);
    EndGame game({views}, kLowerLetters, max_work);
    const auto choice = game.Best(lives);
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &end);
    Optimum o;
    // The walk starts from a blank board with all 26 letters offered, and only when the whole
    // search succeeded.
    if (choice && opening) {
        std::vector<uint32_t> all(words.size());
        for (uint32_t i = 0; i < all.size(); ++i) {
            all[i] = i;
        }
        // words.front() gives the length of every word here, since the list holds one length.
        WalkOpening(game, words, all, std::string(words.front().size(), '.'),
                    "abcdefghijklmnopqrstuvwxyz", lives, o.opening);
    }
    o.cpu_seconds = static_cast<double>(end.tv_sec - start.tv_sec) +
                    static_cast<double>(end.tv_nsec - start.tv_nsec) / 1e9;
    o.states = game.states();
    if (choice) {
        o.chance = choice->chance;
        o.first = choice->letter;
    }
    return o;
}

int Main(int argc, char** argv) {
    Options o;
    if (!Parse(argc, argv, o)) {
        std::fprintf(stderr,
                     "usage: solver --dictionary FILE [--lengths MIN-MAX] [--misses N] "
                     "[--threads N] [--max-work N]\n");
        return 2;
    }
    // Settings start from defaults before the dictionary path is set and the file is loaded.
    Settings = SettingsRecord{};
    Settings.Dictionary = o.dictionary;
    DictionaryBuffer.loaded = LoadDictionary();
    if (!DictionaryBuffer.loaded) {
        std::fprintf(stderr, "solver: cannot read %s\n", o.dictionary.c_str());
        return 1;
    }
    const auto by_length = WordsByLength(o.min_length, o.max_length);

    // The optimum of each length on a pool of threads, shortest first; the strategies meanwhile
    // on this thread (the engine is one per process).
    std::vector<size_t> lengths;
    // The map yields lengths in ascending order, and only lengths with at least one word, so the
    // shortest are handed out first.
    for (const auto& [length, words] : by_length) {
        lengths.push_back(length);
    }
    std::map<size_t, Optimum> optima;
    std::mutex mutex;
    // next and optima are shared by the pool; both are touched only under mutex.
    size_t next = 0;
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < o.threads; ++t) {
        // The lambda captures locals by reference, which holds because every thread is joined
        // before Main reads optima or returns.
        pool.emplace_back([&] {
            while (true) {
                size_t length = 0;
                {
                    const std::lock_guard<std::mutex> lock(mutex);
                    if (next == lengths.size()) {
                        return;
                    }
                    length = lengths[next++];
                }
                // The solve runs outside the lock, so the threads overlap.
                Optimum result =
                    Solve(by_length.at(length), o.misses, o.max_work, !o.opening.empty());
                const std::lock_guard<std::mutex> lock(mutex);
                optima[length] = result;
            }
        });
    }

    // The strategies run on this thread while the pool solves.
    std::map<size_t, std::vector<double>> rules;
    for (const size_t length : lengths) {
        const std::vector<std::string_view> views(by_length.at(length).begin(),
                                                  by_length.at(length).end());
        for (int s = 0; s < kHintStrategyCount; ++s) {
            // A fresh rule for each strategy sets Settings.HintStrategy before that strategy's
            // games are played.
            EngineRule rule(static_cast<HintStrategy>(s));
            rules[length].push_back(RuleWinChance(
                views, o.misses, [&](const std::string& p, const std::string& l) { return rule(p, l); }));
        }
    }
    // The joins come before any read of optima.
    for (std::thread& t : pool) {
        t.join();
    }

    std::printf("Exact win chance against a word drawn uniformly from the dictionary's words of one "
                "length, %d misses lose.\n", o.misses);
    std::printf("%-6s %6s %9s", "length", "words", "optimum");
    for (int s = 0; s < kHintStrategyCount; ++s) {
        std::printf(" %22s", HintStrategyName(static_cast<HintStrategy>(s)));
    }
    std::printf(" %8s %10s %6s\n", "states", "cpu s", "first");
    for (const size_t length : lengths) {
        const Optimum& opt = optima[length];
        std::printf("%-6zu %6zu", length, by_length.at(length).size());
        if (opt.chance) {
            std::printf(" %8.3f%%", *opt.chance * 100);
        } else {
            std::printf(" %9s", "-");
        }
        for (const double chance : rules[length]) {
            // The share is printed only for a known, nonzero optimum, e.g. 0.45 against 0.60
            // prints 75.00%.
            if (opt.chance && *opt.chance > 0) {
                std::printf("  %8.3f%% (%6.2f%%)", chance * 100, chance / *opt.chance * 100);
            } else {
                std::printf("  %8.3f%%          ", chance * 100);
            }
        }
        if (opt.chance) {
            std::printf(" %8zu %10.1f %6c\n", opt.states, opt.cpu_seconds, opt.first);
        } else {
            std::printf(" %8s %10.1f %6s  (search stopped at %zu units of work)\n", "-",
                        opt.cpu_seconds, "-", o.max_work);
        }
    }
    std::printf("In brackets: the strategy's share of the optimum.\n");
    if (!o.opening.empty()) {
        // The check comes after the table is printed; with another miss count nothing is written
        // and the exit code is 2.
        if (o.misses != 6) {
            std::fprintf(stderr, "solver: an opening is for the game's 6 misses\n");
            return 2;
        }
        std::ofstream out(o.opening, std::ios::binary);
        out << "// Perfect play at the start of a game, written by bench/solver --opening; not "
               "edited by hand.\n";
        size_t lines = 0;
        for (const size_t length : lengths) {
            const auto& words = by_length.at(length);
            const std::vector<std::string_view> views(words.begin(), words.end());
            char fingerprint[32];
            // "0x", 16 hex digits and "ull" take 21 characters plus the terminator, within the
            // 32-byte buffer.
            std::snprintf(fingerprint, sizeof fingerprint, "0x%016llxull",
                          static_cast<unsigned long long>(WordsFingerprint(views)));
            // A copy is sorted by key, so the lines of a length come out in key order whatever
            // order the walk found them in.
            auto opening = optima[length].opening;
            std::sort(opening.begin(), opening.end(),
                      [](const auto& x, const auto& y) { return x.key < y.key; });
            for (const OpeningLine& line : opening) {
                // Each line is written as {length, word count, fingerprint, "key", 'letter'},
                // followed by a comma.
                out << "{" << length << ", " << words.size() << ", " << fingerprint << ", \""
                    << line.key << "\", '" << line.letter << "'},\n";
                ++lines;
            }
        }
        out.close();
        // Checking the stream after close also catches a write that failed while flushing.
        if (!out) {
            std::fprintf(stderr, "solver: cannot write %s\n", o.opening.c_str());
            return 1;
        }
        std::printf("Opening: %zu boards written to %s\n", lines, o.opening.c_str());
    }
    return 0;
}

}  // namespace
}  // namespace tresmic

int main(int argc, char** argv) {
    return tresmic::Main(argc, argv);
}
