/*
 * Turns the candidate list's index calls into the control's row calls. Each public method checks
 * its index against RowCount before it forwards. Insert and Delete read the selected row first and
 * put the selection back on the same entry afterwards, through KeepSelection.
 */
#include "app/ListBoxCandidates.h"

namespace tresmic {

void ListBoxCandidates::ClearCandidates() {
    RemoveAllRows();
    KeepSelection(-1);
}

int ListBoxCandidates::CandidateCount() const {
    return RowCount();
}

std::string ListBoxCandidates::GetCandidate(int index) const {
    // An index out of range gives an empty string; the control is never asked for that row.
    if (index < 0 || index >= RowCount()) {
        return {};
    }
    return RowText(index);
}

bool ListBoxCandidates::InsertCandidate(int index, std::string_view text) {
    const int count = RowCount();
    if (index < -1 || index > count) {
        return false;
    }
    // -1 appends, so with 4 rows, index -1 and index 4 both insert at row 4.
    const int row = index == -1 ? count : index;
    const int selected = SelectedRow();
    InsertRow(row, text);
    if (selected >= 0) {
        // A selection at or after the new row moves down one: with row 2 selected, an insert at 1
        // keeps that entry selected at row 3.
        KeepSelection(selected >= row ? selected + 1 : selected);
    }
    return true;
}

bool ListBoxCandidates::DeleteCandidate(int index) {
    if (index < 0 || index >= RowCount()) {
        return false;
    }
    const int selected = SelectedRow();
    RemoveRow(index);
    // A control may move its selection on to a neighbour; the list selects nothing instead.
    if (selected == index) {
        KeepSelection(-1);
    } else if (selected > index) {
        KeepSelection(selected - 1);
    } else if (selected >= 0) {
        KeepSelection(selected);
    }
    return true;
}

int ListBoxCandidates::GetSelection() const {
    return SelectedRow();
}

bool ListBoxCandidates::SetSelection(int index) {
    // -1 is allowed here and clears the selection.
    if (index < -1 || index >= RowCount()) {
        return false;
    }
    SelectRow(index);
    return true;
}

void ListBoxCandidates::KeepSelection(int row) {
    if (SelectedRow() != row) {
        SelectRow(row);
    }
}

}  // namespace tresmic
