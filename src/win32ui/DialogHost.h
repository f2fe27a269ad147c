#pragma once
// What the program's Win32 dialogs share: a dialog procedure that forwards to an object, modal
// and modeless opening, UTF-8 control texts, and bitmaps from the program's embedded pictures.
#include <windows.h>

#include <optional>
#include <string>

#include "base/PixelBuffer.h"

namespace tresmic::win32ui {

// One dialog template shown by an object. Modal through Run, modeless through Open (the tests
// drive an open dialog with messages).
class DialogHost {
  public:
    explicit DialogHost(int template_id) : template_id_(template_id) {}
    virtual ~DialogHost();
    DialogHost(const DialogHost&) = delete;
    DialogHost& operator=(const DialogHost&) = delete;

    // Shows the dialog until it ends; its result (IDOK, IDCANCEL), -1 when it could not open.
    INT_PTR Run(HWND owner);
    // Creates the dialog, shown or not, and returns at once; nullptr when it could not open.
    HWND Open(HWND owner, bool show = true);
    HWND hwnd() const { return hwnd_; }
    // The result the dialog ended with; 0 while it is open.
    INT_PTR result() const { return result_; }

  protected:
    // WM_INITDIALOG; true to let the system set the focus.
    virtual bool OnInit() = 0;
    // WM_COMMAND from a control or a button.
    virtual void OnCommand(int id, int code) = 0;
    // Any other message; true when handled (the dialog procedure then returns reply).
    virtual bool OnMessage(UINT message, WPARAM wparam, LPARAM lparam, INT_PTR& reply);
    // Closes the dialog with a result, modal or modeless.
    void End(INT_PTR result);

    HWND Item(int id) const { return GetDlgItem(hwnd_, id); }
    std::string ItemText(int id) const;
    void SetItemText(int id, const std::string& text) const;

  private:
    static INT_PTR CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);

    int template_id_;
    HWND hwnd_ = nullptr;
    bool modal_ = false;
    INT_PTR result_ = 0;
};

// A window's text as UTF-8.
std::string WindowTextUtf8(HWND window);
// Line ends as the edit control needs them: every lone "\n" becomes "\r\n".
std::string WithCrLf(const std::string& text);

// A device-independent bitmap of an embedded picture (white replaced by `white_as`, when given;
// `greyed` for the look of a disabled button); nullptr when the picture is missing. The caller
// deletes it. The pictures are drawn for 96 dpi: at another dpi the picture is scaled to it
// (ScaleBitmapToDpi), each of its `frames` equal parts stacked top to bottom on its own.
HBITMAP BitmapFromResource(int id, std::optional<COLORREF> white_as = std::nullopt,
                           bool greyed = false, int dpi = 96, int frames = 1);

// A 32-bit top-down DIB section of the pixels; null for none or when it cannot be made.
HBITMAP BitmapOfPixels(const PixelBuffer& pixels);

// The screen's density where the window is: GetDpiForWindow where the system has it (Windows
// 10 1607 on), else the screen's LOGPIXELSX; never below 96.
int WindowDpi(HWND window);

// The standard open- or save-file dialog; the chosen full path as UTF-8, none when cancelled.
struct FileDialogRequest {
    const wchar_t* title = nullptr;
    const wchar_t* filter = nullptr;  // pairs of "name\0pattern\0", ended by one more "\0"
    const wchar_t* default_extension = nullptr;
    const wchar_t* initial_name = nullptr;
    DWORD flags = 0;
    bool save = false;
};
std::optional<std::string> AskForFile(HWND owner, const FileDialogRequest& request);

// The shell's folder picker under title; the chosen folder as UTF-8, none when the user cancels.
std::optional<std::string> AskForFolder(HWND owner, const wchar_t* title);

}  // namespace tresmic::win32ui
