// tresmic-cli simulate: hangman games against the engine's hints, with secret words from a file.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "cli/Args.h"
#include "cli/Command.h"
#include "cli/EngineSession.h"
#include "engine/Dictionary.h"
#include "engine/RandomSeed.h"
#include "settings/Settings.h"

namespace tresmic::cli {
namespace {

constexpr const char* kName = "simulate";
// No controller timer to match here: poll often so that games go fast.
constexpr std::chrono::milliseconds kPoll{1};
// Each hint may take up to 30 seconds. After that PlayGame ends with TimedOut and the run stops.
constexpr std::chrono::milliseconds kHintLimit{30000};
// The letters offered at the start of every game. They are lower-case, while hints arrive as
// upper-case letters and are converted below.
constexpr const char* kAlphabet = "abcdefghijklmnopqrstuvwxyz";

void PrintHelp() {
    std::printf(
        "usage: tresmic-cli simulate --words FILE [options]\n"
        "\n"
        "Plays hangman games against the engine: each game hides words from FILE, the engine's\n"
        "hint letter is played, a letter not in the phrase is a miss, and the game is lost at the\n"
        "given number of misses or when no hint comes.\n"
        "\n"
        "  --words FILE        secret words, one lower-case word a-z per line\n"
        "  --dictionary FILE   dictionary file (default: the Dictionary setting)\n"
        "  --misses N          misses that lose a game (default 6)\n"
        "  --games N           number of games (default: one per phrase of the file; more games\n"
        "                      start over at the top)\n"
        "  --phrase-words K    words hidden in each game (default 1)\n"
        "  --strategy NAME     one-word, most-words, fewest-misses or best-chance, or 0 to 3\n"
        "                      (default: the HintStrategy setting)\n"
        "  --seed S            shuffle the words with S and seed the engine's generator with S\n"
        "                      instead of the clock, for repeatable figures\n"
        "  --json              print games, wins, win_rate, average_misses, average_letters\n");
}

// Holds the --seed value. Once SetRandomClock is given SeedSeconds, the engine's generator reads
// this instead of the clock.
long long g_seed_seconds = 0;
long long SeedSeconds() {
    return g_seed_seconds;
}

// Appends one word per line to words. Trailing CR, spaces and tabs are stripped, so CRLF files
// read the same. Blank lines are skipped but still counted, so error line numbers match the file.
// The first invalid line fails the whole read.
bool ReadWords(const std::string& path, std::vector<std::string>& words, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read words file " + path;
        return false;
    }
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        while (!line.empty() &&
               (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) {
            line.pop_back();
        }
        if (line.empty()) {
            continue;
        }
        if (!IsLowerWord(line)) {
            error = path + " line " + std::to_string(number) + ": '" + line +
                    "' is not a lower-case word a-z";
            return false;
        }
        words.push_back(line);
    }
    // A file with only blank lines is an error too.
    if (words.empty()) {
        error = "no words in " + path;
        return false;
    }
    return true;
}

// letters counts every hint played, hits and misses alike. misses counts only the hints not found
// in the phrase.
struct GameResult {
    bool won = false;
    int misses = 0;
    int letters = 0;
};

// Played covers wins, losses at the miss limit and losses for want of a hint. The other two values
// stop the whole run.
enum class GameEnd { Played, DictionaryMissing, TimedOut };

// Each word starts as one '.' per letter. Each round asks the session for a hint with the current
// patterns and the letters still offered, plays it and reveals every place it occurs. Example:
// secret "cat", hint 'A': pattern ".a.", letters 1, misses 0. The game is won when no '.' is left
// and lost when misses reach max_misses.
GameEnd PlayGame(EngineSession& session, const std::vector<std::string>& secret, int max_misses,
                 GameResult& result) {
    std::vector<std::string> patterns;
    for (const auto& word : secret) {
        patterns.emplace_back(word.size(), '.');
    }
    std::string offered = kAlphabet;
    result = {};
    while (result.misses < max_misses) {
        // The board state and point passed here are fixed for every question. The session polls
        // every kPoll until an answer comes or kHintLimit passes.
        const HintAnswer answer =
            session.Ask(patterns, offered, "......", Point{0, 0}, kPoll, kHintLimit);
        if (answer.result == SettleResult::DictionaryMissing) {
            return GameEnd::DictionaryMissing;
        }
        if (answer.result == SettleResult::TimedOut) {
            return GameEnd::TimedOut;
        }
        // Upper-case ASCII plus 32 is its lower-case form, e.g. 'E' (69) becomes 'e' (101). The
        // range check follows on the next line.
        const char letter = static_cast<char>(answer.hint + 32);
        const auto at = offered.find(letter);
        // No actions, a hint outside A-Z, or a letter no longer offered all end the game with won
        // still false.
        if (answer.actions.empty() || answer.hint < 'A' || answer.hint > 'Z' ||
            at == std::string::npos) {
            return GameEnd::Played;  // no hint: lost
        }
        // Removing the played letter keeps it from being offered again, so repeating it later
        // counts as no hint.
        offered.erase(at, 1);
        ++result.letters;
        bool hit = false;
        for (size_t w = 0; w < secret.size(); ++w) {
            for (size_t i = 0; i < secret[w].size(); ++i) {
                if (secret[w][i] == letter) {
                    patterns[w][i] = letter;
                    hit = true;
                }
            }
        }
        // A letter costs one miss, at most, only when it occurs in none of the phrase's words.
        if (!hit) {
            ++result.misses;
        }
        // Solved once no pattern holds a '.'. The check runs after every letter, so a game can end
        // well before the miss limit.
        const bool solved = std::none_of(patterns.begin(), patterns.end(), [](const auto& p) {
            return p.find('.') != std::string::npos;
        });
        if (solved) {
            result.won = true;
            return GameEnd::Played;
        }
    }
    return GameEnd::Played;
}

// Defaults: 6 misses, one word per game, and the games count worked out from the words file when
// --games is absent.
int Run(const std::vector<std::string>& argv) {
    std::optional<std::string> words_file;
    std::optional<std::string> dictionary;
    long long misses = 6;
    long long games = 0;
    long long phrase_words = 1;
    std::optional<long long> seed;
    std::optional<HintStrategy> strategy;
    bool json = false;

    CommandArgs args;
    if (const auto usage = ParseCommandArgs(
            kName, argv, {"json"},
            {"words", "dictionary", "misses", "games", "phrase-words", "seed", "strategy"}, 0,
            args)) {
        return *usage;
    }
    if (args.help) {
        PrintHelp();
        return 0;
    }
    json = args.Has("json");
    for (const auto& [name, v] : args.values) {
        if (name == "words") {
            words_file = v;
            continue;
        }
        if (name == "dictionary") {
            dictionary = v;
            continue;
        }
        if (name == "strategy") {
            strategy = ParseStrategy(v);
            if (!strategy) {
                return UsageError(kName, StrategyError(v));
            }
            continue;
        }
        long long n = 0;
        if (!ParseInt(v, n)) {
            return UsageError(kName, "--" + name + " '" + v + "' is not a number");
        }
        // --seed takes any integer, 0 and negatives included. The other numbers must lie from 1 to
        // 1000000.
        const bool positive = n >= 1 && n <= 1000000;
        if (name == "seed") {
            seed = n;
        } else if (!positive) {
            return UsageError(kName, "--" + name + " must be from 1 to 1000000");
        } else if (name == "misses") {
            misses = n;
        } else if (name == "games") {
            games = n;
        } else {
            phrase_words = n;
        }
    }
    if (!words_file) {
        return UsageError(kName, "--words is required (see --help)");
    }
    std::vector<std::string> words;
    std::string error;
    if (!ReadWords(*words_file, words, error)) {
        return RunError(kName, error);
    }
    const size_t per_game = static_cast<size_t>(phrase_words);
    // One game per full phrase the file holds, but at least one. Example: 10 words and
    // --phrase-words 3 give 3 games; 2 words and --phrase-words 3 give 1 game.
    if (games == 0) {
        games = std::max<long long>(1, static_cast<long long>(words.size() / per_game));
    }

    LoadSettings();
    if (dictionary) {
        Settings.Dictionary = DictionarySetting(*dictionary);
    }
    if (strategy) {
        Settings.HintStrategy = static_cast<int>(*strategy);
    }
    if (seed) {
        // The words are shuffled before any game and the seed replaces the engine's clock, so the
        // same seed gives the same games and the same hints.
        std::shuffle(words.begin(), words.end(), std::mt19937_64(static_cast<uint64_t>(*seed)));
        g_seed_seconds = *seed;
        SetRandomClock(&SeedSeconds);
    }

    EngineSession session;
    long long wins = 0;
    long long total_misses = 0;
    long long total_letters = 0;
    size_t next = 0;
    for (long long g = 0; g < games; ++g) {
        std::vector<std::string> secret;
        // Words are taken in turn, and next carries over from game to game and wraps at the end of
        // the list. Example: 5 words and 2 per game take words (0,1), (2,3), (4,0).
        for (size_t k = 0; k < per_game; ++k, next = (next + 1) % words.size()) {
            secret.push_back(words[next]);
        }
        GameResult result;
        const GameEnd end = PlayGame(session, secret, static_cast<int>(misses), result);
        // A missing dictionary or a timeout ends the run at once, with no figures printed.
        if (end == GameEnd::DictionaryMissing) {
            return RunError(kName, "Dictionary missing: " + DictionaryPath());
        }
        if (end == GameEnd::TimedOut) {
            return RunError(kName, "the engine did not answer in time");
        }
        wins += result.won ? 1 : 0;
        total_misses += result.misses;
        total_letters += result.letters;
    }

    // games is at least 1 here, so the divisions are defined. Averages are per game, lost games
    // included. Example: 4 games and 3 wins give a win rate of 0.7500.
    const double n = static_cast<double>(games);
    const double win_rate = static_cast<double>(wins) / n;
    const double average_misses = static_cast<double>(total_misses) / n;
    const double average_letters = static_cast<double>(total_letters) / n;
    if (json) {
        std::printf(
            "{\"games\": %lld, \"wins\": %lld, \"win_rate\": %.4f, "
            "\"average_misses\": %.4f, \"average_letters\": %.4f}\n",
            games, wins, win_rate, average_misses, average_letters);
    } else {
        std::printf(
            "games: %lld\nwins: %lld\nwin rate: %.4f\naverage misses: %.4f\n"
            "average letters: %.4f\n",
            games, wins, win_rate, average_misses, average_letters);
    }
    return 0;
}

const CommandRegistrar reg(kName, "hangman games against the engine's hints", &Run);

}  // namespace
}  // namespace tresmic::cli
