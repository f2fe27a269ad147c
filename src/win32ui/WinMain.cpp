// tresmic.exe: the desktop program on Windows.
#include <windows.h>

#include "win32ui/ProgramMain.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    return tresmic::win32ui::RunProgram(tresmic::win32ui::ProgramArguments());
}
