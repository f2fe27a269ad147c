#pragma once
// The application object: runs the main window modally and ends the program when it closes.
#include <string>

namespace tresmic::ui {

struct ProgramOptions {
    std::string settingsFile;  // empty: the usual Korvane.ini
    std::string statsFile;     // empty: none
};

// Reads the command line; false (with a message in error) for an unknown or incomplete option.
// help is set for --help.
bool ParseProgramOptions(int argc, char** argv, ProgramOptions& options, bool& help,
                         std::string& error);

class CBaseTemplateApp {
  public:
    // Starts Qt, opens the desktop backend, runs the main window until it closes; the exit code.
    int Run(int argc, char** argv);
};

}  // namespace tresmic::ui
