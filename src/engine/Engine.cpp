#include "engine/Engine.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>

#include "engine/Dictionary.h"
#include "engine/LetterModel.h"
#include "engine/RandomSeed.h"
#include "settings/Settings.h"

namespace tresmic {

std::vector<std::string> RunPatterns;
std::string RunLetters;
std::string RunState;
Point RunGridOrigin{0, 0};
HintStrategy RunStrategy = HintStrategy::MostInOneWord;
std::vector<std::string> LastPatterns;
std::string LastLetters;
std::string LastState;
Point LastGridOrigin{0, 0};
HintStrategy LastStrategy = HintStrategy::MostInOneWord;
std::atomic<bool> EngineBusy{false};
Point LetterTarget{-1, -1};
std::atomic<char> HintLetter{' '};

namespace {

// The list stops growing once more than this many words went in.
constexpr int kCandidateCap = 150;
constexpr int kRandomCountLimit = 30000;
constexpr char kNoLetter = ' ';

std::atomic<bool> g_mirror_next{false};

// The insertion rule of the order flags, tested in this order; −1 appends.
int InsertionPosition(const CandidateList& list, std::string_view word) {
    if (Settings.AlphaList) {
        return AlphaPosition(list, word);
    }
    if (Settings.LenList) {
        return LengthPosition(list, word);
    }
    if (Settings.RandList) {
        return RandomPosition(list);
    }
    return -1;
}

// The worker's message box goes through the gate like its list calls.
class GatedMessages final : public MessageDisplay {
  public:
    GatedMessages(UiCallGate& gate, MessageDisplay& display) : gate_(gate), display_(display) {}
    void ShowMessage(const std::string& text, const std::string& caption) override {
        gate_.RunSync([&] { display_.ShowMessage(text, caption); });
    }

  private:
    UiCallGate& gate_;
    MessageDisplay& display_;
};

char ToUpper(char lower) {
    return static_cast<char>(lower - 32);
}

}  // namespace

Point LetterPoint(char letter, Point origin) {
    if (letter < 'A' || letter > 'Z') {
        return origin;
    }
    const int k = letter - 'A';
    return {origin.x + 25 * (k % 13), origin.y + 29 * (k / 13)};
}

int RandomIndex(int count, MessageDisplay& display) {
    if (count <= 0 || count > kRandomCountLimit) {
        display.ShowMessage("invalid random input", "bad random");
    }
    if (count <= 0) {
        return 0;
    }
    SeedRandomFromClock();
    const int r = std::rand() % count;
    const bool mirror = g_mirror_next.load(std::memory_order_relaxed);
    g_mirror_next.store(!mirror, std::memory_order_relaxed);
    return mirror ? count - r - 1 : r;
}

// ---- Engine ----------------------------------------------------------------------------------

Engine::Engine(CandidateList& list, UiDispatcher& dispatcher, MessageDisplay& messages)
    : list_(list), messages_(messages), gate_(dispatcher) {}

Engine::~Engine() {
    Shutdown();
    UnloadDictionary();
}

void Engine::Shutdown() {
    stopped_ = true;
    gate_.Cancel();
    if (worker_.joinable()) {
        worker_.join();
    }
}

EngineActions Engine::Think(const BoardValues& board) {
    const std::string& boardState = board.BoardState;
    const bool busy = EngineBusy.load(std::memory_order_acquire);
    if (!busy) {
        RunPatterns = board.WordPatterns;
        RunState = boardState;
        RunLetters = board.AvailableLetters;
        RunGridOrigin = board.LetterGridOrigin;
        RunStrategy = HintStrategyOf(Settings.HintStrategy);
    }
    const bool changed = LastState != RunState || RunLetters != LastLetters ||
                         RunPatterns != LastPatterns || RunGridOrigin != LastGridOrigin ||
                         RunStrategy != LastStrategy;

    for (int32_t k = 0; k <= 3; ++k) {
        if (static_cast<size_t>(k) < boardState.size() &&
            boardState[static_cast<size_t>(k)] == 'X') {
            LastState.clear();
            return {k};
        }
    }
    // While a run is in progress LetterTarget belongs to the worker; it is (−1, −1) until the
    // run's very end anyway, so the answer is empty.
    if (busy) {
        return {};
    }
    if (stopped_ || (!changed && DictionaryBuffer.loaded)) {
        return LetterAnswer();
    }

    HintLetter.store(kNoLetter, std::memory_order_relaxed);
    if (DictionaryBuffer.loaded) {
        LastPatterns = RunPatterns;
        LastLetters = RunLetters;
        LastState = RunState;
        LastGridOrigin = RunGridOrigin;
        LastStrategy = RunStrategy;
    }
    LetterTarget = {-1, -1};
    StartWorker();
    // LetterTarget was just reset: a started run and a dropped one both answer nothing yet.
    return {};
}

EngineActions Engine::LetterAnswer() const {
    if (LetterTarget.x >= 0 && LetterTarget.y >= 0) {
        return {kPressLetterAction};
    }
    return {};
}

void Engine::StartWorker() {
    // EngineBusy was false, so the previous worker has finished all but returning.
    if (worker_.joinable()) {
        worker_.join();
    }
    EngineBusy.store(true, std::memory_order_release);
    try {
        worker_ = std::thread(&Engine::WorkerRun, this);
    } catch (const std::system_error&) {
        EngineBusy.store(false, std::memory_order_release);
    }
}

void Engine::WorkerRun() {
    if (!DictionaryBuffer.loaded) {
        DictionaryBuffer.loaded = LoadDictionary();
        if (DictionaryBuffer.loaded) {
            index_.Update(DictionaryBuffer);
            if (UsesLetterModel(RunStrategy)) {
                TheLetterModel.Prepare(DictionaryBuffer);
            }
        }
        EngineBusy.store(false, std::memory_order_release);
        return;
    }
    // A block loaded by someone else (the editor, a test) is indexed here, once.
    index_.Update(DictionaryBuffer);
    Point target{-1, -1};
    if (FindCandidates() && ChooseLetter(target)) {
        LetterTarget = target;
    }
    EngineBusy.store(false, std::memory_order_release);
}

bool Engine::FindCandidates() {
    std::vector<PatternFit> fits;
    fits.reserve(RunPatterns.size());
    for (const std::string& pattern : RunPatterns) {
        fits.emplace_back(pattern, RunLetters);
    }
    // The index gives the words of the pattern lengths in file order, so these are the words a
    // walk of the whole block gives: every fit, a word once per pattern it fits.
    std::vector<std::string_view> fitting;
    ForEachListedWord(index_, DictionaryBuffer, fits,
                      [&](std::string_view w, const std::vector<size_t>& patterns) {
                          fitting.insert(fitting.end(), patterns.size(), w);
                          return fitting.size() <= static_cast<size_t>(kCandidateCap);
                      });
    // The whole fill in one user-interface call: a hand-over per word costs more than the
    // matching itself, and no command falls in the middle of a fill.
    return gate_.RunSync([this, &fitting] {
        list_.ClearCandidates();
        for (const std::string_view word : fitting) {
            list_.InsertCandidate(InsertionPosition(list_, word), word);
        }
        if (Settings.RandList) {
            ShuffleCandidates(list_);
        }
    });
}

bool Engine::ChooseLetter(Point& target) {
    char hint = kNoLetter;
    std::vector<std::string> candidates;
    if (RunStrategy != HintStrategy::MostInOneWord) {
        // Counted over the whole dictionary, not over the capped list.
        const char chosen =
            ChooseByAllCandidates(RunStrategy, index_, DictionaryBuffer, RunPatterns, RunLetters);
        if (chosen != '\0') {
            hint = ToUpper(chosen);
        }
    } else if (!gate_.RunSync([&] {
                   const int n = list_.CandidateCount();
                   candidates.reserve(static_cast<size_t>(std::max(n, 0)));
                   for (int i = 0; i < n; ++i) {
                       candidates.push_back(list_.GetCandidate(i));
                   }
               })) {
        return false;
    }

    if (!candidates.empty()) {
        // The most copies within one candidate wins, not the sum over the list; on a tie the
        // letter met first in the button order.
        char best = kNoLetter;
        std::ptrdiff_t best_count = 0;
        for (const char c : RunLetters) {
            for (const std::string& candidate : candidates) {
                const std::ptrdiff_t count = std::count(candidate.begin(), candidate.end(), c);
                if (count > best_count) {
                    best = c;
                    best_count = count;
                }
            }
        }
        hint = best == kNoLetter ? kNoLetter : ToUpper(best);
    } else if (hint == kNoLetter && !RunLetters.empty()) {
        for (const char vowel : {'e', 'a', 'i', 'o', 'u'}) {
            if (RunLetters.find(vowel) != std::string::npos) {
                hint = ToUpper(vowel);
                break;
            }
        }
        if (hint == kNoLetter) {
            GatedMessages messages(gate_, messages_);
            const int i = RandomIndex(static_cast<int>(RunLetters.size()), messages);
            hint = ToUpper(RunLetters[static_cast<size_t>(i)]);
        }
    }
    HintLetter.store(hint, std::memory_order_relaxed);
    target = (RunLetters.empty() || hint == kNoLetter) ? Point{-1, -1}
                                                       : LetterPoint(hint, RunGridOrigin);
    return !gate_.cancelled();
}

}  // namespace tresmic
