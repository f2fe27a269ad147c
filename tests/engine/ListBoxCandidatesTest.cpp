/*
 * Tests how ListBoxCandidates turns candidate indices into row operations on a list control, using
 * a fake control that stores rows in a vector. The fake acts as one of two control kinds, and most
 * tests run against both. Out-of-range indices must fail and change nothing. After any insert,
 * delete or clear, the selection must stay on the same entry or become -1. A control that already
 * moves its selection with its entry must not get extra SelectRow calls.
 */
#include "engine/CandidateList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tresmic {
namespace {

// How a control treats its own selection when rows come and go.
enum class Control {
    // Keeps the selected row number as it is (a bare row store).
    KeepsRowNumber,
    // Keeps the selection on its entry and, when that entry goes, moves it to the next one.
    FollowsEntry,
};

// A list control of rows; it fails the test when told an index out of range.
class FakeControl final : public ListBoxCandidates {
  public:
    // The kind only decides how the fake shifts `selected` when rows are inserted or removed.
    explicit FakeControl(Control kind) : kind_(kind) {}

    // The fake's store, which tests read directly. A selected value of -1 means no row is
    // selected, and selectCalls counts every SelectRow call.
    std::vector<std::string> rows;
    int selected = -1;
    int selectCalls = 0;

  protected:
    int RowCount() const override { return static_cast<int>(rows.size()); }
    std::string RowText(int row) const override {
        EXPECT_TRUE(row >= 0 && row < RowCount()) << row;
        return rows.at(static_cast<size_t>(row));
    }
    void InsertRow(int row, std::string_view text) override {
        EXPECT_TRUE(row >= 0 && row <= RowCount()) << row;
        rows.insert(rows.begin() + row, std::string(text));
        // Follows its entry: with row 2 selected, inserting at 2 or before moves the selection to
        // 3.
        if (kind_ == Control::FollowsEntry && selected >= row) {
            ++selected;
        }
    }
    void RemoveRow(int row) override {
        EXPECT_TRUE(row >= 0 && row < RowCount()) << row;
        rows.erase(rows.begin() + row);
        if (kind_ == Control::FollowsEntry && selected > row) {
            --selected;
        } else if (kind_ == Control::FollowsEntry && selected == row) {
            selected = row < RowCount() ? row : RowCount() - 1;
        }
        // Applies to both kinds. On an emptied list, RowCount() - 1 gives -1.
        if (selected >= RowCount()) {
            selected = RowCount() - 1;
        }
    }
    void RemoveAllRows() override {
        rows.clear();
        // A KeepsRowNumber control keeps its stale number after clearing, so ListBoxCandidates
        // must reset it.
        if (kind_ == Control::FollowsEntry) {
            selected = -1;
        }
    }
    int SelectedRow() const override { return selected; }
    void SelectRow(int row) override {
        // -1 is accepted here and clears the selection.
        EXPECT_TRUE(row >= -1 && row < RowCount()) << row;
        selected = row;
        ++selectCalls;
    }

  private:
    Control kind_;
};

class ListBoxCandidatesTest : public ::testing::TestWithParam<Control> {
  protected:
    FakeControl list{GetParam()};

    void Fill(std::initializer_list<const char*> words) {
        for (const char* w : words) {
            // An index of -1 appends to the end.
            ASSERT_TRUE(list.InsertCandidate(-1, w));
        }
    }
};

TEST_P(ListBoxCandidatesTest, IndicesOutsideTheListFailAndChangeNothing) {
    Fill({"ant", "cat"});
    EXPECT_TRUE(list.InsertCandidate(1, "bat"));
    EXPECT_TRUE(list.InsertCandidate(3, "dog"));  // index == count appends
    // At this point the count is 4, so 5 is past the end. Below -1, -2 is rejected.
    EXPECT_FALSE(list.InsertCandidate(5, "eel"));
    EXPECT_FALSE(list.InsertCandidate(-2, "eel"));
    EXPECT_EQ(list.rows, (std::vector<std::string>{"ant", "bat", "cat", "dog"}));
    EXPECT_EQ(list.CandidateCount(), 4);
    EXPECT_EQ(list.GetCandidate(1), "bat");
    // For get and delete, -1 is no row, unlike insert, where it appends.
    for (const int outside : {-1, 4, 99}) {
        EXPECT_EQ(list.GetCandidate(outside), "");
        EXPECT_FALSE(list.DeleteCandidate(outside));
    }
    EXPECT_EQ(list.GetSelection(), -1);
    EXPECT_TRUE(list.SetSelection(2));
    // Both indices are out of range. -1 would be valid because it clears the selection.
    for (const int outside : {-2, 4}) {
        EXPECT_FALSE(list.SetSelection(outside));
        EXPECT_EQ(list.GetSelection(), 2);
    }
    EXPECT_EQ(list.rows.size(), 4u);
}

// One edit made on "ant bat cat dog": a selected row, an insert of "eel" or a delete at index, and
// the expected selection afterwards.
struct SelectionCase {
    const char* name;
    int selected_before;  // of "ant", "bat", "cat", "dog"
    bool insert;          // else delete
    int index;
    int selected_after;
};

// Deleting the selected row must give -1 for both kinds, even though a FollowsEntry control would
// move its selection to the next row by itself.
const SelectionCase kSelectionCases[] = {
    {"insert_in_front_moves_down", 2, true, 0, 3},
    {"insert_at_the_selection_moves_down", 2, true, 2, 3},
    {"insert_behind_stays", 1, true, 3, 1},
    {"append_stays", 3, true, -1, 3},
    {"insert_with_none_selected", -1, true, 0, -1},
    {"delete_in_front_moves_up", 2, false, 0, 1},
    {"delete_behind_stays", 1, false, 3, 1},
    {"delete_the_selected_selects_nothing", 2, false, 2, -1},
    {"delete_the_last_selected_selects_nothing", 3, false, 3, -1},
    {"delete_with_none_selected", -1, false, 1, -1},
};

class SelectionCases : public ::testing::TestWithParam<std::tuple<Control, SelectionCase>> {};

TEST_P(SelectionCases, SelectionStaysOnItsEntry) {
    const auto& [kind, c] = GetParam();
    FakeControl list(kind);
    for (const char* w : {"ant", "bat", "cat", "dog"}) {
        ASSERT_TRUE(list.InsertCandidate(-1, w));
    }
    ASSERT_TRUE(list.SetSelection(c.selected_before));
    // The entry's text is kept so the test can check that the selection ends on that same entry.
    const std::string entry = list.GetCandidate(c.selected_before);
    ASSERT_TRUE(c.insert ? list.InsertCandidate(c.index, "eel") : list.DeleteCandidate(c.index));
    EXPECT_EQ(list.GetSelection(), c.selected_after);
    if (c.selected_after >= 0) {
        EXPECT_EQ(list.GetCandidate(c.selected_after), entry);
    }
}

// Each case runs once for each control kind, named with a "keeps_" or "follows_" prefix.
INSTANTIATE_TEST_SUITE_P(Changes, SelectionCases,
                         ::testing::Combine(::testing::Values(Control::KeepsRowNumber,
                                                              Control::FollowsEntry),
                                            ::testing::ValuesIn(kSelectionCases)),
                         [](const auto& each) {
                             return std::string(std::get<0>(each.param) == Control::FollowsEntry
                                                    ? "follows_"
                                                    : "keeps_") +
                                    std::get<1>(each.param).name;
                         });

TEST_P(ListBoxCandidatesTest, ClearingEmptiesAndSelectsNothing) {
    Fill({"ant", "bat"});
    ASSERT_TRUE(list.SetSelection(1));
    list.ClearCandidates();
    EXPECT_EQ(list.CandidateCount(), 0);
    EXPECT_EQ(list.GetSelection(), -1);
    // And -1 clears a selection directly.
    Fill({"ant"});
    ASSERT_TRUE(list.SetSelection(0));
    EXPECT_TRUE(list.SetSelection(-1));
    EXPECT_EQ(list.GetSelection(), -1);
}

TEST(ListBoxCandidates, AControlThatFollowsItsEntryIsNotToldAgain) {
    // Selecting again could scroll the control: filling a list with an entry selected must not.
    FakeControl list(Control::FollowsEntry);
    ASSERT_TRUE(list.InsertCandidate(-1, "cat"));
    ASSERT_TRUE(list.SetSelection(0));
    // Counted after the explicit selection, so only calls caused by the inserts and the delete
    // would change it.
    const int calls = list.selectCalls;
    for (const char* w : {"ant", "bat"}) {
        ASSERT_TRUE(list.InsertCandidate(0, w));
    }
    // After the inserts the rows are bat, ant, cat, so this removes bat and leaves cat at row 1.
    ASSERT_TRUE(list.DeleteCandidate(0));
    EXPECT_EQ(list.GetCandidate(list.GetSelection()), "cat");
    EXPECT_EQ(list.selectCalls, calls);
}

INSTANTIATE_TEST_SUITE_P(Controls, ListBoxCandidatesTest,
                         ::testing::Values(Control::KeepsRowNumber, Control::FollowsEntry));

}  // namespace
}  // namespace tresmic
