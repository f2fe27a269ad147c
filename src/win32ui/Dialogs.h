#pragma once
// The dialogs that tresmic.exe's main window opens. Each runs until the user closes it.
#include <windows.h>

#include <string>

#include "app/SeenByReader.h"
#include "base/WindowHandle.h"
#include "platform/Desktop.h"

namespace tresmic::win32ui {

// "Program options" (dialog 130); true when it closed with OK, after which the main window
// reloads the settings. A failed write has told the user already.
bool RunOptionsDialog(HWND owner);
// "Edit dictionary" (dialog 173); every change is saved when made.
bool RunDictionaryEditor(HWND owner);
// "About Tresmic" (dialog 100).
bool RunAboutDialog(HWND owner);
// "Send Bug Report": the composed report for the game window (kNoWindow: none known), to edit,
// save or copy; nothing is sent. origin says where it was asked for ("hlpmenu").
// seen is what its "Save what Tresmic sees" saves into a folder the user picks.
void ShowBugReportWindow(HWND owner, const std::string& origin, WindowHandle game_window,
                         const Desktop& desktop, const SeenSource& seen);
// The program's instructions, read-only.
void ShowInstructions(HWND owner);

}  // namespace tresmic::win32ui
