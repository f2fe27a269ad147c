/*
 * The About dialog shows the icon scaled to the window's DPI, fills the two link texts from the
 * web settings, and gives the warning and trademark texts a small light font. It paints the links
 * blue under a hand cursor, and a click passes the link's address to the opener. OnInit fills web_
 * and the GDI objects that OnCommand and the destructor later use.
 */
#include "win32ui/AboutDialog.h"

#include <shellapi.h>

#include "app/DpiScale.h"
#include "app/ResourceIds.h"
#include "platform/win32/Win32Text.h"
#include "win32ui/Dialogs.h"

namespace tresmic::win32ui {

void OpenInBrowser(const std::string& address) {
    // A failure (no browser) is the user's to see; nothing else depends on it.
    ShellExecuteW(nullptr, L"open", win32::WideFromUtf8(address).c_str(), nullptr, nullptr,
                  SW_SHOWNORMAL);
}

// An empty Opener falls back to OpenInBrowser, so open_ is never empty when a link is clicked.
AboutDialog::AboutDialog(Opener open)
    : DialogHost(IDD_ABOUT), open_(open ? std::move(open) : Opener(&OpenInBrowser)) {}

AboutDialog::~AboutDialog() {
    // The controls only borrow the bitmap and font, so they are deleted here, once the dialog is
    // gone.
    DeleteObject(icon_);
    DeleteObject(small_print_);
}

bool AboutDialog::OnInit() {
    const int dpi = WindowDpi(hwnd());
    icon_ = BitmapFromResource(IDI_APP, GetSysColor(COLOR_BTNFACE), false, dpi);
    SendMessageW(Item(IDI_APP), STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(icon_));
    web_ = LoadWebSettings();
    SetItemText(IDC_ABOUT_WEBSITE, web_.WebsiteURL);
    SetItemText(IDC_ABOUT_CONTACT, web_.ContactURL);
    // 11 pixels high and light: small print that still reads.
    small_print_ = CreateFontW(-ScaleToDpi(11, dpi), 0, 0, 0, FW_LIGHT, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                               OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                               DEFAULT_PITCH | FF_SWISS, L"MS Shell Dlg 2");
    for (int id : {IDC_ABOUT_WARNING, IDC_ABOUT_TRADEMARKS}) {
        SendMessageW(Item(id), WM_SETFONT, reinterpret_cast<WPARAM>(small_print_), FALSE);
    }
    return true;
}

void AboutDialog::OnCommand(int id, int code) {
    switch (id) {
        case IDOK:
        case IDCANCEL:
            End(id);
            break;
        case IDC_ABOUT_WEBSITE:
        case IDC_ABOUT_CONTACT:
            // Only a click notification opens the address, not other notifications from the
            // static.
            if (code == STN_CLICKED) {
                open_(id == IDC_ABOUT_WEBSITE ? web_.WebsiteURL : web_.ContactURL);
            }
            break;
        default:
            break;
    }
}

bool AboutDialog::OnMessage(UINT message, WPARAM wparam, LPARAM lparam, INT_PTR& reply) {
    if (message == WM_CTLCOLORSTATIC) {
        const int id = GetDlgCtrlID(reinterpret_cast<HWND>(lparam));
        if (id == IDC_ABOUT_WEBSITE || id == IDC_ABOUT_CONTACT) {
            HDC dc = reinterpret_cast<HDC>(wparam);
            SetTextColor(dc, RGB(0, 0, 255));
            SetBkMode(dc, TRANSPARENT);
            // The face brush with a transparent text background keeps the blue links on the
            // dialog's own colour.
            reply = reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_BTNFACE));
            return true;
        }
    }
    if (message == WM_SETCURSOR) {
        // For WM_SETCURSOR, wparam is the window under the cursor, and TRUE stops the default
        // cursor being set.
        const int id = GetDlgCtrlID(reinterpret_cast<HWND>(wparam));
        if (id == IDC_ABOUT_WEBSITE || id == IDC_ABOUT_CONTACT) {
            SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(32649)));  // the hand
            reply = TRUE;
            return true;
        }
    }
    return false;
}

bool RunAboutDialog(HWND owner) {
    AboutDialog dialog;
    // True only when the dialog ends with OK.
    return dialog.Run(owner) == IDOK;
}

}  // namespace tresmic::win32ui
