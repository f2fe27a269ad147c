#pragma once
// The real engine on the command line: a vector candidate list, a plain event loop on the calling
// thread standing in for the window's, and message boxes printed on stderr.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/CandidateList.h"
#include "engine/Engine.h"
#include "engine/EngineDriver.h"
#include "engine/EventLoopDispatcher.h"

namespace tresmic::cli {

struct HintAnswer {
    SettleResult result = SettleResult::TimedOut;
    std::vector<std::string> candidates;  // in list order
    char hint = ' ';                      // HintLetter
    Point point;                          // LetterTarget
    EngineActions actions;
};

class EngineSession {
  public:
    EngineSession();
    // Writes the board values, then polls Think every poll interval until the board's run has
    // finished or limit has passed.
    HintAnswer Ask(const std::vector<std::string>& patterns, const std::string& letters,
                   const std::string& boardState, Point gridOrigin, std::chrono::milliseconds poll,
                   std::chrono::milliseconds limit);

  private:
    class StderrMessages final : public MessageDisplay {
      public:
        void ShowMessage(const std::string& text, const std::string& caption) override;
    };
    VectorCandidateList list_;
    EventLoopDispatcher ui_;
    StderrMessages messages_;
    Engine engine_;  // last: it stops its worker before the others go
};

// A --strategy value: a strategy's name or its settings number.
std::optional<HintStrategy> ParseStrategy(const std::string& text);
// The usage message for a value ParseStrategy refused.
std::string StrategyError(const std::string& text);
// Word patterns hold a-z and '.'; letters and words a-z only.
bool IsPatternText(std::string_view text);
bool IsLowerWord(std::string_view text);
// A file name given on the command line, made absolute so that "dictionary.dat" means the file in
// the current folder, not the one beside the executable.
std::string DictionarySetting(const std::string& file);
// Prints "tresmic-cli <cmd>: <message>" on stderr and returns the exit code of a failed run (1).
int RunError(const std::string& command, const std::string& message);

}  // namespace tresmic::cli
