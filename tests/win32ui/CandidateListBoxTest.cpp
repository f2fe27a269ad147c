// The candidate list on a real list box: the rows kept beside the control stay the control's
// rows through every change the engine makes, single-byte words come back byte for byte, a fill
// asks its parent to draw it once, and a point past the last entry names none.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "win32ui/CandidateListBox.h"

namespace tresmic::win32ui {
namespace {

// The private message the list posts to its parent to ask to be drawn.
constexpr UINT kThaw = WM_APP + 7;

class CandidateListBoxTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A hidden popup parent (no WS_VISIBLE) that receives the list's posted messages.
        parent_ = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(parent_, nullptr);
        // A multi-column list box 211 by 75 pixels with notifications turned on.
        control_ = CreateWindowExW(0, L"LISTBOX", L"",
                                   WS_CHILD | WS_VISIBLE | LBS_MULTICOLUMN | LBS_NOTIFY |
                                       LBS_NOINTEGRALHEIGHT | WS_HSCROLL,
                                   0, 0, 211, 75, parent_, nullptr, GetModuleHandleW(nullptr),
                                   nullptr);
        ASSERT_NE(control_, nullptr);
        // From here on the list posts kThaw to the control's parent.
        list_.Attach(control_, kThaw);
    }
    void TearDown() override {
        // Destroying the parent also destroys the list box; draining the queue keeps a leftover
        // kThaw from reaching the next test.
        DestroyWindow(parent_);
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        }
    }
    // The control's own rows.
    std::vector<std::wstring> ControlRows() const {
        std::vector<std::wstring> rows;
        const auto count = static_cast<int>(SendMessageW(control_, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            // Sized from LB_GETTEXTLEN, so each row is read whole, without a fixed buffer.
            std::wstring text(static_cast<size_t>(SendMessageW(control_, LB_GETTEXTLEN, i, 0)), L'\0');
            SendMessageW(control_, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text.data()));
            rows.push_back(text);
        }
        return rows;
    }
    // What the list says, as the control would show it.
    std::vector<std::wstring> ListRows() const {
        std::vector<std::wstring> rows;
        for (int i = 0; i < list_.CandidateCount(); ++i) {
            const std::string word = list_.GetCandidate(i);
            // Each byte becomes one wide character, which matches the control for the ASCII words
            // the steps use.
            rows.emplace_back(word.begin(), word.end());
        }
        return rows;
    }
    // Takes at most one kThaw off the parent's queue; each call uses one up.
    bool ThawPosted() {
        MSG msg;
        return PeekMessageW(&msg, parent_, kThaw, kThaw, PM_REMOVE) != 0;
    }

    HWND parent_ = nullptr;
    HWND control_ = nullptr;
    CandidateListBox list_;
};

TEST_F(CandidateListBoxTest, RowsStayTheControlsThroughEveryChange) {
    struct Step {
        const char* what;
        // Captureless lambdas convert to this plain function pointer.
        bool (*run)(CandidateList&);
        bool result;
        std::vector<std::wstring> rows;
    };
    // Index -1 appends; an insert at 9 or a delete at 2 is past the end, returns false and changes
    // nothing.
    const std::vector<Step> steps = {
        {"append at -1", [](CandidateList& l) { return l.InsertCandidate(-1, "fox"); }, true, {L"fox"}},
        {"insert in front", [](CandidateList& l) { return l.InsertCandidate(0, "cat"); }, true, {L"cat", L"fox"}},
        {"insert in the middle", [](CandidateList& l) { return l.InsertCandidate(1, "dog"); }, true,
         {L"cat", L"dog", L"fox"}},
        {"insert past the end", [](CandidateList& l) { return l.InsertCandidate(9, "emu"); }, false,
         {L"cat", L"dog", L"fox"}},
        {"delete the first", [](CandidateList& l) { return l.DeleteCandidate(0); }, true, {L"dog", L"fox"}},
        {"delete out of range", [](CandidateList& l) { return l.DeleteCandidate(2); }, false,
         {L"dog", L"fox"}},
        {"clear", [](CandidateList& l) { l.ClearCandidates(); return true; }, true, {}},
        {"append after a clear", [](CandidateList& l) { return l.InsertCandidate(-1, "yak"); }, true, {L"yak"}},
    };
    for (const Step& step : steps) {
        EXPECT_EQ(step.run(list_), step.result) << step.what;
        // After every step both the control and the list hold exactly the expected rows.
        EXPECT_EQ(ControlRows(), step.rows) << step.what;
        EXPECT_EQ(ListRows(), step.rows) << step.what;
    }
}

TEST_F(CandidateListBoxTest, SelectionFollowsItsEntryAndTheUsersChoice) {
    for (const char* word : {"ant", "bee", "cow"}) {
        list_.InsertCandidate(-1, word);
    }
    EXPECT_TRUE(list_.SetSelection(2));
    // SetSelection moves the control's own selection.
    EXPECT_EQ(SendMessageW(control_, LB_GETCURSEL, 0, 0), 2);
    // The user picks another row in the control itself.
    SendMessageW(control_, LB_SETCURSEL, 0, 0);
    // GetSelection reads it back from the control, so a change made there shows up.
    EXPECT_EQ(list_.GetSelection(), 0);
    EXPECT_EQ(list_.GetCandidate(list_.GetSelection()), "ant");
    // -1 clears the selection and succeeds; 3 is past the three rows and fails.
    EXPECT_TRUE(list_.SetSelection(-1));
    EXPECT_EQ(list_.GetSelection(), -1);
    EXPECT_FALSE(list_.SetSelection(3));
}

TEST_F(CandidateListBoxTest, SingleByteWordsComeBackByteForByte) {
    const std::string word = "caf\xe9";  // a Latin-1 letter above 127
    ASSERT_TRUE(list_.InsertCandidate(-1, word));
    EXPECT_EQ(list_.GetCandidate(0), word);
    // The byte above 127 shows in the control as the character with that same number.
    EXPECT_EQ(ControlRows(), std::vector<std::wstring>{L"caf\u00e9"});
}

TEST_F(CandidateListBoxTest, AFillAsksOnceToBeDrawn) {
    for (const char* word : {"ant", "bee", "cow", "doe"}) {
        list_.InsertCandidate(-1, word);
    }
    // Four inserts and a delete make one fill: one kThaw for all of them.
    list_.DeleteCandidate(0);
    EXPECT_TRUE(ThawPosted());
    EXPECT_FALSE(ThawPosted()) << "one request for the whole fill";
    // Ending the fill; the control then holds the three remaining words.
    list_.Thaw();
    EXPECT_EQ(ControlRows(), (std::vector<std::wstring>{L"bee", L"cow", L"doe"}));
    // The next change is the next fill.
    list_.InsertCandidate(-1, "elk");
    // After Thaw the next change asks again.
    EXPECT_TRUE(ThawPosted());
}

TEST_F(CandidateListBoxTest, APointPastTheLastEntryNamesNone) {
    list_.InsertCandidate(-1, "gnu");
    // Ends the fill that the insert started before any row is measured.
    list_.Thaw();
    RECT first{};
    // The row's rectangle comes in the control's client coordinates; EntryAtScreenPoint takes
    // screen coordinates, hence each conversion below.
    SendMessageW(control_, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
    POINT on{first.left + 3, first.top + 3};
    ClientToScreen(control_, &on);
    EXPECT_EQ(list_.EntryAtScreenPoint(on), 0);
    // Below the only row there is no entry, so -1 comes back.
    POINT below{first.left + 3, first.bottom + 20};
    ClientToScreen(control_, &below);
    EXPECT_EQ(list_.EntryAtScreenPoint(below), -1);
    POINT outside{-500, -500};
    // A point far outside the control also names none.
    EXPECT_EQ(list_.EntryAtScreenPoint(outside), -1);
}

}  // namespace
}  // namespace tresmic::win32ui
