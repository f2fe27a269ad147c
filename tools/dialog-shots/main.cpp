// Shows each of tresmic.exe's dialogs with sample content and writes a picture of it, read from
// the screen as the user sees it: dialog-shots.exe OUT_DIR. Run on a wine desktop by
// tools/dialog-shots/take-dialog-shots.
#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "app/BugReportText.h"
#include "app/ResourceIds.h"
#include "codec/PngCodec.h"
#include "engine/Dictionary.h"
#include "platform/win32/Win32Capture.h"
#include "platform/win32/Win32Text.h"
#include "settings/Config.h"
#include "settings/Settings.h"
#include "win32ui/AboutDialog.h"
#include "platform/Utf8Path.h"
#include "win32ui/BugReportWindow.h"
#include "win32ui/DictionaryEditorDialog.h"
#include "win32ui/Instructions.h"
#include "win32ui/OptionsDialog.h"

namespace tresmic::win32ui {
namespace {

// Handles messages for a while, so that the dialog is drawn.
void Settle(int ms) {
    // Taking the difference as a signed value keeps the deadline test right even if GetTickCount
    // wraps around. Each pass handles every queued message, then sleeps 10 ms.
    const DWORD until = GetTickCount() + static_cast<DWORD>(ms);
    MSG msg;
    while (static_cast<LONG>(until - GetTickCount()) > 0) {
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        Sleep(10);
    }
}

// Opens the dialog with no owner, moves it to (16, 16) at its own size, applies prepare, and lets
// it draw for 800 ms. It then captures its screen rectangle to a PNG and closes it.
bool Shoot(DialogHost& dialog, const std::string& path,
           const std::function<void(HWND)>& prepare = {}) {
    HWND window = dialog.Open(nullptr);
    if (window == nullptr) {
        std::fprintf(stderr, "dialog-shots: %s: the dialog did not open\n", path.c_str());
        return false;
    }
    SetWindowPos(window, HWND_TOP, 16, 16, 0, 0, SWP_NOSIZE);
    if (prepare) {
        prepare(window);
    }
    Settle(800);
    RECT r;
    GetWindowRect(window, &r);
    win32::Win32Capture capture;
    const PixelBuffer picture =
        capture.CaptureScreen(Rect{r.left, r.top, r.right - 1, r.bottom - 1});
    std::string error;
    if (!WritePngFile(path, picture, &error)) {
        std::fprintf(stderr, "dialog-shots: %s: %s\n", path.c_str(), error.c_str());
        return false;
    }
    std::printf("wrote %s (%dx%d)\n", path.c_str(), picture.width(), picture.height());
    // After the window is destroyed, a further 200 ms lets its closing messages run before the
    // next dialog opens.
    DestroyWindow(window);
    Settle(200);
    return true;
}

int Run(const std::string& out) {
    char temp[MAX_PATH];
    // GetTempPathA returns the folder with a trailing backslash, so file names are appended
    // directly.
    GetTempPathA(MAX_PATH, temp);
    const std::string ini = std::string(temp) + "dialog-shots.ini";
    const std::string words = std::string(temp) + "words.dat";
    // The sound on, as most users have it: the sound file and its buttons show enabled; and a
    // templates folder named.
    std::ofstream(ini, std::ios::binary)
        << "[SOUND]\r\nPlaySoundOnStart2:=1\r\n[GENERAL]\r\nTemplatesDir:=" << temp
        << "templates\r\n";
    std::ofstream(words, std::ios::binary) << "cat\r\ncatnip\r\ncats\r\ncattle\r\ndog\r\n";
    SetSettingsFilePath(ini);
    LoadSettings();
    // Setting the dictionary after LoadSettings makes it win over whatever the settings file held.
    // LoadDictionary then reads the five sample words.
    Settings.Dictionary = words;
    DictionaryBuffer.loaded = LoadDictionary();

    // Using &= means every dialog is shot even after one fails, and any failure gives exit status
    // 1.
    bool ok = true;
    {
        // Each dialog lives in its own block, so it is gone before the next one is built.
        OptionsDialog options;
        ok &= Shoot(options, out + "\\options.png");
    }
    {
        DictionaryEditorDialog editor({}, [] { return false; });
        // This types "cat" into the word box and selects the second line of the results list
        // before the shot.
        ok &= Shoot(editor, out + "\\dictionary-editor.png", [](HWND d) {
            SetFocus(GetDlgItem(d, IDC_ED_WORD));
            SetDlgItemTextW(d, IDC_ED_WORD, L"cat");
            SendDlgItemMessageW(d, IDC_ED_RESULTS, LB_SETCURSEL, 1, 0);
        });
    }
    {
        AboutDialog about([](const std::string&) {});
        ok &= Shoot(about, out + "\\about.png");
    }
    {
        BugReportFacts facts;
        facts.version = "1.3.0";
        facts.origin = "hlpmenu";
        facts.settings_path = ini;
        facts.settings = Settings;
        // What the reader saw, saved into a folder of the temporary folder: the window shows what
        // it said after the click.
        const std::string seen_dir = std::string(temp) + "tresmic-seen-shot";
        // The folder is emptied and remade on each run, so the saved view starts from nothing.
        std::filesystem::remove_all(PathOfUtf8(seen_dir));
        std::filesystem::create_directories(PathOfUtf8(seen_dir));
        // A 64x48 picture of one colour stands as what the reader saw.
        PixelBuffer picture(64, 48);
        picture.fill(0x804020);
        BugReportWindow report(
            ComposeBugReport(facts), [] { return std::nullopt; },
            SeenSource{[picture] { return picture; },
                       [] { return std::string("Game window: none found\n"); }},
            [seen_dir] { return std::optional<std::string>(seen_dir); });
        // The WM_COMMAND carries BN_CLICKED and the button's handle, as a real click would, so the
        // shot shows the window after the save.
        ok &= Shoot(report, out + "\\bug-report.png", [](HWND d) {
            SendMessageW(d, WM_COMMAND, MAKEWPARAM(IDC_BR_SAVE_SEEN, BN_CLICKED),
                         reinterpret_cast<LPARAM>(GetDlgItem(d, IDC_BR_SAVE_SEEN)));
        });
    }
    {
        InstructionsWindow instructions;
        ok &= Shoot(instructions, out + "\\instructions.png");
    }
    return ok ? 0 : 1;
}

}  // namespace
}  // namespace tresmic::win32ui

int main(int argc, char** argv) {
    // Takes exactly one argument, the output folder. Otherwise it prints usage and exits with 2.
    if (argc != 2) {
        std::fprintf(stderr, "usage: dialog-shots.exe OUT_DIR\n");
        return 2;
    }
    return tresmic::win32ui::Run(argv[1]);
}
