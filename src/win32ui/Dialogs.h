#pragma once
// The program's dialogs: options, dictionary editor, About, the bug report and the instructions.
#include <windows.h>

#include <string>

#include "base/WindowHandle.h"
#include "platform/Desktop.h"

namespace tresmic::win32ui {

bool RunOptionsDialog(HWND owner);     // dialog 130; true when OK saved the settings
bool RunDictionaryEditor(HWND owner);  // dialog 173
bool RunAboutDialog(HWND owner);       // dialog 100
void ShowBugReportWindow(HWND owner, const std::string& origin, WindowHandle game_window,
                         const Desktop& desktop);
void ShowInstructions(HWND owner);

}  // namespace tresmic::win32ui
