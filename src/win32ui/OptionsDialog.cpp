/*
 * Runs the options dialog. OnInit fills the play-time and hint-strategy lists and the speed
 * slider, makes the button pictures, and then has `form_` (built on this dialog and `Settings`)
 * load the values. Command and slider messages are passed on to `form_`, and OK, Cancel and the
 * picture buttons are handled here. Each outward action (playing a sound, choosing a file or
 * folder, warning) goes to its hook when one is set, else to a Win32 call. The four pictures made
 * in OnInit are owned by the dialog until it is destroyed.
 */
#include "win32ui/OptionsDialog.h"

#include <commctrl.h>
#include <commdlg.h>
#include <mmsystem.h>

#include "app/ResourceIds.h"
#include "engine/HintStrategy.h"
#include "platform/win32/Win32Text.h"
#include "settings/Settings.h"
#include "win32ui/Dialogs.h"

namespace tresmic::win32ui {

using win32::WideFromUtf8;

OptionsDialog::OptionsDialog(Hooks hooks)
    : DialogHost(IDD_OPTIONS), hooks_(std::move(hooks)), form_(*this, Settings) {}

// Deletes the pictures made in OnInit; if OnInit never ran they are null, and DeleteObject only
// fails on them.
OptionsDialog::~OptionsDialog() {
    for (HBITMAP picture :
         {play_picture_[0], play_picture_[1], folder_picture_[0], folder_picture_[1]}) {
        DeleteObject(picture);
    }
}

bool OptionsDialog::OnInit() {
    // The order of these entries defines the indices that ReadValues and ShowValues carry as
    // playTime.
    for (const char* label : kPlayTimeLabels) {
        SendMessageW(Item(IDC_OPT_PLAY_TIME), CB_ADDSTRING, 0,
                     reinterpret_cast<LPARAM>(WideFromUtf8(label).c_str()));
    }
    // Entry i is the label of HintStrategyOf(i), so the selected index is stored as hintStrategy.
    for (int i = 0; i < kHintStrategyCount; ++i) {
        SendMessageW(
            Item(IDC_OPT_HINT_STRATEGY), CB_ADDSTRING, 0,
            reinterpret_cast<LPARAM>(WideFromUtf8(HintStrategyLabel(HintStrategyOf(i))).c_str()));
    }
    HWND slider = Item(IDC_OPT_SPEED);
    // Positions run 1 to 10, with one tick and one page step each, and the position is taken as
    // playSpeed.
    SendMessageW(slider, TBM_SETRANGE, FALSE, MAKELPARAM(1, 10));
    SendMessageW(slider, TBM_SETTICFREQ, 1, 0);
    SendMessageW(slider, TBM_SETPAGESIZE, 0, 1);
    // The pictures' white is the button's face.
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const int dpi = WindowDpi(hwnd());
    // Index 0 is the enabled face and index 1 the greyed one; DrawPictureButton picks the index
    // from ODS_DISABLED.
    for (int disabled : {0, 1}) {
        play_picture_[disabled] = BitmapFromResource(IDI_POINTER, face, disabled == 1, dpi);
        folder_picture_[disabled] = BitmapFromResource(IDI_FOLDER, face, disabled == 1, dpi);
    }
    form_.Load();
    return true;
}

void OptionsDialog::OnCommand(int id, int code) {
    switch (id) {
        case IDOK:
            // The dialog closes with IDOK whatever OnOk returns; its result is kept only in
            // `saved_all_`.
            saved_all_ = form_.OnOk();
            End(IDOK);
            break;
        case IDCANCEL:
            End(IDCANCEL);
            break;
        case IDC_OPT_DEFAULT:
            form_.OnDefaults();
            break;
        case IDC_OPT_PLAY_SOUND:
            form_.OnSoundSwitched();
            break;
        case IDC_OPT_PLAY_AGAIN:
            form_.OnPlayAgainSwitched();
            break;
        case IDC_OPT_PLAY_TIME:
            // Other combo box notifications, such as focus or drop-down, are ignored.
            if (code == CBN_SELCHANGE) {
                form_.OnPlayTimeChosen();
            }
            break;
        case IDC_OPT_PLAY_SOUND_BUTTON:
            form_.OnPlaySound();
            break;
        case IDC_OPT_CHOOSE_SOUND:
            form_.OnChooseSoundFile();
            break;
        case IDC_OPT_CHOOSE_TEMPLATES:
            form_.OnChooseTemplatesDir();
            break;
        default:
            break;
    }
}

bool OptionsDialog::OnMessage(UINT message, WPARAM /*wparam*/, LPARAM lparam, INT_PTR& reply) {
    // A trackbar's WM_HSCROLL carries the trackbar's own handle in lparam, so scrolls from
    // anything else are skipped; the message still goes on to default handling.
    if (message == WM_HSCROLL && reinterpret_cast<HWND>(lparam) == Item(IDC_OPT_SPEED)) {
        form_.OnSpeedMoved();
    }
    if (message == WM_DRAWITEM) {
        const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lparam);
        // Only these three buttons are owner-drawn here; reply TRUE tells the dialog manager the
        // item was drawn.
        if (item.CtlID == IDC_OPT_PLAY_SOUND_BUTTON || item.CtlID == IDC_OPT_CHOOSE_SOUND ||
            item.CtlID == IDC_OPT_CHOOSE_TEMPLATES) {
            DrawPictureButton(item);
            reply = TRUE;
            return true;
        }
    }
    return false;
}

void OptionsDialog::DrawPictureButton(const DRAWITEMSTRUCT& item) const {
    const bool pressed = (item.itemState & ODS_SELECTED) != 0;
    const bool disabled = (item.itemState & ODS_DISABLED) != 0;
    RECT frame = item.rcItem;
    DrawFrameControl(item.hDC, &frame, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0u));
    const HBITMAP* pictures =
        item.CtlID == IDC_OPT_PLAY_SOUND_BUTTON ? play_picture_ : folder_picture_;
    HBITMAP picture = pictures[disabled ? 1 : 0];
    BITMAP size{};
    // Without a picture, only the frame is drawn.
    if (picture == nullptr || GetObjectW(picture, sizeof size, &size) == 0) {
        return;
    }
    const int shift = pressed ? 1 : 0;
    // The picture is centred and nudged one pixel down and right when pressed; for example, left
    // 10, right 50 and width 16 give x = (60 - 16) / 2 = 22, or 23 while pressed.
    const int x = (item.rcItem.left + item.rcItem.right - size.bmWidth) / 2 + shift;
    const int y = (item.rcItem.top + item.rcItem.bottom - size.bmHeight) / 2 + shift;
    HDC source = CreateCompatibleDC(item.hDC);
    HGDIOBJ old = SelectObject(source, picture);
    BitBlt(item.hDC, x, y, size.bmWidth, size.bmHeight, source, 0, 0, SRCCOPY);
    // The old bitmap goes back into the memory DC before DeleteDC, so the picture is not left
    // selected in it.
    SelectObject(source, old);
    DeleteDC(source);
    if ((item.itemState & ODS_FOCUS) != 0) {
        RECT focus = item.rcItem;
        // The focus rectangle sits 3 pixels inside the button's edge.
        InflateRect(&focus, -3, -3);
        DrawFocusRect(item.hDC, &focus);
    }
}

bool OptionsDialog::Checked(int id) const {
    return IsDlgButtonChecked(hwnd(), id) == BST_CHECKED;
}

void OptionsDialog::Check(int id, bool on) const {
    CheckDlgButton(hwnd(), id, on ? BST_CHECKED : BST_UNCHECKED);
}

OptionsValues OptionsDialog::ReadValues() const {
    OptionsValues v;
    v.alwaysOnTop = Checked(IDC_OPT_ON_TOP);
    v.alwaysHint = Checked(IDC_OPT_ALWAYS_HINT);
    v.minimizeToTray = Checked(IDC_OPT_TO_TRAY);
    v.alwaysPlayAgain = Checked(IDC_OPT_PLAY_AGAIN);
    // CB_GETCURSEL returns CB_ERR (-1) when nothing is selected, so playTime can be -1.
    v.playTime = static_cast<int>(SendMessageW(Item(IDC_OPT_PLAY_TIME), CB_GETCURSEL, 0, 0));
    v.playSoundOnStart = Checked(IDC_OPT_PLAY_SOUND);
    v.soundFile = ItemText(IDC_OPT_SOUND_FILE);
    v.playSpeed = static_cast<int>(SendMessageW(Item(IDC_OPT_SPEED), TBM_GETPOS, 0, 0));
    v.hintStrategy =
        static_cast<int>(SendMessageW(Item(IDC_OPT_HINT_STRATEGY), CB_GETCURSEL, 0, 0));
    v.templatesDir = ItemText(IDC_OPT_TEMPLATES_DIR);
    return v;
}

void OptionsDialog::ShowValues(const OptionsValues& v) {
    Check(IDC_OPT_ON_TOP, v.alwaysOnTop);
    Check(IDC_OPT_ALWAYS_HINT, v.alwaysHint);
    Check(IDC_OPT_TO_TRAY, v.minimizeToTray);
    Check(IDC_OPT_PLAY_AGAIN, v.alwaysPlayAgain);
    // An index of -1 cast to WPARAM makes CB_SETCURSEL clear the selection.
    SendMessageW(Item(IDC_OPT_PLAY_TIME), CB_SETCURSEL, static_cast<WPARAM>(v.playTime), 0);
    Check(IDC_OPT_PLAY_SOUND, v.playSoundOnStart);
    SetItemText(IDC_OPT_SOUND_FILE, v.soundFile);
    SendMessageW(Item(IDC_OPT_SPEED), TBM_SETPOS, TRUE, v.playSpeed);
    SendMessageW(Item(IDC_OPT_HINT_STRATEGY), CB_SETCURSEL, static_cast<WPARAM>(v.hintStrategy), 0);
    SetItemText(IDC_OPT_TEMPLATES_DIR, v.templatesDir);
}

void OptionsDialog::EnableSoundFile(bool enabled) {
    // The sound file box and both of its buttons are enabled and disabled together.
    for (int id : {IDC_OPT_SOUND_FILE, IDC_OPT_PLAY_SOUND_BUTTON, IDC_OPT_CHOOSE_SOUND}) {
        EnableWindow(Item(id), enabled ? TRUE : FALSE);
    }
}

void OptionsDialog::EnablePlayTime(bool enabled) {
    EnableWindow(Item(IDC_OPT_PLAY_TIME), enabled ? TRUE : FALSE);
}

void OptionsDialog::ShowSpeedCaption(const std::string& caption) {
    SetItemText(IDC_OPT_SPEED_GROUP, caption);
}

void OptionsDialog::PlaySound(const std::string& path) {
    if (hooks_.play) {
        hooks_.play(path);
        return;
    }
    // Without SND_NODEFAULT a missing file gives the system's default sound.
    ::PlaySoundW(WideFromUtf8(path).c_str(), nullptr, SND_FILENAME | SND_ASYNC);
}

std::optional<std::string> OptionsDialog::ChooseSoundFile() {
    if (hooks_.choose) {
        return hooks_.choose();
    }
    // Without a hook, a file dialog owned by this one opens with a .wav filter.
    FileDialogRequest request;
    request.default_extension = L"wav";
    request.initial_name = L"*.wav";
    request.flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
    return AskForFile(hwnd(), request);
}

std::optional<std::string> OptionsDialog::ChooseTemplatesDir() {
    if (hooks_.choose_folder) {
        return hooks_.choose_folder();
    }
    return AskForFolder(hwnd(), L"Game templates folder:");
}

void OptionsDialog::Warn(const std::string& text) {
    if (hooks_.warn) {
        hooks_.warn(text);
        return;
    }
    MessageBoxW(hwnd(), WideFromUtf8(text).c_str(), L"Tresmic", MB_OK | MB_ICONWARNING);
}

// Returns true when the dialog closes through OK, even if `saved_all_` ends up false.
bool RunOptionsDialog(HWND owner) {
    OptionsDialog dialog;
    return dialog.Run(owner) == IDOK;
}

}  // namespace tresmic::win32ui
