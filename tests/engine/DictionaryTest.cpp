/*
 * Tests the dictionary through its globals. Settings.Dictionary names the file, LoadDictionary
 * fills DictionaryBuffer, ForEachWord walks the words in that block, RemoveWord takes every copy
 * of a word out of it, and SaveDictionary writes the file back. The fixture points the setting at
 * a scratch file and unloads before and after each test, so no block or flag passes from one test
 * to the next. RemoveWord and SaveDictionary act only while DictionaryBuffer.loaded is set, which
 * is why Load stores LoadDictionary's result there as the engine's worker does. Parameterized
 * cases fix what counts as a word and which bytes a save keeps.
 */
#include "engine/Dictionary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../common/ScratchDir.h"
#include "settings/Config.h"
#include "settings/Paths.h"
#include "settings/Settings.h"

namespace tresmic {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::ScratchDir;
using testing::WriteBytes;
using namespace std::string_literals;
using Words = std::vector<std::string>;

// Copies each word ForEachWord reports, in block order, into owned strings so tests can compare it
// with a plain vector.
Words WordsInBlock() {
    Words words;
    ForEachWord(DictionaryBuffer, [&](std::string_view w) { words.emplace_back(w); });
    return words;
}

// Each test gets its own dictionary file and an empty block, and leaves both as it found them.
class DictionaryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The user's setting is kept so TearDown can put it back.
        savedDictionary = Settings.Dictionary;
        Settings.Dictionary = path;
        // Drops any block a previous test left loaded.
        UnloadDictionary();
        // A failed load sets missing and the tests read it, so it is cleared by hand here and
        // again in TearDown.
        DictionaryBuffer.missing = false;
    }
    void TearDown() override {
        UnloadDictionary();
        DictionaryBuffer.missing = false;
        Settings.Dictionary = savedDictionary;
    }
    // Writes bytes as the dictionary file and loads it the way the engine's worker does.
    bool Load(std::string_view bytes) {
        WriteBytes(path, bytes);
        // loaded is set here rather than by LoadDictionary, so a test that calls LoadDictionary
        // alone leaves the edit functions refusing.
        DictionaryBuffer.loaded = LoadDictionary();
        return DictionaryBuffer.loaded;
    }

    ScratchDir scratch;
    // scratch is declared before path, so the scratch folder already exists when path is computed
    // from it.
    std::string path = scratch.file("words.dat");
    std::string savedDictionary;
};

struct WordsCase {
    const char* what;
    std::string bytes;
    // The words ForEachWord must report, in file order.
    Words words;
};

class DictionaryWords : public DictionaryTest, public ::testing::WithParamInterface<WordsCase> {};

// The block holds the file's bytes with every byte that is not an ASCII letter turned to NUL, plus
// one NUL after the end. For example, "don't\r\n" becomes "don\0t\0\0" and then the final NUL, and
// size stays the file's size of 7.
TEST_P(DictionaryWords, AreTheRunsOfAsciiLetters) {
    const WordsCase& c = GetParam();
    ASSERT_TRUE(Load(c.bytes)) << c.what;
    EXPECT_FALSE(DictionaryBuffer.missing);
    EXPECT_EQ(WordsInBlock(), c.words) << c.what;
    ASSERT_EQ(DictionaryBuffer.size, c.bytes.size());
    const char* text = DictionaryBuffer.text.get();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text[DictionaryBuffer.size], '\0');
    for (size_t i = 0; i < c.bytes.size(); ++i) {
        const char b = c.bytes[i];
        const bool letter = (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z');
        EXPECT_EQ(text[i], letter ? b : '\0') << c.what << " byte " << i;
    }
}

// A one-letter run on the file's last byte is never reported: "a" gives nothing and "don't" gives
// only don. A word that merely ends on the last byte is kept, as with dog in "cat\r\ndog". A
// single letter elsewhere, as in "don't\r\n", is still a word.
INSTANTIATE_TEST_SUITE_P(
    Cases, DictionaryWords,
    ::testing::Values(WordsCase{"CR LF lines", "cat\r\ndog\r\n", {"cat", "dog"}},
                      WordsCase{"LF lines", "cat\ndog\n", {"cat", "dog"}},
                      WordsCase{"CR lines", "cat\rdog\r", {"cat", "dog"}},
                      WordsCase{"apostrophe splits", "don't\r\n", {"don", "t"}},
                      WordsCase{"digits and spaces split", "ab1cd ef\r\n", {"ab", "cd", "ef"}},
                      WordsCase{"empty file", "", {}}, WordsCase{"one byte", "a", {}},
                      WordsCase{"last word without line end", "cat\r\ndog", {"cat", "dog"}},
                      WordsCase{"no word starts on the last byte", "cat\r\nd", {"cat"}},
                      WordsCase{"no word after the apostrophe at the end", "don't", {"don"}},
                      WordsCase{"case kept", "Cat\r\nCAT\r\n", {"Cat", "CAT"}},
                      WordsCase{"NUL bytes split", "ca\0t\r\n"s, {"ca", "t"}},
                      WordsCase{"bytes above 127 are not letters",
                                "caf\xE9\r\n\xC4pfel\r\nna\xEFve\r\n",
                                {"caf", "pfel", "na", "ve"}},
                      WordsCase{"only separators", "\r\n\r\n  ..\r\n", {}}));

// A file that cannot be opened leaves no text and a size of 0, and sets missing. The second half
// shows that a later successful load clears it again.
TEST_F(DictionaryTest, MissingFileSetsMissingAndHoldsNothing) {
    Settings.Dictionary = scratch.file("absent.dat");
    EXPECT_FALSE(LoadDictionary());
    EXPECT_TRUE(DictionaryBuffer.missing);
    EXPECT_EQ(DictionaryBuffer.text, nullptr);
    EXPECT_EQ(DictionaryBuffer.size, 0u);

    Settings.Dictionary = path;
    ASSERT_TRUE(Load("cat\r\n"));
    EXPECT_FALSE(DictionaryBuffer.missing) << "a later successful load clears it";
}

// A directory at the path is treated the same as an absent file: missing is set and no text is
// kept.
TEST_F(DictionaryTest, FolderInsteadOfAFileCountsAsMissing) {
    fs::create_directories(scratch.path() / "folder.dat");
    Settings.Dictionary = scratch.file("folder.dat");
    EXPECT_FALSE(LoadDictionary());
    EXPECT_TRUE(DictionaryBuffer.missing);
    EXPECT_EQ(DictionaryBuffer.text, nullptr);
}

// The file is exactly 0xFFFFFFFF bytes long. The load fails but missing stays false, so callers
// can tell this failure from an absent file.
TEST_F(DictionaryTest, FileTooLargeForTheBlockFailsWithoutMissing) {
    {
        WriteBytes(path, "");
        std::error_code ec;
        // resize_file extends the empty file without writing data. Where the file system refuses,
        // the test is skipped.
        fs::resize_file(path, uintmax_t{0xFFFFFFFFu}, ec);  // sparse: takes no disk space
        if (ec) {
            GTEST_SKIP() << "cannot make a 4 GiB file here: " << ec.message();
        }
    }
    EXPECT_FALSE(LoadDictionary());
    EXPECT_FALSE(DictionaryBuffer.missing);
    EXPECT_EQ(DictionaryBuffer.text, nullptr);
    EXPECT_EQ(DictionaryBuffer.size, 0u);
}

// RemoveWord returns true when it took out at least one copy; the second call finds none. Saving
// with "" adds no word and writes the file without the removed lines.
TEST_F(DictionaryTest, RemoveWordRemovesEveryCopyAndTheSaveWritesNone) {
    ASSERT_TRUE(Load("cat\r\ndog\r\ncat\r\nemu\r\n"));
    EXPECT_TRUE(RemoveWord("cat"));
    EXPECT_EQ(WordsInBlock(), (Words{"dog", "emu"}));
    EXPECT_FALSE(RemoveWord("cat")) << "nothing left to find";
    ASSERT_TRUE(SaveDictionary(""));
    EXPECT_EQ(ReadBytes(path), "dog\r\nemu\r\n");
}

// Only an exact-case match of 3 to 6 letters can be removed: "Cat" differs in case, "ox" has 2
// letters, "bananas" has 7 and "ca" is too short. Each refusal returns false and leaves the block
// as it was, while the 6-letter "zebras" goes.
TEST_F(DictionaryTest, RemoveWordIsCaseSensitiveAndOnlyForThreeToSixLetters) {
    ASSERT_TRUE(Load("cat\r\nox\r\nbananas\r\nzebras\r\n"));
    EXPECT_FALSE(RemoveWord("Cat"));
    EXPECT_FALSE(RemoveWord("ox"));
    EXPECT_FALSE(RemoveWord("bananas"));
    EXPECT_FALSE(RemoveWord("ca"));
    EXPECT_EQ(WordsInBlock(), (Words{"cat", "ox", "bananas", "zebras"}));
    EXPECT_TRUE(RemoveWord("zebras"));
    EXPECT_EQ(WordsInBlock(), (Words{"cat", "ox", "bananas"}));
}

// The fixture unloaded and Load was not called, so both calls refuse and the file keeps its bytes.
TEST_F(DictionaryTest, NothingChangesWhileNotLoaded) {
    WriteBytes(path, "cat\r\n");
    EXPECT_FALSE(RemoveWord("cat"));
    EXPECT_FALSE(SaveDictionary("fox"));
    EXPECT_EQ(ReadBytes(path), "cat\r\n");
}

// A save writes the loaded bytes, adds CR LF if the last line lacks one, then appends the word and
// CR LF. The block is not changed. Beside the file only a .lock file remains. The new word shows
// only after UnloadDictionary and a fresh LoadDictionary.
TEST_F(DictionaryTest, SaveKeepsTheFileThenAppendsTheNewWord) {
    ASSERT_TRUE(Load("dog cat\nemu's\rCat"));
    ASSERT_TRUE(SaveDictionary("fox"));
    EXPECT_EQ(ReadBytes(path), "dog cat\nemu's\rCat\r\nfox\r\n")
        << "the last line gets a line end so that fox stands on its own";
    EXPECT_EQ(WordsInBlock(), (Words{"dog", "cat", "emu", "s", "Cat"}))
        << "the block holds fox only after the next load";
    EXPECT_EQ(scratch.entries(), (Words{"words.dat", "words.dat.lock"}))
        << "no temporary file left";

    UnloadDictionary();
    EXPECT_FALSE(DictionaryBuffer.loaded);
    EXPECT_EQ(DictionaryBuffer.text, nullptr);
    DictionaryBuffer.loaded = LoadDictionary();
    ASSERT_TRUE(DictionaryBuffer.loaded);
    EXPECT_EQ(WordsInBlock(), (Words{"dog", "cat", "emu", "s", "Cat", "fox"}));
}

// A save writes back every byte it was loaded with except the removed words' letters; a line left
// without any letter goes as a whole, line end included.
struct KeepCase {
    const char* what;
    std::string bytes;
    // Passed to RemoveWord in order, and each call must succeed.
    std::vector<std::string> remove;
    // Given to SaveDictionary; "" appends nothing.
    std::string add;
    std::string saved;
};

class DictionaryKeepsLines : public DictionaryTest, public ::testing::WithParamInterface<KeepCase> {};

// Loads, removes, saves, and compares the file's bytes with saved.
TEST_P(DictionaryKeepsLines, OnSave) {
    const KeepCase& c = GetParam();
    ASSERT_TRUE(Load(c.bytes)) << c.what;
    for (const std::string& word : c.remove) {
        EXPECT_TRUE(RemoveWord(word)) << c.what << ": " << word;
    }
    ASSERT_TRUE(SaveDictionary(c.add)) << c.what;
    EXPECT_EQ(ReadBytes(path), c.saved) << c.what;
}

// In "every copy's line goes", each removed line takes its own ending (LF, CR LF or CR), and the
// final "cat" without an ending goes whole, leaving "dog\nemu\r". In "a line with other letters",
// only the removed letters go: "cat dog\r\n" keeps " dog\r\n" and "don't" keeps "'t". For an empty
// file no line end comes before the added word.
INSTANTIATE_TEST_SUITE_P(
    Cases, DictionaryKeepsLines,
    ::testing::Values(
        KeepCase{"bytes above 127, apostrophes and hyphens",
                 "caf\xC3\xA9\r\nna\xC3\xAFve\r\ncat\r\ncot\r\ndon't\r\nNew-York\r\nZo\xC3\xAB\r\n",
                 {},
                 "dog",
                 "caf\xC3\xA9\r\nna\xC3\xAFve\r\ncat\r\ncot\r\ndon't\r\nNew-York\r\nZo\xC3\xAB\r\ndog\r\n"},
        KeepCase{"a removed word's line goes, its neighbours stay",
                 "caf\xC3\xA9\r\ncat\r\ncot\r\ndon't\r\n", {"cat"}, "",
                 "caf\xC3\xA9\r\ncot\r\ndon't\r\n"},
        KeepCase{"every copy's line goes", "cat\ndog\ncat\r\nemu\rcat", {"cat"}, "",
                 "dog\nemu\r"},
        KeepCase{"a line with other letters keeps them and its other bytes",
                 "cat dog\r\ndon't\r\n", {"cat", "don"}, "", " dog\r\n't\r\n"},
        KeepCase{"lines without letters stay", "\r\n# words\r\n--\r\n\r\n", {}, "fox",
                 "\r\n# words\r\n--\r\n\r\nfox\r\n"},
        KeepCase{"NUL bytes and blanks stay", std::string("ab\0cd \t\r\ncat\r\n", 12), {"cat"}, "",
                 std::string("ab\0cd \t\r\n", 9)},
        KeepCase{"remove then add", "cat\r\ndog\r\n", {"dog"}, "fox", "cat\r\nfox\r\n"},
        KeepCase{"empty file", "", {}, "fox", "fox\r\n"},
        KeepCase{"a last line without a line end", "cat", {}, "fox", "cat\r\nfox\r\n"}));

// The second save starts again from the loaded bytes with both removals applied, so neither cat
// nor emu is written. It does not reread what the first save wrote.
TEST_F(DictionaryTest, RemovesSavedTwiceKeepTheFileInStepWithTheBlock) {
    // The main window removes and saves without reloading; each save starts from the loaded bytes.
    ASSERT_TRUE(Load("Zo\xC3\xAB\r\ncat\r\ndog\r\nemu\r\n"));
    ASSERT_TRUE(RemoveWord("cat"));
    ASSERT_TRUE(SaveDictionary(""));
    ASSERT_TRUE(RemoveWord("emu"));
    ASSERT_TRUE(SaveDictionary(""));
    EXPECT_EQ(ReadBytes(path), "Zo\xC3\xAB\r\ndog\r\n");
}

// empty is set when the loaded text holds no run of at least two letters. The second load has only
// é's bytes, digits and a lone x, so it is still empty, while "\r\ncat" is not. Unloading clears
// the flag.
TEST_F(DictionaryTest, AnEmptyFileOrOneWithoutWordsIsMarkedEmpty) {
    ASSERT_TRUE(Load(""));
    EXPECT_TRUE(DictionaryBuffer.empty);
    ASSERT_TRUE(Load("\xC3\xA9\r\n12\r\nx"));
    EXPECT_TRUE(DictionaryBuffer.empty) << "no run of two letters";
    ASSERT_TRUE(Load("\r\ncat"));
    EXPECT_FALSE(DictionaryBuffer.empty);
    UnloadDictionary();
    EXPECT_FALSE(DictionaryBuffer.empty);
}

// The added word is written as typed, with its capital and hyphen. A word holding LF, CR or NUL
// would split a line, so it is refused and the file stays as it was.
TEST_F(DictionaryTest, AWordIsStoredAsTypedButNeverAsMoreThanOneLine) {
    ASSERT_TRUE(Load("cat\r\n"));
    EXPECT_TRUE(SaveDictionary("Ab-c"));
    EXPECT_EQ(ReadBytes(path), "cat\r\nAb-c\r\n");
    for (const std::string& word : {std::string("ab\ncd"), std::string("ab\rcd"),
                                   std::string("ab\0cd", 5)}) {
        EXPECT_FALSE(SaveDictionary(word));
        EXPECT_EQ(ReadBytes(path), "cat\r\nAb-c\r\n");
    }
}

// Neither failed save changes the original file. A missing parent folder is not created. A
// directory standing at the path is left in place. A lock file is made beside taken.dat even
// though that save fails, but no temporary file remains.
TEST_F(DictionaryTest, SaveFailureLeavesTheOldFileAsItWas) {
    ASSERT_TRUE(Load("cat\r\ndog\r\n"));
    ASSERT_TRUE(RemoveWord("cat"));

    // A folder that does not exist is not created for a dictionary.
    Settings.Dictionary = (scratch.path() / "gone" / "words.dat").string();
    EXPECT_FALSE(SaveDictionary("fox"));
    EXPECT_FALSE(fs::exists(scratch.path() / "gone"));

    // A folder where the file should be.
    fs::create_directories(scratch.path() / "taken.dat");
    Settings.Dictionary = scratch.file("taken.dat");
    EXPECT_FALSE(SaveDictionary("fox"));
    EXPECT_TRUE(fs::is_directory(scratch.path() / "taken.dat"));

    Settings.Dictionary = path;
    EXPECT_EQ(ReadBytes(path), "cat\r\ndog\r\n");
    EXPECT_EQ(scratch.entries(), (Words{"taken.dat", "taken.dat.lock", "words.dat"}));
}

TEST_F(DictionaryTest, SaveOverAReadOnlyFileFailsAndKeepsIt) {
    // Skipped when the process can write a read-only file anyway, as root can.
    if (!testing::ReadOnlyFileIsEnforced(scratch)) {
        GTEST_SKIP() << "a read-only file can still be written by this process (root)";
    }
    ASSERT_TRUE(Load("cat\r\ndog\r\n"));
    fs::permissions(path, fs::perms::owner_read);
    EXPECT_FALSE(SaveDictionary("fox"));
    // Write permission is given back before the file is read and compared.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(ReadBytes(path), "cat\r\ndog\r\n");
    EXPECT_EQ(scratch.entries(), (Words{"words.dat", "words.dat.lock"}));
}

// 300000 lines of "word" plus a letter and CR LF make 2.1 million bytes with only 26 distinct
// words. Every repeat is counted, and a save with no edits gives back the same bytes.
TEST_F(DictionaryTest, LargeFileKeepsEveryWord) {
    std::string bytes;
    for (int i = 0; i < 300000; ++i) {
        bytes += "word";
        bytes += static_cast<char>('a' + i % 26);
        bytes += "\r\n";
    }
    ASSERT_TRUE(Load(bytes));
    size_t count = 0;
    ForEachWord(DictionaryBuffer, [&](std::string_view) { ++count; });
    EXPECT_EQ(count, 300000u);
    ASSERT_TRUE(SaveDictionary(""));
    EXPECT_EQ(ReadBytes(path), bytes) << "a save of a CR LF file of words gives the same bytes";
}

// Only the exact text "dictionary.dat" is joined to the executable's folder. "Dictionary.dat" is
// kept as a relative path, and a full path is returned as given.
TEST_F(DictionaryTest, OnlyTheExactDefaultNameMeansBesideTheExecutable) {
    Settings.Dictionary = "dictionary.dat";
    EXPECT_EQ(DictionaryPath(), GetModuleDir() + PathSeparator() + "dictionary.dat");
    Settings.Dictionary = "Dictionary.dat";
    EXPECT_EQ(DictionaryPath(), "Dictionary.dat");
    Settings.Dictionary = scratch.file("x.dat");
    EXPECT_EQ(DictionaryPath(), scratch.file("x.dat"));
}

// The default name means the user's copy beside the settings once there is one, else the
// shipped file; a save of the default writes the user's copy, into a folder made for it, and
// leaves the file it was loaded from as it was.
class OwnDictionaryTest : public DictionaryTest {
  protected:
    // The settings file is placed in scratch/Tresmic, a folder that does not exist yet, so the
    // default name at first finds no user copy there.
    void SetUp() override {
        DictionaryTest::SetUp();
        SetSettingsFilePath(own);
    }
    void TearDown() override {
        // Cleared before the base TearDown, the reverse of SetUp's order.
        SetSettingsFilePath("");
        DictionaryTest::TearDown();
    }
    std::string own = scratch.file("Tresmic") + "/Korvane.ini";
    // The user's copy, beside the settings file.
    std::string ownDictionary = scratch.file("Tresmic") + "/dictionary.dat";
};

TEST_F(OwnDictionaryTest, DefaultNameIsTheUsersCopyOnceThereIsOne) {
    // With no user copy yet, the default name resolves to the shipped file.
    Settings.Dictionary = "dictionary.dat";
    EXPECT_EQ(DictionaryPath(), ShippedFilePath("dictionary.dat")) << "no copy yet";
    fs::create_directories(scratch.path() / "Tresmic");
    WriteBytes(ownDictionary, "zebra\r\n");
    // The paths are compared as fs::path against a normalized form, so separators and dot segments
    // do not matter.
    EXPECT_EQ(fs::path(DictionaryPath()), fs::path(ownDictionary).lexically_normal());
    DictionaryBuffer.loaded = LoadDictionary();
    ASSERT_TRUE(DictionaryBuffer.loaded);
    EXPECT_EQ(WordsInBlock(), Words{"zebra"}) << "the user's words, not the shipped ones";
}

// The bytes are loaded from path, then the setting is switched to the default. The save creates
// the Tresmic folder and the user's copy with the edit. It leaves path as it was, and the default
// then resolves to the copy.
TEST_F(OwnDictionaryTest, SavingTheDefaultWritesTheUsersCopyOnly) {
    // Loaded from elsewhere, as from the shipped file, which a save must not touch.
    ASSERT_TRUE(Load("apple\r\ncat\r\n"));
    Settings.Dictionary = "dictionary.dat";
    ASSERT_TRUE(RemoveWord("cat"));
    ASSERT_TRUE(SaveDictionary("dog"));
    EXPECT_EQ(ReadBytes(path), "apple\r\ncat\r\n");
    EXPECT_EQ(ReadBytes(ownDictionary), "apple\r\ndog\r\n");
    EXPECT_EQ(fs::path(DictionaryPath()), fs::path(ownDictionary).lexically_normal());
}

// A file set by path is saved in place, and no Tresmic folder or user copy appears.
TEST_F(OwnDictionaryTest, AChosenFileIsWrittenWhereItIsAndNowhereElse) {
    ASSERT_TRUE(Load("apple\r\n"));
    ASSERT_TRUE(SaveDictionary("dog"));
    EXPECT_EQ(ReadBytes(path), "apple\r\ndog\r\n");
    EXPECT_FALSE(fs::exists(scratch.path() / "Tresmic")) << "no user copy of a chosen file";
}

// "Dictionary.dat" differs in case from the default name, so it is opened relative to the current
// folder. The folder is restored before any assertion, so a failing check cannot leave it changed
// for later tests.
TEST_F(DictionaryTest, NameInAnotherCaseIsOpenedFromTheCurrentFolder) {
    const fs::path before = fs::current_path();
    WriteBytes(scratch.path() / "Dictionary.dat", "zebra\r\n");
    fs::current_path(scratch.path());
    Settings.Dictionary = "Dictionary.dat";
    DictionaryBuffer.loaded = LoadDictionary();
    fs::current_path(before);
    ASSERT_TRUE(DictionaryBuffer.loaded);
    EXPECT_EQ(WordsInBlock(), Words{"zebra"});
}

}  // namespace
}  // namespace tresmic
