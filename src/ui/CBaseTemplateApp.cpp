#include "ui/CBaseTemplateApp.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/ProgramStart.h"
#include "backend/PlatformBackend.h"
#include "platform/Platform.h"
#include "platform/SystemClock.h"
#include "ui/CBaseTemplateDlg.h"

namespace tresmic::ui {

namespace {

// Whether the user chose Qt's platform plugin (offscreen, wayland, ...): Qt then finds its own
// display and the X display's absence says nothing.
bool QtPlatformChosen(int argc, char** argv) {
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

std::vector<std::string> Arguments(int argc, char** argv) {
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

// Prints what the decision has to say; its exit code when the program ends here, else -1.
int Report(const StartDecision& decision) {
    std::fputs(decision.out.c_str(), stdout);
    std::fputs(decision.error.c_str(), stderr);
    return decision.run ? -1 : decision.exit_code;
}

}  // namespace

int CBaseTemplateApp::Run(int argc, char** argv) {
    Backend& backend = PlatformBackend();
    if (!backend.display && !QtPlatformChosen(argc, argv)) {
        // Qt would abort the process here.
        return Report(DecideProgramStart(Arguments(argc, argv), false, backend.problem));
    }
    QApplication application(argc, argv);
    // The program ends when its main window's run does; a dialog closed while that window is in
    // the tray (its Options) is no last window.
    QApplication::setQuitOnLastWindowClosed(false);
    // Qt has taken its own options out of argv by now.
    const StartDecision decision = DecideProgramStart(Arguments(argc, argv), true, backend.problem);
    if (const int code = Report(decision); code >= 0) {
        return code;
    }
    ProgramSession session(backend, decision.options);
    std::fputs(session.warning().c_str(), stderr);
    SystemClock clock;
    const WindowServices services{CurrentDesktop(), session.input(), clock, &MakeGameScreen,
                                  {},               {},              {},    {}};
    CBaseTemplateDlg window(services);
    if (!session.statsFile().empty()) {
        window.SetStatsFile(session.statsFile());
    }
    window.InitDialog();
    if (const std::string status = session.StartStatus(); !status.empty()) {
        window.SetStatusText(kStatusLinePane, status, Redraw::Yes);
    }
    window.DoModal();
    return 0;
}

}  // namespace tresmic::ui
