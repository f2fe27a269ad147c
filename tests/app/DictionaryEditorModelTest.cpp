/*
 * Tests the dictionary editor model against a fake view whose controls are plain fields, over a
 * real dictionary file in a scratch folder loaded through the global DictionaryBuffer and
 * Settings. Each test starts with kWords stored and loaded. Search, add, remove, file changes and
 * mouse moves are driven through the model; the results are read from the fake view, the model's
 * status text and the file's bytes. Changes to the file wait on the busy callback, which the
 * fixture answers from a countdown, while the view handles events. TearDown unloads the dictionary
 * and restores the settings, since both are process-wide.
 */
#include "app/DictionaryEditorModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../common/ScratchDir.h"
#include "engine/Dictionary.h"
#include "settings/Config.h"
#include "settings/Settings.h"

namespace tresmic {
namespace {

using testing::ReadBytes;
using testing::ScratchDir;
using testing::WriteBytes;

// Holds words of two to six letters, some that differ only in case (cats, CATS) and a capitalised
// Emu. Each search, length and case rule is met by at least one word. Lines end in CR LF, as
// appended words do.
const char kWords[] =
    "cab\r\ncat\r\ncatnip\r\ncattle\r\ncats\r\ncog\r\nCATS\r\ndog\r\nca\r\nEmu\r\n";

// The dialog's controls as fields, with every status line drawn.
class FakeEditorView final : public DictionaryEditorView {
  public:
    std::string TypedWord() const override { return typed; }
    void ClearWord() override { typed.clear(); }
    void ShowResults(const std::vector<std::string>& words, int select) override {
        results = words;
        selected = select;
    }
    void AddResult(const std::string& word) override {
        results.push_back(word);
        // Sorted with the model's own ListsBefore, so that an added word takes its place in the
        // model's order.
        std::sort(results.begin(), results.end(), DictionaryEditorModel::ListsBefore);
    }
    std::optional<std::string> SelectedResult() const override {
        // An out-of-range selection, including -1 for no selection, reads as none.
        if (selected < 0 || selected >= static_cast<int>(results.size())) {
            return std::nullopt;
        }
        return results[static_cast<size_t>(selected)];
    }
    void ShowFileName(const std::string& path) override { fileName = path; }
    void ShowStatus(const std::string& text) override { statuses.push_back(text); }
    std::optional<std::string> ChooseDictionaryFile() override { return chosen; }
    // Counts rounds only, so a test can see that the model kept events going while it waited.
    void HandleEvents(int /*wait_ms*/) override { ++eventRounds; }

    std::string typed;
    std::vector<std::string> results;
    int selected = -1;
    std::string fileName;
    std::vector<std::string> statuses;
    std::optional<std::string> chosen;
    int eventRounds = 0;
};

class DictionaryEditorModelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The settings file goes in the scratch folder, so values saved by ChangeFile land there;
        // the global Settings are copied for TearDown.
        SetSettingsFilePath(scratch.file("Korvane.ini"));
        saved = Settings;
        Load(kWords);
    }
    void TearDown() override {
        UnloadDictionary();
        DictionaryBuffer.missing = false;
        SetSettingsFilePath("");
        Settings = saved;
    }
    // Stores words as the dictionary file and loads it as the engine does.
    void Load(const std::string& words) {
        WriteBytes(path, words);
        Settings.Dictionary = path;
        DictionaryBuffer.loaded = LoadDictionary();
        // missing is the opposite of loaded, so a failed load reads as a missing dictionary.
        DictionaryBuffer.missing = !DictionaryBuffer.loaded;
    }
    void Type(const std::string& text) {
        view.typed = text;
        model.Search();
    }

    ScratchDir scratch;
    std::string path = scratch.file("words.dat");
    SettingsRecord saved;
    FakeEditorView view;
    int busyPolls = 0;  // how many polls the engine stays busy for
    // Each poll counts busyPolls down and answers busy while it was above zero: with 20, the first
    // twenty polls answer busy and the twenty-first answers idle.
    DictionaryEditorModel model{view, [this] { return busyPolls-- > 0; }};
};

TEST_F(DictionaryEditorModelTest, OpensReadyWithTheFileInUse) {
    model.Open();
    EXPECT_EQ(model.statusText(), "Ready");
    EXPECT_EQ(view.fileName, path);
}

// The default name reads the user's copy beside the settings once a save made one: the field
// names that file, not the shipped one the program started from.
TEST_F(DictionaryEditorModelTest, TheDefaultNameShowsTheUsersCopyOnceThereIsOne) {
    const std::string own = scratch.file(keys::Dictionary.defaultValue);
    // The user's copy is written into the scratch folder, which also holds the settings file.
    WriteBytes(own, kWords);
    Settings.Dictionary = keys::Dictionary.defaultValue;
    DictionaryBuffer.loaded = LoadDictionary();
    ASSERT_TRUE(DictionaryBuffer.loaded);
    model.Open();
    EXPECT_EQ(view.fileName, own);

    Type("ca");
    view.typed = "camel";
    model.Add();
    EXPECT_EQ(model.statusText(), "Added - camel");
    // The added word goes to the end of the user's copy, with CR LF, and the shown name stays that
    // file.
    EXPECT_EQ(view.fileName, own);
    EXPECT_EQ(ReadBytes(own), std::string(kWords) + "camel\r\n");
}

TEST_F(DictionaryEditorModelTest, AFileWithoutWordsOpensSayingItIsEmpty) {
    Load("\r\n");
    model.Open();
    EXPECT_EQ(model.statusText(), "Dictionary empty");
}

TEST_F(DictionaryEditorModelTest, SearchListsThreeToSixLetterWordsBeginningWithTheText) {
    using Words = std::vector<std::string>;
    struct Case {
        const char* typed;
        Words listed;
        int selected;
    };
    for (const Case& c : {
             // Words are compared lower-cased against the typed text as typed: c finds CATS and
             // emu finds Emu, while a typed capital matches nothing. At two letters, ca is never
             // listed. A single result is selected (0); more than one leaves no selection (-1).
             Case{"c", Words{"cab", "cat", "catnip", "CATS", "cats", "cattle", "cog"}, -1},
             Case{"ca", Words{"cab", "cat", "catnip", "CATS", "cats", "cattle"}, -1},
             Case{"catn", Words{"catnip"}, 0},
             Case{"C", Words{}, -1},  // typed capitals find nothing
             Case{"emu", Words{"Emu"}, 0},
         }) {
        SCOPED_TRACE(c.typed);
        Type(c.typed);
        EXPECT_EQ(view.results, c.listed);
        EXPECT_EQ(view.selected, c.selected);
    }
    view.results = {"kept"};
    Type("");  // an empty field keeps the list
    EXPECT_EQ(view.results, Words{"kept"});
}

TEST_F(DictionaryEditorModelTest, AddRefusesListedWordsAndWrongLengths) {
    // emu matches Emu, so the check for listed words ignores the word's case.
    Type("emu");
    model.Add();
    EXPECT_EQ(model.statusText(), "emu - Already in dictionary");
    // ox has two letters and bananas seven, one either side of the 3 to 6 range.
    for (const char* word : {"ox", "bananas"}) {
        view.typed = word;
        model.Add();
        EXPECT_EQ(model.statusText(), "3 to 6 letter words only");
    }
    // None of the refusals touches the file.
    EXPECT_EQ(ReadBytes(path), kWords);
}

TEST_F(DictionaryEditorModelTest, AddingANewWordAppendsItAndLeavesTheReloadToTheEngine) {
    Type("zebra");
    model.Add();
    EXPECT_EQ(model.statusText(), "Added - zebra");
    // The word goes at the end of the file, not in sorted order.
    EXPECT_EQ(ReadBytes(path), std::string(kWords) + "zebra\r\n");
    EXPECT_EQ(view.results, std::vector<std::string>{"zebra"});
    // Adding unloads the dictionary, so the engine has to load the file again.
    EXPECT_FALSE(DictionaryBuffer.loaded);
    // Until the engine loads the file again nothing changes.
    Type("zebras");
    model.Add();
    // With nothing loaded, a further add neither changes the list nor writes the file.
    EXPECT_EQ(view.results, std::vector<std::string>{"zebra"});
    EXPECT_EQ(ReadBytes(path), std::string(kWords) + "zebra\r\n");
}

TEST_F(DictionaryEditorModelTest, RemoveNeedsASelectionThenRemovesTheWordFromTheFile) {
    Type("co");
    view.selected = -1;
    model.Remove();
    EXPECT_EQ(model.statusText(), "Select a word to remove");
    Type("ca");
    view.selected = 1;  // cat
    model.Remove();
    EXPECT_EQ(model.statusText(), "Removed - cat");
    EXPECT_EQ(view.results, (std::vector<std::string>{"cab", "catnip", "CATS", "cats", "cattle"}));
    // The file is rewritten without that line, with the other lines in their old order.
    EXPECT_EQ(ReadBytes(path),
              "cab\r\ncatnip\r\ncattle\r\ncats\r\ncog\r\nCATS\r\ndog\r\nca\r\nEmu\r\n");
    // Unlike adding, removing keeps the dictionary loaded.
    EXPECT_TRUE(DictionaryBuffer.loaded);
}

TEST_F(DictionaryEditorModelTest, ChoosingTheSameFileKeepsItLoadedAndAnotherUnloadsIt) {
    model.Open();
    Type("ca");
    // Choosing the file already in use clears the field and the list, keeps the dictionary loaded
    // and saves the file's path to the settings file.
    view.chosen = path;
    model.ChangeFile();
    EXPECT_EQ(model.statusText(), "Ready");
    EXPECT_TRUE(view.typed.empty());
    EXPECT_TRUE(view.results.empty());
    EXPECT_TRUE(DictionaryBuffer.loaded);
    EXPECT_EQ(CConfig().Get(keys::Dictionary), path);

    // A different file unloads the dictionary and becomes the setting, the shown name and the
    // saved value.
    view.chosen = scratch.file("other.dat");
    model.ChangeFile();
    EXPECT_FALSE(DictionaryBuffer.loaded);
    EXPECT_EQ(Settings.Dictionary, *view.chosen);
    EXPECT_EQ(view.fileName, *view.chosen);
    EXPECT_EQ(CConfig().Get(keys::Dictionary), *view.chosen);
}

TEST_F(DictionaryEditorModelTest, CancellingTheFileChoiceChangesNothing) {
    model.Open();
    Type("ca");
    // view.chosen is empty, as when the dialog is cancelled, so the list, Settings and the saved
    // value (still the default) stay as they were.
    model.ChangeFile();
    EXPECT_EQ(view.results.size(), 6U);
    EXPECT_EQ(Settings.Dictionary, path);
    EXPECT_EQ(CConfig().Get(keys::Dictionary), keys::Dictionary.defaultValue);
}

TEST_F(DictionaryEditorModelTest, AMissingDictionaryIsSaidAtEveryMouseMoveAndBlocksAdd) {
    Settings.Dictionary = scratch.file("none.dat");
    DictionaryBuffer.loaded = LoadDictionary();
    DictionaryBuffer.missing = !DictionaryBuffer.loaded;
    model.Open();
    // Open says Ready even with the dictionary missing; only a mouse move shows that it is
    // missing.
    EXPECT_EQ(model.statusText(), "Ready");
    model.OnMouseMoved();
    EXPECT_EQ(model.statusText(), "Dictionary missing");
    view.typed = "cat";
    // While the dictionary is missing, an add is refused without writing anything.
    model.Add();
    EXPECT_EQ(model.statusText(), "Dictionary missing");
}

TEST_F(DictionaryEditorModelTest, ChangesWaitForARunningEngineKeepingEventsGoing) {
    model.Open();
    busyPolls = 20;
    view.typed = "zebu";
    // The engine answers busy for twenty polls, and the model waits through them, handling events
    // each round.
    model.Add();
    EXPECT_GT(view.eventRounds, 0);
    EXPECT_EQ(model.statusText(), "Added - zebu");
    // The waiting line came and went.
    EXPECT_EQ(view.statuses, (std::vector<std::string>{"Ready", "Waiting for the word engine...",
                                                       "Ready", "Added - zebu"}));
}

TEST_F(DictionaryEditorModelTest, AnEngineThatStaysBusyMakesTheChangeRefuse) {
    // The engine answers busy for more polls than the model waits through, so it refuses the
    // change and leaves the file as it was.
    busyPolls = 1 << 30;
    view.typed = "zebu";
    model.Add();
    EXPECT_EQ(model.statusText(), "Word engine busy - try again");
    EXPECT_EQ(ReadBytes(path), kWords);
}

}  // namespace
}  // namespace tresmic
