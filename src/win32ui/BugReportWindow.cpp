/*
 * Runs the modal bug-report dialog. The composed report sits in an editable box, and its buttons
 * save it to a file, copy it to the clipboard, or save the reader's snapshot into a folder. Each
 * of those actions reports its outcome through Tell, which both keeps the text and shows it in the
 * result item. The file and folder choosers can be injected; empty ones are replaced by the
 * system's file and folder dialogs, owned by this dialog. The dialog's window class is registered
 * once, before the template needs it.
 */
#include "win32ui/BugReportWindow.h"

#include <commdlg.h>

#include <cstring>

#include "app/BugReportText.h"
#include "app/PlayController.h"
#include "app/ResourceIds.h"
#include "codec/PngCodec.h"
#include "platform/win32/Win32Text.h"
#include "win32ui/Dialogs.h"

namespace tresmic::win32ui {

using win32::WideFromUtf8;

namespace {

// The template names this class: a dialog window class of the program's own.
void RegisterReportClass() {
    // The lambda runs once per process. Its result is not checked.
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

}  // namespace

BugReportWindow::BugReportWindow(std::string report, SaveChooser choose, SeenSource seen,
                                 SaveChooser choose_folder)
    : DialogHost(IDD_BUG_REPORT),
      report_(std::move(report)),
      choose_(std::move(choose)),
      seen_(std::move(seen)),
      chooseFolder_(std::move(choose_folder)) {
    RegisterReportClass();
    if (!chooseFolder_) {
        // The default choosers capture this and ask for hwnd(), so they make sense only while the
        // dialog is open, as in its command handlers.
        chooseFolder_ = [this] {
            return AskForFolder(hwnd(), L"Save what Tresmic sees into this folder:");
        };
    }
    if (!choose_) {
        choose_ = [this] {
            FileDialogRequest request;
            request.title = L"Save bug report";
            // The literal's own terminating null closes the double-null-terminated filter list.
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
    // The edit box breaks lines only at CR LF, so bare LFs are widened first.
    SetItemText(IDC_BR_TEXT, WithCrLf(report_));
    // Ready for typing, the caret at the start; the system would select the whole report.
    SetFocus(Item(IDC_BR_TEXT));
    SendMessageW(Item(IDC_BR_TEXT), EM_SETSEL, 0, 0);
    // False, because focus was set here; true would let the system move it to its own first
    // control.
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
        case IDC_BR_SAVE_SEEN:
            SaveSeen();
            break;
        case IDOK:
        case IDCANCEL:
            // OK and Cancel both close the dialog with IDCANCEL.
            End(IDCANCEL);
            break;
        default:
            break;
    }
}

// Includes any edits the user made in the box.
std::string BugReportWindow::reportText() const {
    return ItemText(IDC_BR_TEXT);
}

void BugReportWindow::Tell(const std::string& text) {
    result_ = text;
    SetItemText(IDC_BR_RESULT, text);
}

bool BugReportWindow::Save() {
    const std::optional<std::string> path = choose_();
    // A cancelled choice leaves the last result text as it was.
    if (!path) {
        return false;
    }
    const BugReportResult saved = SaveBugReport(*path, reportText());
    Tell(saved.text);
    return saved.done;
}

bool BugReportWindow::SaveSeen() {
    const std::optional<std::string> folder = chooseFolder_();
    if (!folder) {
        return false;
    }
    const SeenSaveResult saved = SaveWhatTresmicSees(*folder, seen_, EncodePng);
    Tell(saved.text);
    return saved.done;
}

bool BugReportWindow::Copy() {
    const std::wstring text = WideFromUtf8(reportText());
    // The size includes the terminating null.
    const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    bool copied = false;
    if (OpenClipboard(hwnd())) {
        HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
        void* place = memory != nullptr ? GlobalLock(memory) : nullptr;
        if (place != nullptr) {
            std::memcpy(place, text.c_str(), bytes);
            GlobalUnlock(memory);
            // On success the clipboard owns the memory.
            copied = EmptyClipboard() && SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
        }
        // The memory is freed only when it was not handed over.
        if (!copied && memory != nullptr) {
            GlobalFree(memory);  // the clipboard did not take it
        }
        CloseClipboard();
    }
    Tell(copied ? CopiedBugReport().text : "Could not copy to the clipboard");
    return copied;
}

void ShowBugReportWindow(HWND owner, const std::string& origin, WindowHandle game_window,
                         const Desktop& desktop, const SeenSource& seen) {
    // Empty choosers select the default file and folder dialogs.
    BugReportWindow window(ComposeBugReport(GatherBugReportFacts(origin, game_window, desktop)),
                           {}, seen);
    window.Run(owner);
}

}  // namespace tresmic::win32ui
