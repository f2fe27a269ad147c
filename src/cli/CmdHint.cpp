// tresmic-cli hint: the engine's candidates and hint letter for word patterns and offered letters.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/Args.h"
#include "cli/Command.h"
#include "cli/EngineSession.h"
#include "cli/Json.h"
#include "engine/Dictionary.h"
#include "settings/Settings.h"

namespace tresmic::cli {
namespace {

constexpr const char* kName = "hint";
// The play controller polls the worker every 20 ms.
constexpr std::chrono::milliseconds kPoll{20};

void PrintHelp() {
    std::printf(
        "usage: tresmic-cli hint --pattern PATTERN [--pattern ...] --letters LETTERS [options]\n"
        "\n"
        "Runs the word engine on one board and prints the candidate words in list order, the\n"
        "hint letter and the window point of its button.\n"
        "\n"
        "  --pattern PATTERN   one hidden word: revealed letters a-z, '.' for unrevealed tiles;\n"
        "                      repeat for a phrase of several words\n"
        "  --letters LETTERS   the letters still offered, a-z (may be empty)\n"
        "  --state STATE       the six-character board state, 'X' or '.' (default ......)\n"
        "  --dictionary FILE   dictionary file (default: the Dictionary setting; for\n"
        "                      dictionary.dat the user's copy in the settings file's folder\n"
        "                      once a word was added or removed, else the shipped one beside\n"
        "                      the executable or in the installed share/tresmic)\n"
        "  --order ORDER       alpha, length or random (default: the settings)\n"
        "  --descending        Z to A, or longest first\n"
        "  --strategy NAME     how the hint letter is chosen: one-word (the most copies in one\n"
        "                      listed word), most-words (in the most candidate words),\n"
        "                      fewest-misses or best-chance; or the HintStrategy setting's\n"
        "                      number 0, 1, 2 or 3\n"
        "                      (default: the settings)\n"
        "  --grid-origin X,Y   window point of the game's A button (default 0,0)\n"
        "  --timeout-ms MS     give up when the engine has not answered after MS (default 30000)\n"
        "  --json              print {\"candidates\", \"hint\", \"point\", \"action\"} as JSON\n");
}

// Joins the action numbers with separator: {3, 7} gives "3 7" in the text output and "3, 7" inside
// the JSON array.
std::string ActionsText(const EngineActions& actions, const char* separator) {
    std::string text;
    for (size_t i = 0; i < actions.size(); ++i) {
        text += (i ? separator : "") + std::to_string(actions[i]);
    }
    return text;
}

void PrintText(const HintAnswer& answer) {
    std::printf("candidates (%zu):", answer.candidates.size());
    for (const auto& word : answer.candidates) {
        std::printf(" %s", word.c_str());
    }
    std::printf("\n");
    // A space means the engine found no hint. A letter A to Z is printed as is; anything else is
    // printed by its character code.
    if (answer.hint == ' ') {
        std::printf("hint: none\n");
    } else if (answer.hint >= 'A' && answer.hint <= 'Z') {
        std::printf("hint: %c at (%d, %d)\n", answer.hint, answer.point.x, answer.point.y);
    } else {
        std::printf("hint: character %d at (%d, %d)\n", static_cast<unsigned char>(answer.hint),
                    answer.point.x, answer.point.y);
    }
    std::printf("action: %s\n",
                answer.actions.empty() ? "none" : ActionsText(answer.actions, " ").c_str());
}

void PrintJson(const HintAnswer& answer) {
    // A space becomes JSON null and any other hint becomes a one-character string; an empty action
    // list prints as [].
    const std::string hint = answer.hint == ' ' ? "null" : JsonString(std::string(1, answer.hint));
    std::printf("{\"candidates\": %s, \"hint\": %s, \"point\": [%d, %d], \"action\": [%s]}\n",
                JsonStringArray(answer.candidates).c_str(), hint.c_str(), answer.point.x,
                answer.point.y, ActionsText(answer.actions, ", ").c_str());
}

// Parses and checks every option, loads the settings and lets the given options override them. It
// then asks one EngineSession for an answer within the timeout and prints it as text or JSON.
// Returns 0 with an answer, UsageError's code for bad arguments, and RunError's code for a missing
// dictionary or a timeout.
int Run(const std::vector<std::string>& argv) {
    std::vector<std::string> patterns;
    std::optional<std::string> letters;
    std::string state = "......";
    std::optional<std::string> dictionary;
    std::optional<std::string> order;
    std::optional<HintStrategy> strategy;
    bool descending = false;
    Point origin{0, 0};
    long long timeout_ms = 30000;
    bool json = false;

    CommandArgs args;
    // Zero positional arguments are allowed, so any bare word is a usage error; json and
    // descending are the only flags.
    if (const auto usage = ParseCommandArgs(
            kName, argv, {"json", "descending"},
            {"pattern", "letters", "state", "dictionary", "order", "strategy", "grid-origin",
             "timeout-ms"},
            0,
            args)) {
        return *usage;
    }
    if (args.help) {
        PrintHelp();
        return 0;
    }
    json = args.Has("json");
    descending = args.Has("descending");
    // Options are handled in the order given. Each --pattern adds a word, while a repeated
    // --letters, --state, --order or other option keeps its last value.
    for (const auto& [name, value] : args.values) {
        const std::string* v = &value;
        if (name == "pattern") {
            if (!IsPatternText(*v)) {
                return UsageError(kName, "pattern '" + *v + "' may hold only a-z and '.'");
            }
            patterns.push_back(*v);
        } else if (name == "letters") {
            if (!IsLowerWord(*v)) {
                return UsageError(kName, "letters '" + *v + "' may hold only a-z");
            }
            letters = *v;
        } else if (name == "state") {
            if (v->size() != 6 || v->find_first_not_of("X.") != std::string::npos) {
                return UsageError(kName, "state '" + *v + "' must be six characters X or .");
            }
            state = *v;
        } else if (name == "dictionary") {
            dictionary = *v;
        } else if (name == "order") {
            if (*v != "alpha" && *v != "length" && *v != "random") {
                return UsageError(kName, "order '" + *v + "' must be alpha, length or random");
            }
            order = *v;
        } else if (name == "strategy") {
            // When ParseStrategy returns an empty optional, the command fails with StrategyError's
            // message for the given text.
            strategy = ParseStrategy(*v);
            if (!strategy) {
                return UsageError(kName, StrategyError(*v));
            }
        } else if (name == "grid-origin") {
            std::vector<long long> xy;
            // The bound of 100000 either way keeps the int casts below in range; "12,-40" gives
            // the origin (12, -40).
            if (!ParseIntList(*v, 2, xy) || xy[0] < -100000 || xy[0] > 100000 || xy[1] < -100000 ||
                xy[1] > 100000) {
                return UsageError(kName, "grid origin '" + *v + "' must be X,Y");
            }
            origin = {static_cast<int>(xy[0]), static_cast<int>(xy[1])};
        } else if (!ParseInt(*v, timeout_ms) || timeout_ms <= 0) {
            return UsageError(kName, "timeout '" + *v + "' must be a positive number");
        }
    }
    // Patterns may be absent, but --letters must be given.
    if (!letters) {
        return UsageError(kName, "--letters is required (see --help)");
    }

    // Settings are loaded before the overrides below, so each option given on the command line
    // wins over the loaded value.
    LoadSettings();
    if (dictionary) {
        Settings.Dictionary = DictionarySetting(*dictionary);
    }
    if (order) {
        // Exactly one of the three list orders is set true, matching the --order word.
        Settings.AlphaList = *order == "alpha";
        Settings.LenList = *order == "length";
        Settings.RandList = *order == "random";
        // With --order, both ascend settings follow --descending, so an order alone sets them
        // false. --descending alone sets them true and keeps the loaded order.
        Settings.A_Ascend = Settings.L_Ascend = descending;
    } else if (descending) {
        Settings.A_Ascend = Settings.L_Ascend = true;
    }

    if (strategy) {
        // The strategy's enum value is stored as the HintStrategy setting's number.
        Settings.HintStrategy = static_cast<int>(*strategy);
    }

    EngineSession session;
    // The engine is polled every kPoll and given up on after timeout_ms.
    const HintAnswer answer = session.Ask(patterns, *letters, state, origin, kPoll,
                                          std::chrono::milliseconds(timeout_ms));
    // A missing dictionary is checked first; the message names the path that DictionaryPath()
    // returns.
    if (answer.result == SettleResult::DictionaryMissing) {
        return RunError(kName, "Dictionary missing: " + DictionaryPath());
    }
    if (answer.result == SettleResult::TimedOut) {
        return RunError(kName,
                        "the engine did not answer within " + std::to_string(timeout_ms) + " ms");
    }
    if (json) {
        PrintJson(answer);
    } else {
        PrintText(answer);
    }
    return 0;
}

// This is a namespace-scope object, so its construction before main hands the name, summary and
// Run to CommandRegistrar.
const CommandRegistrar reg(kName, "candidate words and hint letter for word patterns", &Run);

}  // namespace
}  // namespace tresmic::cli
