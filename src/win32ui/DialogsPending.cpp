// Stand-ins for the dialogs until they are built: each says so and changes nothing.
#include "win32ui/Dialogs.h"

namespace tresmic::win32ui {

namespace {

void NotYet(HWND owner) {
    MessageBoxW(owner, L"Not available yet", L"Tresmic", MB_OK | MB_ICONINFORMATION);
}

}  // namespace

bool RunOptionsDialog(HWND owner) {
    NotYet(owner);
    return false;
}

bool RunDictionaryEditor(HWND owner) {
    NotYet(owner);
    return false;
}

bool RunAboutDialog(HWND owner) {
    NotYet(owner);
    return false;
}

void ShowBugReportWindow(HWND owner, const std::string&, WindowHandle, const Desktop&) {
    NotYet(owner);
}

void ShowInstructions(HWND owner) {
    NotYet(owner);
}

}  // namespace tresmic::win32ui
