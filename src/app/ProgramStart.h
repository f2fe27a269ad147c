#pragma once
// How the desktop program starts, the same under every toolkit: the command line, the game
// screen reader the main window owns, and the steps between the options and the first window.
// A front end's main calls these in order and keeps only its toolkit's own start.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/PixelBuffer.h"
#include "base/WindowHandle.h"
#include "platform/Backend.h"
#include "platform/Clock.h"
#include "platform/Desktop.h"
#include "platform/Input.h"
#include "screen/GameScreenOps.h"

namespace tresmic {

struct ProgramOptions {
    std::string settingsFile;  // empty: the usual Korvane.ini
    std::string statsFile;     // empty: none
};

// Reads the command line (args without the program's name); false (with a message in error) for
// an unknown or incomplete option. help is set for --help or -h.
bool ParseProgramOptions(const std::vector<std::string>& args, ProgramOptions& options, bool& help,
                         std::string& error);
bool ParseProgramOptions(int argc, char** argv, ProgramOptions& options, bool& help,
                         std::string& error);

// The --help text, ending in a newline.
const std::string& ProgramUsage();

// The game screen reader the main window owns, with what the board display reads from it.
struct ScreenParts {
    std::unique_ptr<GameScreenOps> screen;
    // The game was located by its board marker.
    std::function<bool()> board_marker_layout;
    // The captured picture of game button index, null for none.
    std::function<const PixelBuffer*(int index)> button_image;
    // Tells the reader the program's own main window, never taken for the game (kNoWindow:
    // none); may be empty.
    std::function<void(WindowHandle)> set_own_window;
    // A copy of the reader's last snapshot, empty before the first; may be empty.
    std::function<PixelBuffer()> last_snapshot;
    // Why the reader located the game or did not, in lines of text; may be empty.
    std::function<std::string()> explanation;
};

// The real reader over the desktop.
ScreenParts MakeGameScreen(Desktop& desktop, Input& input, Clock& clock);

// What to do once the command line is read, before any window.
struct StartDecision {
    bool run = false;     // go on and show the main window
    int exit_code = 0;    // else end with this code
    std::string out;      // for standard output (the usage)
    std::string error;    // for standard error
    ProgramOptions options;
};

// Decides from the command line and whether a window can be shown at all (display_reachable:
// the backend reaches a display, or the user chose the toolkit's platform). problem says why not.
StartDecision DecideProgramStart(const std::vector<std::string>& args, bool display_reachable,
                                 const std::string& problem);

// The status line shown when the game cannot be seen.
inline constexpr const char* kNoDesktopAccessStatus = "No desktop access";

// The steps after the options: the settings file override, the backend installed process-wide
// (or no input at all when it cannot work here), undone when it goes. Lives while the main
// window does.
class ProgramSession {
  public:
    ProgramSession(Backend& backend, const ProgramOptions& options);
    ~ProgramSession();
    ProgramSession(const ProgramSession&) = delete;
    ProgramSession& operator=(const ProgramSession&) = delete;

    // The input the window clicks with: the backend's, or one that sends nothing.
    Input& input() { return *input_; }
    bool desktopAccess() const { return desktop_access_; }
    // For standard error at start, empty when there is nothing to say.
    const std::string& warning() const { return warning_; }
    const std::string& statsFile() const { return stats_file_; }

    // Call once the main window is up: what its status line must say, empty for nothing.
    std::string StartStatus() const { return desktop_access_ ? std::string() : kNoDesktopAccessStatus; }

  private:
    class SilentInput;
    std::unique_ptr<Input> no_input_;
    Input* input_ = nullptr;
    bool desktop_access_ = false;
    std::string warning_;
    std::string stats_file_;
};

// The news ticker at start-up: set up, then started, unless Ctrl is held, which is looked at before
// each step, so that a user who presses it while the ticker is being set up still keeps it off.
// Returns whether it was started.
bool StartTickerUnlessCtrlHeld(const std::function<bool()>& ctrl_held,
                               const std::function<void()>& set_up,
                               const std::function<void()>& start);

}  // namespace tresmic
