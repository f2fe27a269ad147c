#pragma once
// The candidate list: the ordered words that still fit the board and its three orders. The list
// widget is the storage; every rule below reads the entries back through the list's operations.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tresmic {

// The list operations with the index rules of a single-selection list box:
// - InsertCandidate(i, text) puts text in front of entry i; −1 (or i == count) appends. Any other
//   index outside 0..count fails and changes nothing. A selected entry at or after i moves down
//   by one, so the same entry stays selected.
// - DeleteCandidate(i) removes entry i; an index outside the list fails. Deleting the selected
//   entry leaves nothing selected; deleting one in front of it moves the selection up by one.
// - SetSelection(−1) clears the selection; another index outside the list fails and leaves the
//   selection as it was.
// - ClearCandidates empties the list and clears the selection.
// Every operation runs on the user-interface thread (the engine's worker goes through UiCallGate).
class CandidateList {
  public:
    virtual ~CandidateList() = default;

    // Removes every entry; nothing is selected afterwards.
    virtual void ClearCandidates() = 0;
    // Number of entries.
    virtual int CandidateCount() const = 0;
    // Text of entry index; empty when index is outside the list.
    virtual std::string GetCandidate(int index) const = 0;
    // Inserts text before entry index, −1 appending; false when index is outside −1..count.
    virtual bool InsertCandidate(int index, std::string_view text) = 0;
    // Removes entry index; false when index is outside the list.
    virtual bool DeleteCandidate(int index) = 0;
    // Selected index, or −1 for none.
    virtual int GetSelection() const = 0;
    // Selects index (−1: none); false, selection unchanged, when index is outside the list.
    virtual bool SetSelection(int index) = 0;
};

// The candidate list's index rules for a list control that only knows rows, for every front end
// and the vector below: the control keeps the entries (it is the storage) and does what it is
// told with indices that are always in range; the rules here check every index, append at -1,
// and keep the selection on its entry whether or not the control moves it by itself.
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

// The list in a vector, for the core, the tests and the command line.
class VectorCandidateList final : public ListBoxCandidates {
  public:
    // All entries in list order.
    const std::vector<std::string>& entries() const { return entries_; }

  private:
    int RowCount() const override { return static_cast<int>(entries_.size()); }
    std::string RowText(int row) const override { return entries_[static_cast<std::size_t>(row)]; }
    void InsertRow(int row, std::string_view text) override {
        entries_.insert(entries_.begin() + row, std::string(text));
    }
    void RemoveRow(int row) override { entries_.erase(entries_.begin() + row); }
    void RemoveAllRows() override { entries_.clear(); }
    int SelectedRow() const override { return selection_; }
    void SelectRow(int row) override { selection_ = row; }

    std::vector<std::string> entries_;
    int selection_ = -1;
};

// Where word goes in an alphabetical list (Settings.A_Ascend gives the direction); −1 appends.
int AlphaPosition(const CandidateList& list, std::string_view word);
// Where word goes in a length-ordered list (Settings.L_Ascend), equal lengths A to Z; −1 appends.
int LengthPosition(const CandidateList& list, std::string_view word);
// A random index of the list (the generator reseeded from the clock first); −1 when it is empty.
int RandomPosition(const CandidateList& list);
// Moves every entry once to a random place.
void ShuffleCandidates(CandidateList& list);

enum class SortKey { Alphabetical, Length };
enum class SortScope { AllPairs, SameLengthOnly };
// Exchange sort of the whole list in the direction of the settings; the selected index stays.
// A length sort compares only with SortScope::SameLengthOnly (otherwise it leaves every pair).
void SortCandidates(CandidateList& list, SortKey key, SortScope scope);

// The three orders of the list (Settings.RandList, AlphaList, LenList).
enum class ListOrder { Random, Alpha, Length };
// Puts the whole list into order in the direction the settings hold: alphabetical, by length
// with equal lengths A to Z, or shuffled.
void ArrangeCandidates(CandidateList& list, ListOrder order);

}  // namespace tresmic
