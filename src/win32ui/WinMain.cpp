// tresmic.exe: the desktop program on Windows.
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/Backend.h"
#include "platform/Platform.h"
#include "platform/SystemClock.h"
#include "platform/win32/Win32Text.h"
#include "settings/Config.h"
#include "win32ui/MainWindow.h"

namespace {

constexpr char kUsage[] =
    "usage: tresmic [--settings FILE] [--stats-file FILE]\n"
    "\n"
    "  --settings FILE    read and write the settings in FILE instead of Korvane.ini\n"
    "  --stats-file FILE  write the five status panes to FILE, one a line, on every change\n";

struct Options {
    std::string settings_file;
    std::string stats_file;
    bool help = false;
};

// The command line as UTF-8 words, without the program's name.
std::vector<std::string> Arguments() {
    std::vector<std::string> words;
    int count = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &count);
    if (argv == nullptr) {
        return words;
    }
    for (int i = 1; i < count; ++i) {
        words.push_back(tresmic::win32::Utf8FromWide(argv[i]));
    }
    LocalFree(argv);
    return words;
}

bool Parse(const std::vector<std::string>& args, Options& options, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            options.help = true;
            continue;
        }
        std::string* target = arg == "--settings"     ? &options.settings_file
                              : arg == "--stats-file" ? &options.stats_file
                                                      : nullptr;
        if (target == nullptr) {
            error = "unknown option '" + arg + "'";
            return false;
        }
        if (i + 1 >= args.size() || args[i + 1].empty()) {
            error = "option " + arg + " needs a file name";
            return false;
        }
        *target = args[++i];
    }
    return true;
}

// A program without a console: the text goes to the console it was started from, if any, and
// to a message box otherwise.
void Tell(const std::string& text, bool error) {
    if (AttachConsole(ATTACH_PARENT_PROCESS) || GetStdHandle(STD_ERROR_HANDLE) != nullptr) {
        std::fputs(text.c_str(), error ? stderr : stdout);
        std::fflush(error ? stderr : stdout);
        return;
    }
    MessageBoxW(nullptr, tresmic::win32::WideFromUtf8(text).c_str(), L"Tresmic",
                MB_OK | (error ? MB_ICONERROR : MB_ICONINFORMATION));
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    using namespace tresmic;
    Options options;
    std::string error;
    if (!Parse(Arguments(), options, error)) {
        Tell("tresmic: " + error + " (see --help)\n", true);
        return 2;
    }
    if (options.help) {
        Tell(kUsage, false);
        return 0;
    }
    if (!options.settings_file.empty()) {
        SetSettingsFilePath(options.settings_file);
    }
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);

    Backend& backend = PlatformBackend();
    if (!backend.available) {
        Tell("tresmic: no access to the desktop (" + backend.problem + ")\n", true);
        return 1;
    }
    SetPlatform({backend.desktop, backend.capture});
    SystemClock clock;
    int status = 0;
    {
        win32ui::MainWindow window({CurrentDesktop(), *backend.input, clock});
        if (!options.stats_file.empty()) {
            window.SetStatsFile(options.stats_file);
        }
        if (!window.Run()) {
            Tell("tresmic: the main window could not be made\n", true);
            status = 1;
        }
    }
    SetPlatform({});
    return status;
}
