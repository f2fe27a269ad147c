/*
 * Turns the command line into a start decision, builds the desktop game-screen reader together
 * with the callbacks read from it, and sets up the process-wide session. DecideProgramStart runs
 * ParseProgramOptions and picks between printing the usage, an error exit and running.
 * ProgramSession installs the backend's desktop and capture, or falls back to an input that does
 * nothing, and removes the platform again when it is destroyed. StartTickerUnlessCtrlHeld consults
 * a Ctrl test before each of its two steps.
 */
#include "app/ProgramStart.h"

#include "app/SeenByReader.h"
#include "platform/Platform.h"
#include "screen/GameScreen.h"
#include "vision/Capture.h"
#include "settings/Config.h"

namespace tresmic {

// Input for a program without desktop access: sends nothing, and no button is ever held.
class ProgramSession::SilentInput final : public Input {
  public:
    // Every sending call is empty, so clicks and keys made through this input reach no window.
    void MovePointerNormalised(int, int) override {}
    void ButtonDown(MouseButton) override {}
    void ButtonUp(MouseButton) override {}
    void KeyDown(int) override {}
    void KeyUp(int) override {}
    Point PointerPosition() const override { return pointer_; }
    void SetPointerPosition(Point screen_point) override { pointer_ = screen_point; }
    bool IsButtonHeld(MouseButton) const override { return false; }
    bool ButtonsSwapped() const override { return false; }
    ScreenSize PrimaryScreenSize() const override { return {0, 0}; }

  private:
    Point pointer_{0, 0};
};

// Walks args once; --help and -h only set help and go on, so later options are still read. A
// repeated option keeps its last file name. The value is whatever word follows, even one starting
// with dashes: "--settings --help" names the file "--help".
bool ParseProgramOptions(const std::vector<std::string>& args, ProgramOptions& options, bool& help,
                         std::string& error) {
    help = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            help = true;
            continue;
        }
        std::string* target = arg == "--settings"     ? &options.settingsFile
                              : arg == "--stats-file" ? &options.statsFile
                                                      : nullptr;
        if (target == nullptr) {
            error = "unknown option '" + arg + "'";
            return false;
        }
        // An option as the last word, or followed by an empty word, has no file name and fails.
        if (i + 1 >= args.size() || args[i + 1].empty()) {
            error = "option " + arg + " needs a file name";
            return false;
        }
        *target = args[++i];
    }
    return true;
}

bool ParseProgramOptions(int argc, char** argv, ProgramOptions& options, bool& help,
                         std::string& error) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        args.emplace_back(argv[i]);
    }
    return ParseProgramOptions(args, options, help, error);
}

const std::string& ProgramUsage() {
    static const std::string usage =
        "usage: tresmic [--settings FILE] [--stats-file FILE]\n"
        "\n"
        "  --settings FILE    read and write the settings in FILE instead of Korvane.ini\n"
        "  --stats-file FILE  write the five status panes to FILE, one a line, on every change\n";
    return usage;
}

ScreenParts MakeGameScreen(Desktop& desktop, Input& input, Clock& clock) {
    auto screen = std::make_unique<GameScreen>(desktop, input, clock);
    // The costly tries of a cycle of misses stay off the window's thread.
    screen->SetViewTriesOnWorker(true);
    screen->SetReadWaitsAfterSearch(true);
    // The lambdas hold this raw pointer, which stays valid after the move into parts.screen and
    // only for as long as parts.screen owns the reader.
    GameScreen* reader = screen.get();
    ScreenParts parts;
    parts.set_own_window = [reader](WindowHandle window) { reader->SetOwnWindow(window); };
    parts.last_snapshot = [reader] {
        const WindowSnapshot* frame = reader->Frame();
        return frame != nullptr ? frame->pixels : PixelBuffer();
    };
    parts.explanation = [reader] { return ExplainReaderState(*reader); };
    parts.board_marker_layout = [reader] { return reader->boardLayout() == BoardMarkerLayout; };
    // Indexes outside 0 to kButtonRectCount - 1 give null instead of reading past ButtonImage.
    parts.button_image = [](int index) -> const PixelBuffer* {
        if (index < 0 || index >= kButtonRectCount) {
            return nullptr;
        }
        return &ButtonImage[static_cast<size_t>(index)];
    };
    parts.screen = std::move(screen);
    return parts;
}

StartDecision DecideProgramStart(const std::vector<std::string>& args, bool display_reachable,
                                 const std::string& problem) {
    StartDecision decision;
    bool help = false;
    std::string error;
    const bool parsed = ParseProgramOptions(args, decision.options, help, error);
    // The display check comes before the parse result: without a display, a bad option still ends
    // with code 1, not 2.
    if (!display_reachable) {
        // --help still works without a display; anything else has nowhere to show.
        if (parsed && help) {
            decision.out = ProgramUsage();
            return decision;
        }
        decision.exit_code = 1;
        decision.error = "tresmic: " + problem +
                         "; tresmic needs a desktop to show its window "
                         "(tresmic-cli works without one)\n";
        return decision;
    }
    // With a display, "--help --bogus" fails with code 2 because the parse stops at the unknown
    // word, while "--settings a.ini --help" shows the usage and ends with 0.
    if (!parsed) {
        decision.exit_code = 2;
        decision.error = "tresmic: " + error + " (see --help)\n";
        return decision;
    }
    if (help) {
        decision.out = ProgramUsage();
        return decision;
    }
    decision.run = true;
    return decision;
}

ProgramSession::ProgramSession(Backend& backend, const ProgramOptions& options)
    : stats_file_(options.statsFile) {
    if (!options.settingsFile.empty()) {
        SetSettingsFilePath(options.settingsFile);
    }
    // The backend's input is used but not owned; otherwise the session owns a SilentInput, so
    // input_ is set in both cases.
    if (backend.available) {
        SetPlatform({backend.desktop, backend.capture});
        input_ = backend.input;
        desktop_access_ = true;
        return;
    }
    no_input_ = std::make_unique<SilentInput>();
    input_ = no_input_.get();
    warning_ = "tresmic: no access to the desktop (" + backend.problem +
               "); the game cannot be seen\n";
}

// Installs an empty platform, also when the constructor never installed one.
ProgramSession::~ProgramSession() { SetPlatform({}); }

// When Ctrl becomes held during set_up, set_up has already run but start is skipped and false is
// returned.
bool StartTickerUnlessCtrlHeld(const std::function<bool()>& ctrl_held,
                               const std::function<void()>& set_up,
                               const std::function<void()>& start) {
    if (ctrl_held()) {
        return false;
    }
    set_up();
    if (ctrl_held()) {
        return false;
    }
    start();
    return true;
}

}  // namespace tresmic
