/*
 * Runs "Edit dictionary" as a modal dialog whose controls act as the view of a
 * DictionaryEditorModel. The dialog passes clicks and typing to the model, and the model calls
 * back through the view methods to read the word, fill or extend the result list, show the file
 * name and status, pick a file and pump messages while it waits. Three owner-drawn picture buttons
 * each draw one frame of a three-frame strip, scaled to the window's dpi in OnInit. A thread
 * message hook sends mouse moves to HoverLook, which picks the hover frame. The status line is
 * painted by the dialog's WM_PAINT over the status control's rectangle. The hook and g_hovering
 * are set in OnInit and cleared on WM_DESTROY and in the destructor.
 */
#include "win32ui/DictionaryEditorDialog.h"

#include <commdlg.h>

#include "app/DpiScale.h"
#include "app/ResourceIds.h"
#include "engine/Engine.h"
#include "platform/win32/Win32Text.h"
#include "win32ui/Dialogs.h"

namespace tresmic::win32ui {

using win32::WideFromUtf8;

namespace {

// The editor whose dialog sees the thread's mouse moves; one is open at a time.
DictionaryEditorDialog* g_hovering = nullptr;

// Mouse moves go to the control under the pointer, not to the dialog: the hover look watches
// them all before they are dispatched.
LRESULT CALLBACK SeeMouseMoves(int code, WPARAM wparam, LPARAM lparam) {
    // WH_GETMESSAGE also sees messages that are only peeked (PM_NOREMOVE). Taking PM_REMOVE alone
    // counts each move once, when it actually leaves the queue.
    if (code == HC_ACTION && wparam == PM_REMOVE && g_hovering != nullptr) {
        const MSG& msg = *reinterpret_cast<const MSG*>(lparam);
        HWND dialog = g_hovering->hwnd();
        // Moves over the dialog or any of its controls count. Moves over other windows of the
        // thread, such as the main window, are passed on untouched.
        if (msg.message == WM_MOUSEMOVE && dialog != nullptr &&
            (msg.hwnd == dialog || IsChild(dialog, msg.hwnd))) {
            // Where this move happened, not where the pointer is by now.
            POINT where{static_cast<short>(LOWORD(msg.lParam)),
                        static_cast<short>(HIWORD(msg.lParam))};
            // lParam is in the client coordinates of msg.hwnd. HoverLook compares against
            // GetWindowRect screen rectangles, so the point is converted. For example, (5, 3) in a
            // button whose client origin is at screen (400, 200) becomes (405, 203).
            ClientToScreen(msg.hwnd, &where);
            g_hovering->HoverLook(where, msg.wParam);
        }
    }
    // The hook never swallows a message: each one still goes on to be dispatched as usual.
    return CallNextHookEx(nullptr, code, wparam, lparam);
}

// Reads one list-box entry. An index the list lacks (LB_ERR) gives an empty string.
std::wstring ListItemText(HWND list, int index) {
    const LRESULT length = SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length == LB_ERR) {
        return {};
    }
    // One extra character for the terminating null that LB_GETTEXT writes; the resize below drops
    // it again.
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&text[0]));
    text.resize(static_cast<size_t>(length));
    return text;
}

}  // namespace

// With no busy probe given, the model asks the engine's global EngineBusy flag. Each picture
// starts with its button id, its strip resource and its frame size at 96 dpi. The bitmap stays
// null until OnInit.
DictionaryEditorDialog::DictionaryEditorDialog(FileChooser choose,
                                               DictionaryEditorModel::BusyProbe busy)
    : DialogHost(IDD_DICTIONARY_EDITOR),
      choose_(std::move(choose)),
      model_(
          *this,
          busy ? std::move(busy) : [] { return EngineBusy.load(std::memory_order_acquire); }),
      pictures_{{{IDC_ED_CHANGE_FILE, IDB_ED_CHANGE_STRIP, {59, 13}, nullptr},
                 {IDC_ED_ADD, IDB_ED_ADD_STRIP, {23, 21}, nullptr},
                 {IDC_ED_REMOVE, IDB_ED_REMOVE_STRIP, {23, 21}, nullptr}}} {}

// hook_ is still set here only if the window never reached WM_DESTROY. g_hovering is cleared only
// while it still points at this editor, so it never dangles.
DictionaryEditorDialog::~DictionaryEditorDialog() {
    if (hook_ != nullptr) {
        UnhookWindowsHookEx(hook_);
    }
    if (g_hovering == this) {
        g_hovering = nullptr;
    }
    for (Picture& p : pictures_) {
        DeleteObject(p.bitmap);
    }
}

bool DictionaryEditorDialog::OnInit() {
    const int dpi = WindowDpi(hwnd());
    for (Picture& p : pictures_) {
        // A strip of three frames: normal, pressed, hover.
        p.bitmap = BitmapFromResource(p.strip, std::nullopt, false, dpi, 3);
        // Frame sizes are scaled from 96 dpi. At 192 dpi the Add button's 23 x 21 frame becomes 46
        // x 42.
        p.frame = {ScaleToDpi(p.frame.cx, dpi), ScaleToDpi(p.frame.cy, dpi)};
        // The picture is drawn at the button's top-left corner whatever its template size.
        RECT r;
        GetWindowRect(Item(p.id), &r);
        // Buttons grow to at least one frame and never shrink, so a frame is never clipped by a
        // small template size.
        SetWindowPos(Item(p.id), nullptr, 0, 0, std::max<LONG>(r.right - r.left, p.frame.cx),
                     std::max<LONG>(r.bottom - r.top, p.frame.cy), SWP_NOMOVE | SWP_NOZORDER);
    }
    // g_hovering is set before the hook, so the first move the hook sees already finds this
    // dialog.
    g_hovering = this;
    // The hook is installed for this thread only, with the hook procedure in this module (no
    // module handle needed).
    hook_ = SetWindowsHookExW(WH_GETMESSAGE, &SeeMouseMoves, nullptr, GetCurrentThreadId());
    // The model starts only once the pictures are loaded and the hook is in place.
    model_.Open();
    SetFocus(Item(IDC_ED_WORD));
    return false;  // the focus is set
}

void DictionaryEditorDialog::OnCommand(int id, int code) {
    switch (id) {
        case IDOK:
        case IDCANCEL:
            // The dialog ends with the button's id, so RunDictionaryEditor reports true only for
            // IDOK.
            End(id);
            break;
        case IDC_ED_CHANGE_FILE:
            model_.ChangeFile();
            break;
        case IDC_ED_ADD:
            model_.Add();
            break;
        case IDC_ED_REMOVE:
            model_.Remove();
            break;
        case IDC_ED_WORD:
            // EN_CHANGE also comes from text the program sets, such as ClearWord after a button
            // click has taken the focus. Searching only while the edit has the focus keeps those
            // changes from starting a search.
            if (code == EN_SETFOCUS) {
                word_has_focus_ = true;
            } else if (code == EN_KILLFOCUS) {
                word_has_focus_ = false;
            } else if (code == EN_CHANGE && word_has_focus_) {
                model_.Search();
            }
            break;
        default:
            break;
    }
}

bool DictionaryEditorDialog::OnMessage(UINT message, WPARAM /*wparam*/, LPARAM lparam,
                                       INT_PTR& reply) {
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT paint;
            // Only the status text is drawn here, over the dialog's background. The reply 0 tells
            // the system the paint was handled.
            HDC dc = BeginPaint(hwnd(), &paint);
            PaintStatus(dc);
            EndPaint(hwnd(), &paint);
            reply = 0;
            return true;
        }
        case WM_DRAWITEM: {
            const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lparam);
            // Owner-drawn items that are not one of the three picture buttons get the default
            // handling.
            if (PictureOf(static_cast<int>(item.CtlID)) == nullptr) {
                return false;
            }
            DrawPicture(item);
            reply = TRUE;
            return true;
        }
        case WM_DESTROY:
            // Unhooking here means no mouse move reaches HoverLook once the window is gone, even
            // if the object lives on.
            if (hook_ != nullptr) {
                UnhookWindowsHookEx(hook_);
                hook_ = nullptr;
            }
            // Returning false lets DialogHost and the default handling see WM_DESTROY too.
            return false;
        default:
            return false;
    }
}

// A linear search over the three pictures; null for any other control id.
const DictionaryEditorDialog::Picture* DictionaryEditorDialog::PictureOf(int id) const {
    for (const Picture& p : pictures_) {
        if (p.id == id) {
            return &p;
        }
    }
    return nullptr;
}

int DictionaryEditorDialog::FrameShown(int id) const {
    // A pushed button shows the pressed frame even while hovered; hover applies only to a button
    // that is not pushed.
    const bool pressed = (SendMessageW(Item(id), BM_GETSTATE, 0, 0) & BST_PUSHED) != 0;
    if (pressed) {
        return 1;
    }
    return hovered_ == id ? 2 : 0;
}

void DictionaryEditorDialog::DrawPicture(const DRAWITEMSTRUCT& item) const {
    const Picture* p = PictureOf(static_cast<int>(item.CtlID));
    if (p == nullptr || p->bitmap == nullptr) {
        return;
    }
    // Same priority as FrameShown, but taken from the draw request's ODS_SELECTED flag.
    int frame = (item.itemState & ODS_SELECTED) != 0 ? 1 : 0;
    if (frame == 0 && hovered_ == p->id) {
        frame = 2;
    }
    HDC source = CreateCompatibleDC(item.hDC);
    HGDIOBJ old = SelectObject(source, p->bitmap);
    // Frames are stacked top to bottom, so frame n starts at n times the frame height. At 96 dpi
    // the Add button's hover frame (2) is read from y = 42. Only one frame's area is copied, at
    // the button's top-left corner.
    BitBlt(item.hDC, item.rcItem.left, item.rcItem.top, p->frame.cx, p->frame.cy, source, 0,
           frame * p->frame.cy, SRCCOPY);
    SelectObject(source, old);
    DeleteDC(source);
}

void DictionaryEditorDialog::HoverLook(POINT screen, WPARAM keys) {
    // Dragging with the left button alone keeps the look as it is.
    if (keys != MK_LBUTTON) {
        int over = 0;
        for (const Picture& p : pictures_) {
            RECT r;
            // The first button whose screen rectangle holds the point wins. Over none, over stays
            // 0.
            if (GetWindowRect(Item(p.id), &r) && PtInRect(&r, screen)) {
                over = p.id;
                break;
            }
        }
        if (over != hovered_) {
            const int was = hovered_;
            hovered_ = over;
            // Both the button left and the button entered are redrawn. UpdateWindow paints them
            // now rather than at the next WM_PAINT.
            for (int id : {was, over}) {
                if (id != 0) {
                    InvalidateRect(Item(id), nullptr, FALSE);
                    UpdateWindow(Item(id));
                }
            }
        }
    }
    // The model hears of every move, dragging included.
    model_.OnMouseMoved();
}

RECT DictionaryEditorDialog::StatusRect() const {
    RECT r{};
    GetWindowRect(Item(IDC_ED_STATUS), &r);
    // Both corners (two POINTs) are mapped from the screen to the dialog's client coordinates, the
    // space WM_PAINT draws in.
    MapWindowPoints(nullptr, hwnd(), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

void DictionaryEditorDialog::PaintStatus(HDC dc) const {
    RECT r = StatusRect();
    // The dialog's own font, with a transparent background over the dialog. DT_NOPREFIX shows '&'
    // literally.
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(hwnd(), WM_GETFONT, 0, 0)));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    const std::wstring text = WideFromUtf8(model_.statusText());
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, old);
}

// The text argument is not used: the repaint reads model_.statusText(). Erasing clears the old
// text, and UpdateWindow paints before control returns to any message loop.
void DictionaryEditorDialog::ShowStatus(const std::string& /*text*/) {
    const RECT r = StatusRect();
    InvalidateRect(hwnd(), &r, TRUE);
    UpdateWindow(hwnd());
}

std::string DictionaryEditorDialog::TypedWord() const {
    return ItemText(IDC_ED_WORD);
}

void DictionaryEditorDialog::ClearWord() {
    SetItemText(IDC_ED_WORD, "");
}

void DictionaryEditorDialog::ShowResults(const std::vector<std::string>& words, int select) {
    HWND list = Item(IDC_ED_RESULTS);
    // Redraw is off while the list is refilled, so it repaints once at the end.
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    for (const std::string& word : words) {
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(WideFromUtf8(word).c_str()));
    }
    // A select of -1 leaves no entry selected.
    SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(select), 0);
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
}

void DictionaryEditorDialog::AddResult(const std::string& word) {
    // The list is not sorted by the control: the model's order puts the word in its place.
    HWND list = Item(IDC_ED_RESULTS);
    const int count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
    int at = 0;
    // The word goes before the first entry it lists before. If it lists before the entry at index
    // 1 but not the one at 0, it is inserted at 1. If it lists before none, at equals count and it
    // is appended.
    while (at < count && !DictionaryEditorModel::ListsBefore(
                             word, win32::Utf8FromWide(ListItemText(list, at).c_str()))) {
        ++at;
    }
    SendMessageW(list, LB_INSERTSTRING, static_cast<WPARAM>(at),
                 reinterpret_cast<LPARAM>(WideFromUtf8(word).c_str()));
}

std::optional<std::string> DictionaryEditorDialog::SelectedResult() const {
    HWND list = Item(IDC_ED_RESULTS);
    const LRESULT index = SendMessageW(list, LB_GETCURSEL, 0, 0);
    // With nothing selected there is no result.
    if (index == LB_ERR) {
        return std::nullopt;
    }
    return win32::Utf8FromWide(ListItemText(list, static_cast<int>(index)).c_str());
}

void DictionaryEditorDialog::ShowFileName(const std::string& path) {
    SetItemText(IDC_ED_FILE_NAME, path);
}

std::optional<std::string> DictionaryEditorDialog::ChooseDictionaryFile() {
    // A chooser given to the constructor replaces the file dialog entirely.
    if (choose_) {
        return choose_();
    }
    FileDialogRequest request;
    // The literal's own terminating null supplies the final "\0" that ends the list of pairs.
    request.filter = L"dat files(*.dat)\0*.dat\0txt files(*.txt)\0*.txt\0";
    request.default_extension = L"dat";
    request.flags = OFN_OVERWRITEPROMPT;
    return AskForFile(hwnd(), request);
}

void DictionaryEditorDialog::HandleEvents(int wait_ms) {
    // Posted and sent messages and painting, not the user's input: what the engine's worker
    // hands to this thread arrives, a click meanwhile waits.
    const DWORD until = GetTickCount() + static_cast<DWORD>(wait_ms);
    MSG msg;
    for (;;) {
        while (PeekMessageW(&msg, nullptr, 0, 0,
                            PM_REMOVE | PM_QS_POSTMESSAGE | PM_QS_SENDMESSAGE | PM_QS_PAINT)) {
            // WM_QUIT is posted again so the loop that owns it still ends.
            if (msg.message == WM_QUIT) {
                PostQuitMessage(static_cast<int>(msg.wParam));
                return;
            }
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        const DWORD now = GetTickCount();
        // A wait_ms of 0 dispatches what is queued and returns at once.
        if (static_cast<LONG>(until - now) <= 0) {
            return;
        }
        // Sleeps until the deadline or until a posted, sent or paint message arrives, then drains
        // the queue again.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, until - now,
                                  QS_POSTMESSAGE | QS_SENDMESSAGE | QS_PAINT);
    }
}

bool RunDictionaryEditor(HWND owner) {
    DictionaryEditorDialog dialog;
    return dialog.Run(owner) == IDOK;
}

}  // namespace tresmic::win32ui
