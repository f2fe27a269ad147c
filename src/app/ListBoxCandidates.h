#pragma once
// The candidate list's index rules for a list control that only knows rows, for every front end:
// the control keeps the entries (it is the storage) and does what it is told with indices that are
// always in range; the rules here check every index, append at -1, and keep the selection on its
// entry whether or not the control moves it by itself.
#include <string>
#include <string_view>

#include "engine/CandidateList.h"

namespace tresmic {

class ListBoxCandidates : public CandidateList {
  public:
    void ClearCandidates() final;
    int CandidateCount() const final;
    std::string GetCandidate(int index) const final;
    bool InsertCandidate(int index, std::string_view text) final;
    bool DeleteCandidate(int index) final;
    int GetSelection() const final;
    bool SetSelection(int index) final;

  protected:
    // What the control does; row is always 0 ... RowCount() - 1 (InsertRow: ... RowCount()).
    virtual int RowCount() const = 0;
    virtual std::string RowText(int row) const = 0;
    virtual void InsertRow(int row, std::string_view text) = 0;
    virtual void RemoveRow(int row) = 0;
    virtual void RemoveAllRows() = 0;
    // The selected row, -1 for none.
    virtual int SelectedRow() const = 0;
    // Selects row alone; -1 selects nothing.
    virtual void SelectRow(int row) = 0;

  private:
    // Selects row unless the control has it selected already (so a control that kept its
    // selection in step is not told again, which could scroll it).
    void KeepSelection(int row);
};

}  // namespace tresmic
