#pragma once
// Runs the main window with a settings file of the test's own and steps run from a thread
// timer inside its loop, once the window shows.
#include <windows.h>

#include <atomic>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "../common/ScratchDir.h"
#include "platform/SystemClock.h"
#include "platform/fake/FakeDesktop.h"
#include "platform/fake/FakeInput.h"
#include "settings/Config.h"
#include "settings/Settings.h"
#include "win32ui/MainWindow.h"

namespace tresmic::win32ui {

// Never downloads anything: the ticker stays off.
class NoTicker final : public TickerDownloader {
  public:
    std::string DownloadToTempFile(const std::string&, const std::atomic<bool>&) override {
        return {};
    }
};

inline std::function<void()>& PendingSteps() {
    static std::function<void()> steps;
    return steps;
}

inline const MainWindow*& RunningWindow() {
    static const MainWindow* window = nullptr;
    return window;
}

inline void CALLBACK RunPendingSteps(HWND, UINT, UINT_PTR timer, DWORD) {
    if (RunningWindow() == nullptr || RunningWindow()->hwnd() == nullptr || !PendingSteps() ||
        IsWindowVisible(RunningWindow()->hwnd()) == FALSE) {
        return;
    }
    KillTimer(nullptr, timer);
    auto steps = std::move(PendingSteps());
    PendingSteps() = nullptr;
    steps();
}

// Writes ini as the settings, runs the window and calls steps with its handle once it is up;
// steps must close it. False when the window could not be made.
inline bool RunMainWindow(const std::string& ini, std::function<void(HWND)> steps) {
    testing::ScratchDir dir;
    const std::string path = (dir.path() / "Korvane.ini").string();
    std::ofstream(path, std::ios::binary) << ini;
    SetSettingsFilePath(path);
    LoadSettings();
    FakeDesktop desktop(1280, 1024);
    FakeInput input;
    SystemClock clock;
    MainWindow window({desktop, input, clock});
    window.SetTickerDownloader(std::make_shared<NoTicker>());
    PendingSteps() = [&window, steps = std::move(steps)] { steps(window.hwnd()); };
    RunningWindow() = &window;
    if (SetTimer(nullptr, 0, 50, &RunPendingSteps) == 0) {
        RunningWindow() = nullptr;
        return false;
    }
    const bool ran = window.Run();
    RunningWindow() = nullptr;
    PendingSteps() = nullptr;
    SetSettingsFilePath("");
    return ran;
}

}  // namespace tresmic::win32ui
