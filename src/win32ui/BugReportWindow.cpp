#include "win32ui/BugReportWindow.h"

#include <commdlg.h>

#include <cstring>

#include "app/BugReportText.h"
#include "app/PlayController.h"
#include "app/ResourceIds.h"
#include "platform/win32/Win32Text.h"
#include "settings/Config.h"
#include "settings/Settings.h"
#include "win32ui/Dialogs.h"

namespace tresmic::win32ui {

using win32::WideFromUtf8;

namespace {

// The template names this class: a dialog window class of the program's own.
void RegisterReportClass() {
    static const bool done = [] {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = DefDlgProcW;
        wc.cbWndExtra = DLGWINDOWEXTRA;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // the arrow
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        const std::wstring name = WideFromUtf8(kBugReportClass);
        wc.lpszClassName = name.c_str();
        return RegisterClassExW(&wc) != 0;
    }();
    (void)done;
}

bool WriteWholeFile(const std::string& path, const std::string& bytes) {
    HANDLE file = CreateFileW(WideFromUtf8(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    DWORD written = 0;
    const bool wrote = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written,
                                 nullptr) != FALSE &&
                       written == bytes.size();
    const bool closed = CloseHandle(file) != FALSE;
    return wrote && closed;
}

// TODO: give way to the shared facts gatherer in app/BugReportText once it is there.
BugReportFacts GatherFacts(const std::string& origin, WindowHandle game_window,
                           const Desktop& desktop) {
    BugReportFacts facts;
    facts.version = TRESMIC_VERSION;
    facts.origin = origin;
    facts.game_window = game_window != kNoWindow && desktop.IsWindow(game_window);
    if (facts.game_window) {
        facts.game_class = desktop.ClassName(game_window);
        facts.game_title = desktop.Title(game_window);
    }
    facts.settings_path = SettingsFilePath();
    facts.settings = Settings;
    return facts;
}

}  // namespace

BugReportWindow::BugReportWindow(std::string report, SaveChooser choose)
    : DialogHost(IDD_BUG_REPORT), report_(std::move(report)), choose_(std::move(choose)) {
    RegisterReportClass();
    if (!choose_) {
        choose_ = [this] {
            FileDialogRequest request;
            request.title = L"Save bug report";
            request.filter = L"Text files (*.txt)\0*.txt\0";
            request.default_extension = L"txt";
            request.initial_name = L"tresmic-bug-report.txt";
            request.flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY;
            request.save = true;
            return AskForFile(hwnd(), request);
        };
    }
}

bool BugReportWindow::OnInit() {
    SetItemText(IDC_BR_TEXT, WithCrLf(report_));
    // Ready for typing, the caret at the start; the system would select the whole report.
    SetFocus(Item(IDC_BR_TEXT));
    SendMessageW(Item(IDC_BR_TEXT), EM_SETSEL, 0, 0);
    return false;
}

void BugReportWindow::OnCommand(int id, int /*code*/) {
    switch (id) {
        case IDC_BR_SAVE:
            Save();
            break;
        case IDC_BR_COPY:
            Copy();
            break;
        case IDOK:
        case IDCANCEL:
            End(IDCANCEL);
            break;
        default:
            break;
    }
}

std::string BugReportWindow::reportText() const {
    return ItemText(IDC_BR_TEXT);
}

void BugReportWindow::Tell(const std::string& text) {
    result_ = text;
    SetItemText(IDC_BR_RESULT, text);
}

bool BugReportWindow::Save() {
    const std::optional<std::string> path = choose_();
    if (!path) {
        return false;
    }
    if (!WriteWholeFile(*path, reportText())) {
        Tell("Could not save the report to " + *path);
        return false;
    }
    Tell("Saved to " + *path);
    return true;
}

bool BugReportWindow::Copy() {
    const std::wstring text = WideFromUtf8(reportText());
    const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    bool copied = false;
    if (OpenClipboard(hwnd())) {
        HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
        void* place = memory != nullptr ? GlobalLock(memory) : nullptr;
        if (place != nullptr) {
            std::memcpy(place, text.c_str(), bytes);
            GlobalUnlock(memory);
            copied = EmptyClipboard() && SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
        }
        if (!copied && memory != nullptr) {
            GlobalFree(memory);  // the clipboard did not take it
        }
        CloseClipboard();
    }
    Tell(copied ? "Copied to the clipboard" : "Could not copy to the clipboard");
    return copied;
}

void ShowBugReportWindow(HWND owner, const std::string& origin, WindowHandle game_window,
                         const Desktop& desktop) {
    BugReportWindow window(ComposeBugReport(GatherFacts(origin, game_window, desktop)));
    window.Run(owner);
}

}  // namespace tresmic::win32ui
