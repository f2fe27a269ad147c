#pragma once
// The candidate list (control 1013) as the engine fills it: a multi-column list box whose rows
// are the entries; the index rules are ListBoxCandidates'. The rows' texts are kept beside the
// control as well: a fill looks up the rows for every word it places, and asking the control
// each time made a fill take seconds under wine. Changes are drawn once a fill has ended.
#include <windows.h>

#include <string>
#include <vector>

#include "engine/CandidateList.h"

namespace tresmic::win32ui {

class CandidateListBox final : public ListBoxCandidates {
  public:
    // thaw_message is posted to the list's parent after the first change of a fill; the parent
    // then calls Thaw.
    void Attach(HWND list_box, UINT thaw_message);
    // Draws the changes made since the first change of the fill.
    void Thaw();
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
    void Freeze();

    HWND list_ = nullptr;
    UINT thawMessage_ = 0;
    bool frozen_ = false;
    std::vector<std::string> rows_;
};

}  // namespace tresmic::win32ui
