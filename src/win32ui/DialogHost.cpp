#include "win32ui/DialogHost.h"

#include <commctrl.h>
#include <commdlg.h>

#include <vector>

#include "platform/win32/Win32Text.h"
#include "vision/Resources.h"

namespace tresmic::win32ui {

using win32::Utf8FromWide;
using win32::WideFromUtf8;

namespace {

// The slider is a common control; its class is registered once per process.
void RegisterCommonControls() {
    static const bool done = [] {
        INITCOMMONCONTROLSEX controls{sizeof controls, ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
        return InitCommonControlsEx(&controls) != FALSE;
    }();
    (void)done;
}

}  // namespace

DialogHost::~DialogHost() {
    if (hwnd_ != nullptr && !modal_) {
        DestroyWindow(hwnd_);
    }
}

INT_PTR DialogHost::Run(HWND owner) {
    RegisterCommonControls();
    modal_ = true;
    result_ = 0;
    return DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(template_id_), owner,
                           &DialogHost::Procedure, reinterpret_cast<LPARAM>(this));
}

HWND DialogHost::Open(HWND owner, bool show) {
    RegisterCommonControls();
    modal_ = false;
    result_ = 0;
    HWND window = CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(template_id_),
                                     owner, &DialogHost::Procedure, reinterpret_cast<LPARAM>(this));
    if (window != nullptr && show) {
        ShowWindow(window, SW_SHOW);
    }
    return window;
}

void DialogHost::End(INT_PTR result) {
    result_ = result;
    if (modal_) {
        EndDialog(hwnd_, result);
    } else {
        DestroyWindow(hwnd_);
    }
}

bool DialogHost::OnMessage(UINT /*message*/, WPARAM /*wparam*/, LPARAM /*lparam*/,
                           INT_PTR& /*reply*/) {
    return false;
}

INT_PTR CALLBACK DialogHost::Procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    auto* self = reinterpret_cast<DialogHost*>(GetWindowLongPtrW(hwnd, DWLP_USER));
    if (message == WM_INITDIALOG) {
        self = reinterpret_cast<DialogHost*>(lparam);
        SetWindowLongPtrW(hwnd, DWLP_USER, lparam);
        self->hwnd_ = hwnd;
        return self->OnInit() ? TRUE : FALSE;
    }
    if (self == nullptr) {
        return FALSE;
    }
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(hwnd, DWLP_USER, 0);
        self->hwnd_ = nullptr;
        return FALSE;
    }
    INT_PTR reply = 0;
    if (self->OnMessage(message, wparam, lparam, reply)) {
        // These few answer with the value itself; the rest through DWLP_MSGRESULT.
        const bool direct = (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) ||
                            message == WM_COMPAREITEM || message == WM_VKEYTOITEM ||
                            message == WM_CHARTOITEM || message == WM_QUERYDRAGICON;
        if (direct) {
            return reply;
        }
        SetWindowLongPtrW(hwnd, DWLP_MSGRESULT, reply);
        return TRUE;
    }
    if (message == WM_COMMAND) {
        self->OnCommand(LOWORD(wparam), HIWORD(wparam));
        return TRUE;
    }
    return FALSE;
}

std::string DialogHost::ItemText(int id) const {
    return WindowTextUtf8(Item(id));
}

void DialogHost::SetItemText(int id, const std::string& text) const {
    SetDlgItemTextW(hwnd_, id, WideFromUtf8(text).c_str());
}

std::string WindowTextUtf8(HWND window) {
    const int length = GetWindowTextLengthW(window);
    std::vector<wchar_t> text(static_cast<size_t>(length) + 1, L'\0');
    const int got = GetWindowTextW(window, text.data(), length + 1);
    return Utf8FromWide(text.data(), got);
}

std::string WithCrLf(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) {
            out += '\r';
        }
        out += text[i];
    }
    return out;
}

HBITMAP BitmapFromResource(int id, std::optional<COLORREF> white_as, bool greyed) {
    const PixelBuffer picture = LoadResourceBitmap(id);
    if (picture.empty()) {
        return nullptr;
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = picture.width();
    info.bmiHeader.biHeight = -picture.height();  // top-down, as the buffer
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap == nullptr) {
        return nullptr;
    }
    auto* out = static_cast<uint8_t*>(bits);
    for (int y = 0; y < picture.height(); ++y) {
        const uint8_t* in = picture.scanline(y);
        for (int x = 0; x < picture.width(); ++x, in += 3, out += 4) {
            const bool white = in[0] == 255 && in[1] == 255 && in[2] == 255;
            if (white && white_as) {
                out[0] = GetBValue(*white_as);
                out[1] = GetGValue(*white_as);
                out[2] = GetRValue(*white_as);
            } else if (greyed) {
                // Light grey from the brightness: the shape stays, the colour goes.
                const int light = (in[0] * 11 + in[1] * 59 + in[2] * 30) / 100;
                const auto grey = static_cast<uint8_t>(128 + light / 3);
                out[0] = out[1] = out[2] = grey;
            } else {
                out[0] = in[0];
                out[1] = in[1];
                out[2] = in[2];
            }
            out[3] = 0;
        }
    }
    return bitmap;
}

std::optional<std::string> AskForFile(HWND owner, const FileDialogRequest& request) {
    std::vector<wchar_t> name(32768, L'\0');
    if (request.initial_name != nullptr) {
        wcsncpy(name.data(), request.initial_name, name.size() - 1);
    }
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = request.filter;
    ofn.lpstrFile = name.data();
    ofn.nMaxFile = static_cast<DWORD>(name.size());
    ofn.lpstrTitle = request.title;
    ofn.lpstrDefExt = request.default_extension;
    // The program's files are found from its own folder, not the working one; keep that as is.
    ofn.Flags = request.flags | OFN_NOCHANGEDIR;
    const BOOL chosen = request.save ? GetSaveFileNameW(&ofn) : GetOpenFileNameW(&ofn);
    if (!chosen) {
        return std::nullopt;
    }
    return Utf8FromWide(name.data());
}

}  // namespace tresmic::win32ui
