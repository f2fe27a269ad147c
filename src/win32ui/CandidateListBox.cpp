#include "win32ui/CandidateListBox.h"

#include "win32ui/Gdi.h"

namespace tresmic::win32ui {

void CandidateListBox::Attach(HWND list_box) {
    list_ = list_box;
    SendMessageW(list_, LB_RESETCONTENT, 0, 0);
    rows_.clear();
}

int CandidateListBox::EntryAtScreenPoint(POINT screen_point) const {
    POINT at = screen_point;
    if (list_ == nullptr || !ScreenToClient(list_, &at)) {
        return -1;
    }
    RECT client{};
    GetClientRect(list_, &client);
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
    return rows_[static_cast<size_t>(row)];
}

void CandidateListBox::InsertRow(int row, std::string_view text) {
    const std::wstring wide = WideOfBytes(text);
    SendMessageW(list_, LB_INSERTSTRING, static_cast<WPARAM>(row),
                 reinterpret_cast<LPARAM>(wide.c_str()));
    rows_.insert(rows_.begin() + row, std::string(text));
}

void CandidateListBox::RemoveRow(int row) {
    SendMessageW(list_, LB_DELETESTRING, static_cast<WPARAM>(row), 0);
    rows_.erase(rows_.begin() + row);
}

void CandidateListBox::RemoveAllRows() {
    SendMessageW(list_, LB_RESETCONTENT, 0, 0);
    rows_.clear();
}

int CandidateListBox::SelectedRow() const {
    const LRESULT row = SendMessageW(list_, LB_GETCURSEL, 0, 0);
    return row == LB_ERR ? -1 : static_cast<int>(row);
}

void CandidateListBox::SelectRow(int row) {
    SendMessageW(list_, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
}

}  // namespace tresmic::win32ui
