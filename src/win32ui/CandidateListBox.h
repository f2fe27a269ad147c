#pragma once
// The candidate list (control 1013) as the engine fills it: a multi-column list box whose rows
// are the entries; the index rules are ListBoxCandidates'.
#include <windows.h>

#include "app/ListBoxCandidates.h"

namespace tresmic::win32ui {

class CandidateListBox final : public ListBoxCandidates {
  public:
    void Attach(HWND list_box) { list_ = list_box; }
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
};

}  // namespace tresmic::win32ui
