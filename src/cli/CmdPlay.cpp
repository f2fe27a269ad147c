// tresmic-cli play: the play controller, the word engine and the game screen reader on the real
// desktop, without the window: status lines and statistics go to the terminal.
#include <atomic>
#include <csignal>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/DesktopWindowProbe.h"
#include "app/PlayAssembly.h"
#include "cli/Args.h"
#include "cli/Command.h"
#include "cli/EngineSession.h"
#include "cli/PressLog.h"
#include "engine/CandidateList.h"
#include "engine/UiDispatcher.h"
#include "backend/PlatformBackend.h"
#include "platform/Platform.h"
#include "platform/RealTimeLoop.h"
#include "platform/SystemClock.h"
#include "screen/GameScreen.h"
#include "settings/Config.h"
#include "settings/Settings.h"
#include "vision/Resources.h"

namespace tresmic::cli {
namespace {

constexpr const char* kName = "play";

void PrintHelp() {
    std::printf(
        "usage: tresmic-cli play [--autoplay] [--games N] [--speed 1..10] [--dictionary FILE]\n"
        "                        [--settings FILE] [--json] [--press-log FILE]\n"
        "\n"
        "Watches the game in the browser on this desktop as the program's window would, prints\n"
        "every new status line and the statistics when they change, and with --autoplay plays\n"
        "by itself. Ends at Ctrl+C (or SIGTERM), leaving the pointer where it was.\n"
        "\n"
        "  --autoplay          start auto-play as soon as the game is located\n"
        "  --games N           end after N counted games\n"
        "  --speed S           PlaySpeed: S x 301 ms between moves (default: the setting)\n"
        "  --dictionary FILE   dictionary file (default: the Dictionary setting)\n"
        "  --settings FILE     settings file (default: Korvane.ini where the program keeps it)\n"
        "  --json              status lines on stderr; at the end {\"games\": G, \"best\": B,\n"
        "                      \"tokens\": T} on stdout\n"
        "  --press-log FILE    write every press, with the board the last read found, and every\n"
        "                      capture to FILE, each with the clock's millisecond tick\n");
}

volatile std::sig_atomic_t g_stop = 0;

extern "C" void OnStopSignal(int /*signal*/) {
    g_stop = 1;
}

// The engine's worker reaches the user-interface thread through the loop's queue.
class LoopDispatcher final : public UiDispatcher {
  public:
    explicit LoopDispatcher(RealTimeLoop& loop) : loop_(loop) {}
    void Post(std::function<void()> call) override { loop_.Post(std::move(call)); }

  private:
    RealTimeLoop& loop_;
};

class TerminalMessages final : public MessageDisplay {
  public:
    void ShowMessage(const std::string& text, const std::string& caption) override {
        std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    }
};

// The status line and the statistics panes, printed when they change.
class TerminalPanes final : public StatusPanes {
  public:
    explicit TerminalPanes(std::FILE* out) : out_(out) {}

    void SetStatusText(int pane, const std::string& text, Redraw /*redraw*/) override {
        if (pane < 0 || pane > kTokensPane) {
            return;
        }
        const bool changed = text_[pane] != text;
        text_[pane] = text;
        if (pane == kStatusLinePane && changed) {
            std::fprintf(out_, "status: %s\n", text.c_str());
            std::fflush(out_);
        } else if (pane == kTokensPane) {
            // The three statistics panes are written together, tokens last: one line for them.
            const std::string line =
                text_[kGamesPane] + "  " + text_[kBestPane] + "  " + text_[kTokensPane];
            if (line != printed_statistics_) {
                printed_statistics_ = line;
                std::fprintf(out_, "%s\n", line.c_str());
                std::fflush(out_);
            }
        }
        // The elapsed time changes every second; not worth a line.
    }

  private:
    std::FILE* out_;
    std::string text_[kTokensPane + 1];
    std::string printed_statistics_;
};

// There is no window to paint the board or the buttons on.
class NoBoardDisplay final : public BoardDisplay {
  public:
    void SetBoardState(const std::string& /*board_state*/) override {}
    void ShowActions(const EngineActions& /*actions*/) override {}
};

class NoButtons final : public ButtonStates {
  public:
    void ShowAutoPlayState(bool /*running*/) override {}
    bool IsAutoPlayButtonAt(Point /*screen_point*/) const override { return false; }
};

struct Options {
    bool autoplay = false;
    std::optional<long long> games;
    std::optional<long long> speed;
    std::optional<std::string> dictionary;
    std::optional<std::string> settings;
    std::optional<std::string> press_log;
    bool json = false;
};

// Reads a whole number from lo to hi for option name into value; the usage exit code when it
// is none.
std::optional<int> NumberOption(const std::string& name, const std::string& text, long long lo,
                                long long hi, long long& value) {
    if (!ParseInt(text, value) || value < lo || value > hi) {
        return UsageError(kName, "--" + name + " must be a number from " + std::to_string(lo) +
                                     " to " + std::to_string(hi));
    }
    return std::nullopt;
}

// 0 when the options are good, else the exit code to end with.
int ParseOptions(const std::vector<std::string>& argv, Options& o, bool& help) {
    CommandArgs args;
    if (const std::optional<int> usage =
            ParseCommandArgs(kName, argv, {"autoplay", "json"},
                             {"games", "speed", "dictionary", "settings", "press-log"}, 0, args)) {
        return *usage;
    }
    help = args.help;
    o.autoplay = args.Has("autoplay");
    o.json = args.Has("json");
    for (const auto& [name, value] : args.values) {
        long long n = 0;
        if (name == "dictionary") {
            o.dictionary = value;
        } else if (name == "settings") {
            o.settings = value;
        } else if (name == "press-log") {
            o.press_log = value;
        } else if (name == "speed") {
            if (const auto usage = NumberOption(name, value, 1, 10, n)) {
                return *usage;
            }
            o.speed = n;
        } else {
            if (const auto usage = NumberOption(name, value, 1, 1000000, n)) {
                return *usage;
            }
            o.games = n;
        }
    }
    return 0;
}

int Run(const std::vector<std::string>& argv) {
    Options options;
    bool help = false;
    if (const int rc = ParseOptions(argv, options, help); rc != 0 || help) {
        if (help) {
            PrintHelp();
        }
        return rc;
    }
    if (options.settings) {
        SetSettingsFilePath(DictionarySetting(*options.settings));
    }
    LoadSettings();
    if (TemplatesDir().empty() && !Settings.TemplatesDir.empty()) {
        SetTemplatesDir(Settings.TemplatesDir);
    }
    if (options.dictionary) {
        Settings.Dictionary = DictionarySetting(*options.dictionary);
    }
    if (options.speed) {
        Settings.PlaySpeed = static_cast<int>(*options.speed);
    }

    Backend& backend = PlatformBackend();
    if (!backend.available) {
        return RunError(kName, backend.problem);
    }
    // Declared in the order they depend on each other; the engine goes first at the end, while
    // the loop that carries its worker's calls still exists.
    SystemClock clock;
    std::optional<PressLog> press_log;
    Input* input = backend.input;
    Capture* capture = backend.capture;
    if (options.press_log) {
        press_log.emplace(*options.press_log, clock);
        if (!press_log->ok()) {
            return RunError(kName, "cannot write the press log " + *options.press_log);
        }
        input = &press_log->WrapInput(*backend.input);
        capture = &press_log->WrapCapture(*backend.capture);
    }
    SetPlatform({backend.desktop, capture});
    std::FILE* lines = options.json ? stderr : stdout;

    // RealTimeLoop on Windows too: this program owns no window, so there are no window
    // messages to pump, and the engine's worker posts its results from another thread, which
    // the loop's queue takes and the Win32 timer loop does not.
    RealTimeLoop loop(clock);
    LoopDispatcher dispatcher(loop);
    VectorCandidateList candidates;
    TerminalMessages messages;
    GameScreen screen(*backend.desktop, *input, clock);
    screen.SetViewTriesOnWorker(true);
    screen.SetReadWaitsAfterSearch(true);
    if (press_log) {
        press_log->SetScreen(&screen);
    }
    TerminalPanes panes(lines);
    NoBoardDisplay display;
    NoButtons buttons;
    DesktopWindowProbe probe(*backend.desktop);
    PlayAssembly play({{candidates, dispatcher, messages, loop, display, buttons, probe}, screen,
                       *backend.desktop, *input, clock, loop, panes, Settings});
    PlayController& controller = play.controller();
    const PlayFlags& flags = play.flags();
    g_stop = 0;
    std::signal(SIGINT, &OnStopSignal);
    std::signal(SIGTERM, &OnStopSignal);

    const auto enough_games = [&] {
        return options.games && controller.statistics().gamesPlayed() >= *options.games;
    };
    const auto finished = [&] {
        return g_stop != 0 || enough_games() || controller.clicksRefused();
    };
    bool autoplay_started = false;
    const auto autoplay_due = [&] {
        return options.autoplay && !autoplay_started && !flags.AutoPlayActive &&
               screen.IsGameLocated();
    };

    controller.Start();
    while (!finished()) {
        loop.RunUntil([&] { return finished() || autoplay_due(); });
        if (!finished() && autoplay_due()) {
            controller.ToggleAutoPlay();
            // Once running, auto-play is the controller's: when it stops (the game gone, the
            // user holding the mouse) it is not forced on again.
            autoplay_started = flags.AutoPlayActive;
        }
    }
    if (flags.AutoPlayActive) {
        controller.ToggleAutoPlay();
    }
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    // The platform must not outlive the logging capture it was given.
    SetPlatform({backend.desktop, backend.capture});

    const Statistics& s = controller.statistics();
    if (options.json) {
        std::printf("{\"games\": %d, \"best\": %d, \"tokens\": %d}\n", s.gamesPlayed(),
                    s.bestResult(), s.tokensTotal());
    } else {
        std::printf("games %d, best %d, tokens %d\n", s.gamesPlayed(), s.bestResult(),
                    s.tokensTotal());
    }
    std::fflush(stdout);
    if (controller.clicksRefused()) {
        return RunError(kName,
                        "Windows refused the clicks: the browser runs as administrator; "
                        "run tresmic-cli as administrator too, or the browser without");
    }
    return 0;
}

const CommandRegistrar reg(
    kName, "watch (and with --autoplay play) the game in the browser on this desktop", &Run);

}  // namespace
}  // namespace tresmic::cli
