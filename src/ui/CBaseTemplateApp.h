#pragma once
// The application object: runs the main window modally and ends the program when it closes.

namespace tresmic::ui {

class CBaseTemplateApp {
  public:
    // Starts Qt, opens the desktop backend, runs the main window until it closes; the exit code.
    int Run(int argc, char** argv);
};

}  // namespace tresmic::ui
