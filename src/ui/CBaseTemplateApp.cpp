#include "ui/CBaseTemplateApp.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/Backend.h"
#include "platform/Platform.h"
#include "platform/SystemClock.h"
#include "screen/GameScreen.h"
#include "settings/Config.h"
#include "ui/CBaseTemplateDlg.h"
#include "ui/NoInput.h"

namespace tresmic::ui {

namespace {

void PrintUsage() {
    std::printf(
        "usage: tresmic [--settings FILE] [--stats-file FILE]\n"
        "\n"
        "  --settings FILE    read and write the settings in FILE instead of Korvane.ini\n"
        "  --stats-file FILE  write the five status panes to FILE, one a line, on every change\n");
}

ScreenParts MakeGameScreen(Desktop& desktop, Input& input, Clock& clock) {
    auto screen = std::make_unique<GameScreen>(desktop, input, clock);
    const GameScreen* reader = screen.get();
    ScreenParts parts;
    parts.board_marker_layout = [reader] { return reader->boardLayout() == BoardMarkerLayout; };
    parts.button_image = [](int index) -> const PixelBuffer* {
        if (index < 0 || index >= kButtonRectCount) {
            return nullptr;
        }
        return &ButtonImage[static_cast<size_t>(index)];
    };
    parts.screen = std::move(screen);
    return parts;
}

}  // namespace

bool ParseProgramOptions(int argc, char** argv, ProgramOptions& options, bool& help,
                         std::string& error) {
    help = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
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
        if (i + 1 >= argc || std::string(argv[i + 1]).empty()) {
            error = "option " + arg + " needs a file name";
            return false;
        }
        *target = argv[++i];
    }
    return true;
}

// Whether the user chose Qt's platform plugin (offscreen, wayland, ...): Qt then finds its own
// display and the X display's absence says nothing.
static bool QtPlatformChosen(int argc, char** argv) {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((platform != nullptr && *platform != '\0') || (wayland != nullptr && *wayland != '\0')) {
        return true;
    }
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0) {
            return true;
        }
    }
    return false;
}

int CBaseTemplateApp::Run(int argc, char** argv) {
    ProgramOptions options;
    bool help = false;
    std::string error;
    Backend& backend = PlatformBackend();
    if (!backend.display && !QtPlatformChosen(argc, argv)) {
        // Qt would abort the process here; --help still works without a display.
        if (ParseProgramOptions(argc, argv, options, help, error) && help) {
            PrintUsage();
            return 0;
        }
        std::fprintf(stderr,
                     "tresmic: %s; tresmic needs a desktop to show its window "
                     "(tresmic-cli works without one)\n",
                     backend.problem.c_str());
        return 1;
    }
    QApplication application(argc, argv);
    if (!ParseProgramOptions(argc, argv, options, help, error)) {
        std::fprintf(stderr, "tresmic: %s (see --help)\n", error.c_str());
        return 2;
    }
    if (help) {
        PrintUsage();
        return 0;
    }
    if (!options.settingsFile.empty()) {
        SetSettingsFilePath(options.settingsFile);
    }

    NoInput no_input;
    Input* input = &no_input;
    if (backend.available) {
        SetPlatform({backend.desktop, backend.capture});
        input = backend.input;
    } else {
        std::fprintf(stderr, "tresmic: no access to the desktop (%s); the game cannot be seen\n",
                     backend.problem.c_str());
    }
    SystemClock clock;
    const WindowServices services{CurrentDesktop(), *input, clock, &MakeGameScreen, {}, {}, {}, {}};
    {
        CBaseTemplateDlg window(services);
        if (!options.statsFile.empty()) {
            window.SetStatsFile(options.statsFile);
        }
        window.InitDialog();
        if (!backend.available) {
            window.SetStatusText(kStatusLinePane, "No desktop access", Redraw::Yes);
        }
        window.DoModal();
    }
    SetPlatform({});
    return 0;
}

}  // namespace tresmic::ui
