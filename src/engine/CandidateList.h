#pragma once
// The candidate list: the ordered words that still fit the board and its three orders. The list
// widget is the storage; every rule below reads the entries back through the list's operations.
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

// The list in a vector, for the core, the tests and the command line.
class VectorCandidateList final : public CandidateList {
  public:
    void ClearCandidates() override;
    int CandidateCount() const override;
    std::string GetCandidate(int index) const override;
    bool InsertCandidate(int index, std::string_view text) override;
    bool DeleteCandidate(int index) override;
    int GetSelection() const override;
    bool SetSelection(int index) override;

    // All entries in list order.
    const std::vector<std::string>& entries() const { return entries_; }

  private:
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
