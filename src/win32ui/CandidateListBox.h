#pragma once
// The candidate list (control 1013) as the engine fills it: a multi-column list box whose rows
// are the entries; the index rules are ListBoxCandidates'. The rows' texts are kept beside the
// control as well: a fill looks up the rows for every word it places, and asking the control
// each time made a fill take seconds under wine.
#include <windows.h>

#include <string>
#include <vector>

#include "app/ListBoxCandidates.h"

namespace tresmic::win32ui {

class CandidateListBox final : public ListBoxCandidates {
  public:
    void Attach(HWND list_box);
    HWND hwnd() const { return list_; }
    // The entry under a point in screen coordinates, -1 for none.
    int EntryAtScreenPoint(POINT screen_point) const;

  protected:
    int RowCount() const override;
    std::string RowText(int row) const override;
    void InsertRow(int row, std::string_view text) override;
    void RemoveRow(int row) override;
    void RemoveAllRows() override;
    int SelectedRow() const override;
    void SelectRow(int row) override;

  private:
    HWND list_ = nullptr;
    std::vector<std::string> rows_;
};

}  // namespace tresmic::win32ui
