/*
 * Implements the candidate list's index rules on top of a control that only knows rows, and the
 * rules that place and order words in any CandidateList. ListBoxCandidates checks each index
 * itself, reads the selected row before a change and reasserts it afterwards through
 * KeepSelection. The position functions scan front to back for the first entry the new word
 * belongs before, returning −1 to append. Sorting and shuffling move entries only by deleting and
 * reinserting them, reading their direction from Settings at call time.
 */
#include "engine/CandidateList.h"

#include <cstdlib>

#include "engine/RandomSeed.h"
#include "settings/Settings.h"

namespace tresmic {

// ---- ListBoxCandidates -----------------------------------------------------------------------

void ListBoxCandidates::ClearCandidates() {
    RemoveAllRows();
    KeepSelection(-1);
}

int ListBoxCandidates::CandidateCount() const {
    return RowCount();
}

std::string ListBoxCandidates::GetCandidate(int index) const {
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
    // Both −1 and count append; with count 3, index −1 gives row 3.
    const int row = index == -1 ? count : index;
    // Read before InsertRow because the control may move its selection itself; with row 2
    // selected, an insert at 1 keeps that entry selected at row 3, an insert at 3 leaves it at 2.
    const int selected = SelectedRow();
    InsertRow(row, text);
    if (selected >= 0) {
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

// ---- position rules --------------------------------------------------------------------------

namespace {

// strcmp's sign: bytes compared as unsigned, a prefix before the longer word.
int Compare(std::string_view a, std::string_view b) {
    return a.compare(b);
}

int Length(std::string_view word) {
    return static_cast<int>(word.size());
}

}  // namespace

int AlphaPosition(const CandidateList& list, std::string_view word) {
    const int count = list.CandidateCount();
    for (int i = 0; i < count; ++i) {
        const int c = Compare(list.GetCandidate(i), word);
        // With A_Ascend the word goes before the first entry not greater than it, otherwise before
        // the first not smaller; cat, dog with word cow and A_Ascend false gives 1.
        if (Settings.A_Ascend ? c <= 0 : c >= 0) {
            return i;
        }
    }
    return -1;
}

int LengthPosition(const CandidateList& list, std::string_view word) {
    const int count = list.CandidateCount();
    for (int i = 0; i < count; ++i) {
        const std::string entry = list.GetCandidate(i);
        const int d = Length(entry) - Length(word);
        const bool longer_first = Settings.L_Ascend;
        // With L_Ascend the word goes before the first shorter entry, so longer words lead; among
        // equal lengths it goes before the first entry not below it.
        if ((longer_first ? d < 0 : d > 0) || (d == 0 && Compare(entry, word) >= 0)) {
            return i;
        }
    }
    return -1;
}

int RandomPosition(const CandidateList& list) {
    const int count = list.CandidateCount();
    if (count == 0) {
        return -1;
    }
    SeedRandomFromClock();
    // Gives 0 to count − 1, so never the append position.
    return std::rand() % count;
}

void ShuffleCandidates(CandidateList& list) {
    SeedRandomFromClock();
    const int count = list.CandidateCount();
    for (int i = 0; i < count; ++i) {
        const std::string text = list.GetCandidate(i);
        // After the delete the list holds count − 1 entries, so r == count − 1 is the append index
        // and stays valid.
        const int r = std::rand() % count;
        list.DeleteCandidate(i);
        list.InsertCandidate(r, text);
    }
}

void SortCandidates(CandidateList& list, SortKey key, SortScope scope) {
    const int selected = list.GetSelection();
    const int count = list.CandidateCount();
    const bool same_length_only = scope == SortScope::SameLengthOnly;
    for (int i = 0; i + 1 < count; ++i) {
        for (int j = i + 1; j < count; ++j) {
            // Read again for every pair, since an earlier swap may have replaced entry i.
            const std::string a = list.GetCandidate(i);
            const std::string b = list.GetCandidate(j);
            bool swap = false;
            if (key == SortKey::Alphabetical) {
                if (same_length_only && a.size() != b.size()) {
                    continue;
                }
                const int c = Compare(a, b);
                swap = Settings.A_Ascend ? c < 0 : c > 0;
            } else {
                if (!same_length_only) {
                    continue;
                }
                const int c = Length(a) - Length(b);
                swap = Settings.L_Ascend ? c < 0 : c > 0;
            }
            if (swap) {
                // Deleting j before i keeps index i on a; inserting b at i, then a at j, puts each
                // word in the other's place.
                list.DeleteCandidate(j);
                list.DeleteCandidate(i);
                list.InsertCandidate(i, b);
                list.InsertCandidate(j, a);
            }
        }
    }
    if (selected != -1) {
        // Restores the index only, which may now hold another word.
        list.SetSelection(selected);
    }
}

void ArrangeCandidates(CandidateList& list, ListOrder order) {
    switch (order) {
        case ListOrder::Alpha:
            SortCandidates(list, SortKey::Alphabetical, SortScope::AllPairs);
            break;
        case ListOrder::Length: {
            // Equal lengths end A to Z whatever the length direction, as LengthPosition keeps
            // them.
            const bool alpha_direction = Settings.A_Ascend;
            // With A_Ascend false the alphabetical pass swaps when c > 0, leaving equal lengths in
            // rising byte order; the shared setting is put back afterwards.
            Settings.A_Ascend = false;
            SortCandidates(list, SortKey::Length, SortScope::SameLengthOnly);
            SortCandidates(list, SortKey::Alphabetical, SortScope::SameLengthOnly);
            Settings.A_Ascend = alpha_direction;
            break;
        }
        case ListOrder::Random:
            ShuffleCandidates(list);
            break;
    }
}

}  // namespace tresmic
