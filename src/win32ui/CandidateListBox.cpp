/*
 * Implements ListBoxCandidates over a Win32 list box, with rows_ as a mirror of its texts. Every
 * insert or removal goes to both, at the same index, so the two stay in step, and RowCount and
 * RowText read only the mirror. Each change first calls Freeze. The first change of a fill turns
 * the list's redrawing off and posts thaw_message to the parent. The parent answers that message
 * by calling Thaw, which turns redrawing on and repaints once.
 */
#include "win32ui/CandidateListBox.h"

#include "win32ui/Gdi.h"

namespace tresmic::win32ui {

void CandidateListBox::Attach(HWND list_box, UINT thaw_message) {
    list_ = list_box;
    thawMessage_ = thaw_message;
    // Both sides start empty, so the mirror matches the control.
    SendMessageW(list_, LB_RESETCONTENT, 0, 0);
    rows_.clear();
}

void CandidateListBox::Freeze() {
    if (frozen_) {
        return;
    }
    // Posted, so it is handled after the call that fills the list.
    if (PostMessageW(GetParent(list_), thawMessage_, 0, 0)) {
        SendMessageW(list_, WM_SETREDRAW, FALSE, 0);
        frozen_ = true;
    }
}

void CandidateListBox::Thaw() {
    if (!frozen_) {
        return;
    }
    // Cleared first, so the next fill freezes again.
    frozen_ = false;
    SendMessageW(list_, WM_SETREDRAW, TRUE, 0);
    // The frame too: the scroll bar may have come or gone meanwhile.
    RedrawWindow(list_, nullptr, nullptr, RDW_ERASE | RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
}

int CandidateListBox::EntryAtScreenPoint(POINT screen_point) const {
    POINT at = screen_point;
    if (list_ == nullptr || !ScreenToClient(list_, &at)) {
        return -1;
    }
    RECT client{};
    GetClientRect(list_, &client);
    // A point outside the client area, such as over the scroll bar, is no entry; LB_ITEMFROMPOINT
    // would still name a nearby one.
    if (!PtInRect(&client, at)) {
        return -1;
    }
    const LRESULT hit = SendMessageW(list_, LB_ITEMFROMPOINT, 0, MAKELPARAM(at.x, at.y));
    // The high word says the point lies past the last entry.
    if (HIWORD(hit) != 0) {
        return -1;
    }
    return LOWORD(hit);
}

int CandidateListBox::RowCount() const {
    return static_cast<int>(rows_.size());
}

std::string CandidateListBox::RowText(int row) const {
    // Read from the mirror, without a message to the control.
    return rows_[static_cast<size_t>(row)];
}

void CandidateListBox::InsertRow(int row, std::string_view text) {
    Freeze();
    const std::wstring wide = WideOfBytes(text);
    SendMessageW(list_, LB_INSERTSTRING, static_cast<WPARAM>(row),
                 reinterpret_cast<LPARAM>(wide.c_str()));
    // The mirror gets the original bytes at the same index as the control.
    rows_.insert(rows_.begin() + row, std::string(text));
}

void CandidateListBox::RemoveRow(int row) {
    Freeze();
    SendMessageW(list_, LB_DELETESTRING, static_cast<WPARAM>(row), 0);
    rows_.erase(rows_.begin() + row);
}

void CandidateListBox::RemoveAllRows() {
    Freeze();
    SendMessageW(list_, LB_RESETCONTENT, 0, 0);
    rows_.clear();
}

int CandidateListBox::SelectedRow() const {
    const LRESULT row = SendMessageW(list_, LB_GETCURSEL, 0, 0);
    // LB_ERR, when no row is selected, becomes -1.
    return row == LB_ERR ? -1 : static_cast<int>(row);
}

void CandidateListBox::SelectRow(int row) {
    SendMessageW(list_, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
}

}  // namespace tresmic::win32ui
