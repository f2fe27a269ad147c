#pragma once
// The word engine: turns a board into the words that still fit (the candidate list) and one letter
// to play with the window point of its button. Think runs on the user-interface thread and never
// does the work itself; one worker thread at a time loads the dictionary or matches.
#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "base/PixelBuffer.h"
#include "engine/BoardValues.h"
#include "engine/CandidateList.h"
#include "engine/EngineActions.h"
#include "engine/HintStrategy.h"
#include "engine/MessageDisplay.h"
#include "engine/UiCallGate.h"
#include "engine/WordIndex.h"

namespace tresmic {

// ---- process-wide engine state -------------------------------------------------------------
// The inputs of the current run, copied by Think while no run is in progress; the worker reads
// them, nothing writes them while EngineBusy is set.
extern std::vector<std::string> RunPatterns;
extern std::string RunLetters;
extern std::string RunState;
// The board's LetterGridOrigin as the run started.
extern Point RunGridOrigin;
// The hint strategy of the current run (Settings.HintStrategy when the run started).
extern HintStrategy RunStrategy;
// The inputs of the last run that matched words; only used to see that the board changed.
extern std::vector<std::string> LastPatterns;
extern std::string LastLetters;
extern std::string LastState;
// The letter grid's origin of that run: a game located anew at another place (the window was
// resized) needs a new LetterTarget even when the board reads the same.
extern Point LastGridOrigin;
// A strategy chosen anew gives a new hint for the same board.
extern HintStrategy LastStrategy;
// A worker run is in progress. Stored with release, loaded with acquire: a reader that sees false
// also sees the run's LetterTarget, HintLetter, candidate list and dictionary flags.
extern std::atomic<bool> EngineBusy;
// Where to click for the hint letter, (−1, −1) for none. Written by the worker before it clears
// EngineBusy: read it only after loading EngineBusy as false.
extern Point LetterTarget;
// The hint letter in upper case, a space for none. Atomic because the board display paints it at
// any time, also while the worker writes it.
extern std::atomic<char> HintLetter;

// Window point of an upper-case letter's button: rows of 13, 25 px apart, A to M then N to Z
// 29 px lower; any other character gives origin itself.
Point LetterPoint(char letter, Point origin);

// A number from 0 to count − 1, reseeding from the clock; consecutive calls alternate between the
// draw and its mirror count − 1 − draw. A count of 0 or above 30000 shows "invalid random input";
// a count below 1 then gives 0.
int RandomIndex(int count, MessageDisplay& display);

class Engine {
  public:
    // list, dispatcher and messages must outlive the engine; every call of the worker on list
    // and messages runs on the dispatcher's (user-interface) thread.
    Engine(CandidateList& list, UiDispatcher& dispatcher, MessageDisplay& messages);
    // Stops a run in progress without waiting for the user-interface thread, then frees the
    // dictionary block.
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // User-interface thread, once per tick with the board just read: passes a showing game
    // button through, starts a run (over a copy of the board) when the board changed or no
    // dictionary is held, and answers the last run's letter.
    EngineActions Think(const BoardValues& board);
    // Cancels the worker's pending list calls and waits for it to end; Think starts nothing
    // afterwards. Call before the candidate list goes away if it dies before the engine.
    void Shutdown();

  private:
    void StartWorker();
    void WorkerRun();
    // Fills the list; false when the gate was cancelled.
    bool FindCandidates();
    // Sets HintLetter and the point to click; false when the gate was cancelled.
    bool ChooseLetter(Point& target);
    EngineActions LetterAnswer() const;

    CandidateList& list_;
    MessageDisplay& messages_;
    // The words of the dictionary block by length; the worker's alone, rebuilt after each load.
    WordIndex index_;
    UiCallGate gate_;
    std::thread worker_;
    bool stopped_ = false;
};

}  // namespace tresmic
