/*
 * Runs the Windows desktop program. RunProgram asks DecideProgramStart what to do with the
 * arguments and reports the decision's texts through Tell. Only when the decision says to run does
 * it set up the common controls, the session and the main window. ProgramArguments supplies those
 * arguments from the process's own command line. Tell sends text to an inherited console when
 * there is one, and to a message box otherwise.
 */
#include "win32ui/ProgramMain.h"

#include <commctrl.h>
#include <shellapi.h>

#include <cstdio>

#include "app/ProgramStart.h"
#include "backend/PlatformBackend.h"
#include "platform/Platform.h"
#include "platform/SystemClock.h"
#include "platform/win32/Win32Text.h"

namespace tresmic::win32ui {
namespace {

// A program without a console: the text goes to the console it was started from, if any, and
// to a message box otherwise.
void Tell(const std::string& text, bool error) {
    // Attaching to the parent's console lets a program started from a terminal write there; an
    // error handle that is already set also takes the text instead of a box.
    if (AttachConsole(ATTACH_PARENT_PROCESS) || GetStdHandle(STD_ERROR_HANDLE) != nullptr) {
        std::fputs(text.c_str(), error ? stderr : stdout);
        std::fflush(error ? stderr : stdout);
        return;
    }
    MessageBoxW(nullptr, win32::WideFromUtf8(text).c_str(), L"Tresmic",
                MB_OK | (error ? MB_ICONERROR : MB_ICONINFORMATION));
}

}  // namespace

std::vector<std::string> ProgramArguments() {
    std::vector<std::string> words;
    int count = 0;
    // Splits the wide command line with the shell's quoting rules; argv[0] is the program itself,
    // so the copy starts at index 1.
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &count);
    // If the split fails, the program goes on as if it had been given no arguments.
    if (argv == nullptr) {
        return words;
    }
    for (int i = 1; i < count; ++i) {
        words.push_back(win32::Utf8FromWide(argv[i]));
    }
    // The array was allocated by CommandLineToArgvW and is freed once, after every word has been
    // copied out as UTF-8.
    LocalFree(argv);
    return words;
}

int RunProgram(const std::vector<std::string>& arguments,
               const std::function<void(MainWindow&)>& prepare) {
    Backend& backend = PlatformBackend();
    const StartDecision decision = DecideProgramStart(arguments, backend.display, backend.problem);
    // Both texts may be set; each is told separately, and the error goes to stderr or gets the
    // error icon.
    if (!decision.out.empty()) {
        Tell(decision.out, false);
    }
    if (!decision.error.empty()) {
        Tell(decision.error, true);
    }
    // A decision not to run ends here with its own exit code, before any control class, session or
    // window exists.
    if (!decision.run) {
        return decision.exit_code;
    }
    // Registers the control classes the main window's controls use, so this must come before the
    // window is made.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);

    ProgramSession session(backend, decision.options);
    // A session warning is shown, but the run goes on.
    if (!session.warning().empty()) {
        Tell(session.warning(), true);
    }
    SystemClock clock;
    MainWindow window({CurrentDesktop(), session.input(), clock});
    if (!session.statsFile().empty()) {
        window.SetStatsFile(session.statsFile());
    }
    window.SetStartStatus(session.StartStatus());
    // prepare runs after the statistics file and start status are set and before Run, so it sees
    // the window as configured.
    if (prepare) {
        prepare(window);
    }
    // Run returns when the window closes; false means the window could not be made, which gives
    // exit code 1.
    if (!window.Run()) {
        Tell("tresmic: the main window could not be made\n", true);
        return 1;
    }
    return 0;
}

}  // namespace tresmic::win32ui
