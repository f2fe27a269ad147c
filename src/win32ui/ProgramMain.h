#pragma once
// The desktop program's run: the start decision from the command line, the session, the main
// window until it closes.
#include <functional>
#include <string>
#include <vector>

#include "win32ui/MainWindow.h"

namespace tresmic::win32ui {

// The command line as UTF-8 words, without the program's name.
std::vector<std::string> ProgramArguments();

// Runs the program with arguments; prepare, when given, sees the main window before it runs.
// The process's exit code.
int RunProgram(const std::vector<std::string>& arguments,
               const std::function<void(MainWindow&)>& prepare = {});

}  // namespace tresmic::win32ui
