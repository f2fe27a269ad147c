/*
 * Wraps the engine for command-line use and validates the text of subcommand arguments. Ask builds
 * a board from the given values and drives the engine with ThinkUntilAnswered on the calling
 * thread, polling until it answers or the limit passes. Only an answered run has its candidates,
 * hint letter and target copied out. The remaining functions parse a strategy, check word and
 * letter text, make a dictionary path absolute, and report a failed run.
 */
#include "cli/EngineSession.h"

#include <cstdio>
#include <filesystem>

#include "engine/BoardValues.h"
#include "platform/Utf8Path.h"

namespace tresmic::cli {

// engine_ takes list_, ui_ and messages_ by reference, so those members are declared before it and
// are built first.
EngineSession::EngineSession() : engine_(list_, ui_, messages_) {}

void EngineSession::StderrMessages::ShowMessage(const std::string& text,
                                                const std::string& caption) {
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
}

HintAnswer EngineSession::Ask(const std::vector<std::string>& patterns, const std::string& letters,
                              const std::string& boardState, Point gridOrigin,
                              std::chrono::milliseconds poll, std::chrono::milliseconds limit) {
    const SettledAnswer settled = ThinkUntilAnswered(
        engine_, ui_, MakeBoard(boardState, patterns, letters, gridOrigin), poll, limit);
    HintAnswer answer;
    answer.result = settled.result;
    answer.actions = settled.actions;
    // On a timeout, candidates stay empty, hint stays ' ' and point keeps its default, so callers
    // must check result before reading them.
    if (settled.result == SettleResult::Answered) {
        answer.candidates = list_.entries();
        answer.hint = HintLetter.load();
        answer.point = LetterTarget;
    }
    return answer;
}

std::optional<HintStrategy> ParseStrategy(const std::string& text) {
    // A single digit below kHintStrategyCount is taken as a settings number. For example, "2"
    // gives HintStrategyOf(2) when there are more than two strategies. Anything else, including
    // "10", is looked up as a name.
    if (text.size() == 1 && text[0] >= '0' && text[0] < '0' + kHintStrategyCount) {
        return HintStrategyOf(text[0] - '0');
    }
    return HintStrategyFromName(text);
}

std::string StrategyError(const std::string& text) {
    std::string names;
    for (int i = 0; i < kHintStrategyCount; ++i) {
        names += (i ? ", " : "") + std::string(HintStrategyName(HintStrategyOf(i)));
    }
    return "strategy '" + text + "' must be one of " + names + " or 0 to " +
           std::to_string(kHintStrategyCount - 1);
}

// Empty text passes this check and IsLowerWord alike.
bool IsPatternText(std::string_view text) {
    for (const char c : text) {
        if (c != '.' && (c < 'a' || c > 'z')) {
            return false;
        }
    }
    return true;
}

bool IsLowerWord(std::string_view text) {
    for (const char c : text) {
        if (c < 'a' || c > 'z') {
            return false;
        }
    }
    return true;
}

std::string DictionarySetting(const std::string& file) {
    std::error_code ec;
    const std::filesystem::path full = std::filesystem::absolute(PathOfUtf8(file), ec);
    // If the path cannot be made absolute, the text is returned unchanged rather than failing.
    return ec ? file : Utf8OfPath(full);
}

int RunError(const std::string& command, const std::string& message) {
    std::fprintf(stderr, "tresmic-cli %s: %s\n", command.c_str(), message.c_str());
    return 1;
}

}  // namespace tresmic::cli
