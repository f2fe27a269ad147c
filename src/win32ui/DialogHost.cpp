/*
 * Base class for dialogs built from a template id, either modal through Run or modeless through
 * Open. Procedure finds the object through DWLP_USER, which it sets at WM_INITDIALOG from the
 * creation parameter and clears at WM_NCDESTROY. It routes messages to the virtual OnInit,
 * OnMessage and OnCommand. Alongside are shared helpers: window text as UTF-8, CR LF line ends,
 * DIBs made from pixel buffers, resource bitmaps recoloured, greyed and scaled to a density, a
 * window's dpi, and the file and folder pickers.
 */
#include "win32ui/DialogHost.h"

#include <commctrl.h>
#include <commdlg.h>
#include <shlobj.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "app/DpiScale.h"

#include "platform/win32/Win32Text.h"
#include "vision/Resources.h"

namespace tresmic::win32ui {

using win32::Utf8FromWide;
using win32::WideFromUtf8;

namespace {

// The slider is a common control; its class is registered once per process.
void RegisterCommonControls() {
    static const bool done = [] {
        // The bar classes include the slider.
        INITCOMMONCONTROLSEX controls{sizeof controls, ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
        return InitCommonControlsEx(&controls) != FALSE;
    }();
    (void)done;
}

}  // namespace

DialogHost::~DialogHost() {
    // A modal dialog is ended by EndDialog; only an open modeless window is destroyed here.
    if (hwnd_ != nullptr && !modal_) {
        DestroyWindow(hwnd_);
    }
}

// Returns the value that End passed to EndDialog.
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
    // With show false the dialog can be created hidden.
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
    // Messages sent before WM_INITDIALOG find no object and get default handling.
    auto* self = reinterpret_cast<DialogHost*>(GetWindowLongPtrW(hwnd, DWLP_USER));
    if (message == WM_INITDIALOG) {
        // lparam is the this that Run or Open passed.
        self = reinterpret_cast<DialogHost*>(lparam);
        SetWindowLongPtrW(hwnd, DWLP_USER, lparam);
        self->hwnd_ = hwnd;
        // True lets the system give focus to its default control.
        return self->OnInit() ? TRUE : FALSE;
    }
    if (self == nullptr) {
        return FALSE;
    }
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(hwnd, DWLP_USER, 0);
        // hwnd_ is cleared so the destructor does not destroy the window again.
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
        // The low word is the control id and the high word is the notification code; TRUE marks
        // the command handled.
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
    // One extra for the terminating null. got is the count actually copied.
    std::vector<wchar_t> text(static_cast<size_t>(length) + 1, L'\0');
    const int got = GetWindowTextW(window, text.data(), length + 1);
    return Utf8FromWide(text.data(), got);
}

std::string WithCrLf(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (size_t i = 0; i < text.size(); ++i) {
        // Only LFs without a CR before them get one. Example: "a\nb\r\nc" becomes "a\r\nb\r\nc".
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) {
            out += '\r';
        }
        out += text[i];
    }
    return out;
}

HBITMAP BitmapOfPixels(const PixelBuffer& pixels) {
    if (pixels.empty()) {
        return nullptr;
    }
    const int w = pixels.width();
    const int h = pixels.height();
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h;  // top-down, as the buffer
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap == nullptr) {
        return nullptr;
    }
    auto* out = static_cast<uint8_t*>(bits);
    for (int row = 0; row < h; ++row) {
        const uint8_t* in = pixels.scanline(row);
        for (int col = 0; col < w; ++col) {
            // 32-bit DIB rows need no padding, so each row is w * 4 bytes.
            uint8_t* px = out + (static_cast<size_t>(row) * static_cast<size_t>(w) +
                                 static_cast<size_t>(col)) * 4;
            // Three bytes per pixel are copied in the buffer's order, which BitmapFromResource
            // treats as blue, green, red, and the fourth byte is set to zero.
            px[0] = in[col * 3];
            px[1] = in[col * 3 + 1];
            px[2] = in[col * 3 + 2];
            px[3] = 0;
        }
    }
    // Pending GDI work is flushed after the bits are written directly.
    GdiFlush();
    return bitmap;
}

namespace {

// Each of the picture's `frames` parts at dpi, stacked again.
PixelBuffer ScaledFrames(const PixelBuffer& picture, int dpi, int frames) {
    // A height that the frame count does not divide is scaled as one picture.
    if (frames <= 1 || picture.height() % frames != 0) {
        return ScaleBitmapToDpi(picture, dpi);
    }
    // Example: a 3-frame picture 60 pixels high is cut into three 20-pixel parts, each scaled
    // alone and then stacked in order.
    const int part = picture.height() / frames;
    std::vector<PixelBuffer> scaled;
    int height = 0;
    for (int f = 0; f < frames; ++f) {
        PixelBuffer piece(picture.width(), part);
        for (int y = 0; y < part; ++y) {
            std::copy_n(picture.scanline(f * part + y), picture.stride(), piece.scanline(y));
        }
        scaled.push_back(ScaleBitmapToDpi(piece, dpi));
        height += scaled.back().height();
    }
    // Every part has the source's width, so the first scaled part's width serves for all.
    PixelBuffer out(scaled.front().width(), height);
    int top = 0;
    for (const PixelBuffer& piece : scaled) {
        for (int y = 0; y < piece.height(); ++y, ++top) {
            std::copy_n(piece.scanline(y), piece.stride(), out.scanline(top));
        }
    }
    return out;
}

}  // namespace

HBITMAP BitmapFromResource(int id, std::optional<COLORREF> white_as, bool greyed, int dpi,
                           int frames) {
    PixelBuffer picture = LoadResourceBitmap(id);
    if (picture.empty()) {
        return nullptr;
    }
    // Recoloured before scaling, so that the edges blend with the colour they are shown on.
    for (int y = 0; y < picture.height(); ++y) {
        uint8_t* px = picture.scanline(y);
        for (int x = 0; x < picture.width(); ++x, px += 3) {
            // Only pure white is replaced; near-white edge pixels are greyed or kept.
            const bool white = px[0] == 255 && px[1] == 255 && px[2] == 255;
            if (white && white_as) {
                px[0] = GetBValue(*white_as);
                px[1] = GetGValue(*white_as);
                px[2] = GetRValue(*white_as);
            } else if (greyed) {
                // Light grey from the brightness: the shape stays, the colour goes.
                const int light = (px[0] * 11 + px[1] * 59 + px[2] * 30) / 100;
                px[0] = px[1] = px[2] = static_cast<uint8_t>(128 + light / 3);
            }
        }
    }
    // At the base density no scaling is done.
    if (UsableDpi(dpi) != kBaseDpi) {
        picture = ScaledFrames(picture, dpi, frames);
    }
    return BitmapOfPixels(picture);
}

int WindowDpi(HWND window) {
    using DpiForWindow = UINT(WINAPI*)(HWND);
    // Found at run time: older systems (and older wine) have no such function.
    static const auto dpi_for_window = reinterpret_cast<DpiForWindow>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    int dpi = 0;
    if (dpi_for_window != nullptr && window != nullptr) {
        dpi = static_cast<int>(dpi_for_window(window));
    }
    // Falls back to the screen's density when the function is absent, no window is given, or it
    // returns zero.
    if (dpi <= 0) {
        HDC screen = GetDC(nullptr);
        dpi = GetDeviceCaps(screen, LOGPIXELSX);
        ReleaseDC(nullptr, screen);
    }
    return UsableDpi(dpi);
}

std::optional<std::string> AskForFile(HWND owner, const FileDialogRequest& request) {
    // The initial name is cut to fit, and the last element stays null.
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

std::optional<std::string> AskForFolder(HWND owner, const wchar_t* title) {
    BROWSEINFOW info{};
    info.hwndOwner = owner;
    info.lpszTitle = title;
    info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
    // The picker's new style wants the thread in a single-threaded apartment.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    std::optional<std::string> chosen;
    if (PIDLIST_ABSOLUTE list = SHBrowseForFolderW(&info)) {
        wchar_t path[MAX_PATH] = {};
        // The path buffer holds MAX_PATH characters.
        if (SHGetPathFromIDListW(list, path)) {
            chosen = win32::Utf8FromWide(path);
        }
        // The item list from the picker is freed whether or not a path came from it.
        CoTaskMemFree(list);
    }
    if (SUCCEEDED(com)) {
        CoUninitialize();
    }
    return chosen;
}

}  // namespace tresmic::win32ui
