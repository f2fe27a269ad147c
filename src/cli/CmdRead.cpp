// tresmic-cli read: reads the game's board out of a screenshot, as the program reads it out of
// the game window: the picture becomes a browser window on a scripted desktop.
#include <cstdio>
#include <string>
#include <vector>

#include "cli/Args.h"
#include "cli/Command.h"
#include "cli/Json.h"
#include "codec/PngCodec.h"
#include "engine/BoardValues.h"
#include "platform/Platform.h"
#include "platform/fake/FakeClock.h"
#include "platform/fake/FakeDesktop.h"
#include "platform/fake/FakeInput.h"
#include "screen/GameScreen.h"
#include "settings/Settings.h"
#include "vision/Resources.h"

namespace tresmic::cli {
namespace {

constexpr const char* kName = "read";
// An uncached search covers the window in six calls; one more re-confirms the location.
constexpr int kMaxLocateCalls = 7;

void PrintHelp() {
    std::printf(
        "usage: tresmic-cli read SCREENSHOT.png [--class C] [--title T] [--templates DIR]\n"
        "                        [--json] [--explain]\n"
        "\n"
        "Shows the screenshot as a browser window, locates the game in it and reads the board:\n"
        "which buttons show, the letters still offered, the words' patterns and, on a game-over\n"
        "screen, the result number.\n"
        "  --class      the window's class name, default Chrome_WidgetWin_1\n"
        "  --title      the window's title, default \"Hangman - Chromium\"\n"
        "  --templates  DIR/<id>.bmp replaces the built-in game template <id>\n"
        "  --explain    also tell, per search and view tried, what was searched and the\n"
        "               nearest miss (template, place, largest channel difference)\n"
        "  --json       print {\"located\": ..., \"layout\": ..., \"origin\": [x, y], \"state\": "
        "...,\n"
        "               \"letters\": ..., \"patterns\": [...], \"result\": N or null}\n");
}

// Collects what one read found. letters, patterns and state are copied from the board read. result
// keeps 0 unless the game was located and the state marks the game-over button.
struct ReadResult {
    bool located = false;
    bool board_layout = false;
    Point origin{0, 0};
    std::string state;
    std::string letters;
    std::vector<std::string> patterns;
    bool game_over = false;
    int result = 0;
    // What each pass searched, when asked.
    std::string explanation;
};

// Puts the image on a fake desktop of the same size as its only window, at (0, 0) and in the
// foreground, so GameScreen locates and reads it as it would a live window. The fake desktop is
// the platform only while this call runs.
ReadResult ReadScreenshot(PixelBuffer image, const std::string& class_name,
                          const std::string& title, bool explain) {
    const int width = image.width();
    const int height = image.height();
    FakeDesktop desktop(width, height);
    FakeInput input({width, height});
    FakeClock clock;
    const WindowHandle window =
        desktop.AddWindow(0, 0, std::move(image), FakeWindowTraits{title, class_name});
    desktop.SetForeground(window);
    // The desktop also serves as the capture source, so every capture is cut out of the given
    // image.
    SetPlatform({&desktop, &desktop});

    // Filled inside the scope below, which ends the GameScreen before the platform is cleared and
    // before the fake desktop and clock it refers to are destroyed.
    ReadResult out;
    {
        GameScreen screen(desktop, input, clock);
        screen.SetExplaining(explain);
        // Appends the screen's last explanation under a pass number. With explain off it adds
        // nothing, so explanation stays empty and Print leaves it out.
        auto said = [&](int pass) {
            if (explain) {
                out.explanation +=
                    "pass " + std::to_string(pass) + ":\n" + screen.LastExplanation();
            }
        };
        int pass = 0;
        // Calls LocateGameArea until the game is located, at most kMaxLocateCalls times. Example:
        // located on the third call, so pass ends at 3 and the board read below is labelled pass
        // 4.
        for (; pass < kMaxLocateCalls && !screen.IsGameLocated(); ++pass) {
            screen.LocateGameArea();
            said(pass + 1);
        }
        // The board is read even when no location was found, so the state and that read's
        // explanation are reported either way.
        const BoardValues board = screen.ReadBoard();
        out.state = board.BoardState;
        said(pass + 1);
        out.located = screen.IsGameLocated();
        out.board_layout = screen.boardLayout() == BoardMarkerLayout;
        out.origin = screen.origin();
        out.letters = board.AvailableLetters;
        out.patterns = board.WordPatterns;
        // Game over is taken from the state string: an 'X' at the game-over button's position.
        out.game_over = out.state[kGameOverButton] == 'X';
        if (out.located && out.game_over) {
            out.result = board.ResultNumber;
        }
    }
    // Cleared only after the screen's scope has closed, so the platform never points at the
    // desktop once it is gone.
    SetPlatform({});
    return out;
}

// The JSON form always prints every field. result is null unless the game was located and is over,
// and the explanation key is added only when there is one. The text form stops after the "located:
// no" line.
void Print(const ReadResult& r, bool json) {
    if (json) {
        const std::string result = r.located && r.game_over ? std::to_string(r.result) : "null";
        std::printf(
            "{\"located\": %s, \"layout\": \"%s\", \"origin\": [%d, %d], \"state\": %s, "
            "\"letters\": %s, \"patterns\": %s, \"result\": %s%s%s}\n",
            r.located ? "true" : "false", r.board_layout ? "board" : "edge", r.origin.x, r.origin.y,
            JsonString(r.state).c_str(), JsonString(r.letters).c_str(),
            JsonStringArray(r.patterns).c_str(), result.c_str(),
            r.explanation.empty() ? "" : ", \"explanation\": ",
            r.explanation.empty() ? "" : JsonString(r.explanation).c_str());
        return;
    }
    if (!r.explanation.empty()) {
        std::printf("%s", r.explanation.c_str());
    }
    if (!r.located) {
        std::printf("located:  no (no marker of the game in the picture)\n");
        return;
    }
    std::printf("located:  yes, by the %s marker, origin (%d, %d)\n",
                r.board_layout ? "board" : "edge", r.origin.x, r.origin.y);
    std::printf("state:    %s\n", r.state.c_str());
    std::printf("letters:  %s\n", r.letters.empty() ? "(none)" : r.letters.c_str());
    std::printf("patterns:");
    for (const std::string& p : r.patterns) {
        // An empty pattern is printed as "" so it stays visible in the space-separated list.
        std::printf(" %s", p.empty() ? "\"\"" : p.c_str());
    }
    // Ends the patterns line, with " (none)" when there are no patterns.
    std::printf("%s\n", r.patterns.empty() ? " (none)" : "");
    // r.located is true here, since the unlocated case returned above.
    if (r.game_over) {
        std::printf("result:   %d\n", r.result);
    }
}

// Takes at most one positional argument, the screenshot path.
int Run(const std::vector<std::string>& argv) {
    CommandArgs args;
    if (const auto usage =
            ParseCommandArgs(kName, argv, {"json", "explain"}, {"class", "title", "templates"}, 1,
                             args)) {
        return *usage;
    }
    if (args.help) {
        PrintHelp();
        return 0;
    }
    std::string image_path = args.positional.empty() ? "" : args.positional[0];
    std::string class_name = "Chrome_WidgetWin_1";
    std::string title = "Hangman - Chromium";
    std::string templates;
    const bool json = args.Has("json");
    // Any value that is neither class nor title belongs to templates, the only other value option
    // the parser accepts.
    for (const auto& [name, value] : args.values) {
        (name == "class" ? class_name : name == "title" ? title : templates) = value;
    }
    if (image_path.empty()) {
        return UsageError(kName, "no screenshot given (see --help)");
    }
    LoadSettings();
    // --templates wins. The TemplatesDir setting is used only when no templates directory has been
    // set yet.
    if (!templates.empty()) {
        SetTemplatesDir(templates);
    } else if (TemplatesDir().empty() && !Settings.TemplatesDir.empty()) {
        SetTemplatesDir(Settings.TemplatesDir);
    }

    PixelBuffer image;
    std::string error;
    // An image that decodes to no pixels also fails. The message says "no pixels" when the reader
    // gave no error text.
    if (!ReadPngFile(image_path, image, &error) || image.empty()) {
        std::fprintf(stderr, "tresmic-cli %s: cannot read '%s' as a PNG image: %s\n", kName,
                     image_path.c_str(), error.empty() ? "no pixels" : error.c_str());
        return 1;
    }
    Print(ReadScreenshot(std::move(image), class_name, title, args.Has("explain")), json);
    return 0;
}

const CommandRegistrar registrar(kName, "read the game's board out of a screenshot", &Run);

}  // namespace
}  // namespace tresmic::cli
