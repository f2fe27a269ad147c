/*
 * Tests the settings-file code in two layers. IniFindValue picks one value out of a file's text,
 * and IniLeadingInt turns a value into an int. IniSetValue returns the text with one value
 * changed, or nothing when the entry could not be read back. IniFile applies these to a real file
 * through ReadInt, ReadString and Write. Parameter tables pin the text rules case by case, and the
 * disk tests check what is left in the folder after each read or write, failures included. Every
 * IniSet case reads its result back through IniFindValue, so the writer and the reader must keep
 * the same rules.
 */
#include "settings/IniFile.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "../common/ScratchDir.h"

namespace tresmic {
namespace {

using testing::ReadBytes;
using testing::ScratchDir;
using testing::WriteBytes;
using namespace std::string_literals;

// One lookup. `what` names the case in failure output, and `expected` is nullopt when no entry
// matches, which is distinct from an empty value that is present.
struct FindCase {
    const char* what;
    std::string text;
    const char* section;
    const char* key;
    std::optional<std::string> expected;
};

class IniFind : public ::testing::TestWithParam<FindCase> {};

// The optional is compared whole, so a missing key (nullopt) and a present empty value ("k=" gives
// "") fail as different results.
TEST_P(IniFind, ReadsWhatWindowsWouldRead) {
    const FindCase& c = GetParam();
    EXPECT_EQ(IniFindValue(c.text, c.section, c.key), c.expected) << c.what;
}

// Taken together, the cases say this. Section and key names match whole and in any case. The first
// duplicate section or key wins, and a later section of the same name is not merged. Blanks and
// one matching pair of quotes are trimmed from the value. CR, LF or CR LF each end a line. The `s`
// literal keeps the bytes after the NUL inside the std::string, so the cut at NUL is really
// exercised.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniFind,
    ::testing::Values(
        FindCase{"plain CR LF", "[SPEED]\r\nPlaySpeed:=5\r\n", "SPEED", "PlaySpeed:", "5"},
        FindCase{"names in another case", "[speed]\r\nPLAYSPEED:=5\r\n", "Speed",
                 "playspeed:", "5"},
        FindCase{"the colon belongs to the key", "[SPEED]\r\nPlaySpeed=5\r\n", "SPEED",
                 "PlaySpeed:", std::nullopt},
        FindCase{"a key is not matched by its prefix", "[S]\r\nPlaySpeed:=5\r\n", "S", "Play",
                 std::nullopt},
        FindCase{"blanks around names and value", "  [ SPEED ]  \n \tPlaySpeed:  =   5 \t\n",
                 "SPEED", "PlaySpeed:", "5"},
        FindCase{"double quotes removed", "[S]\nk=\" a b \"\n", "S", "k", " a b "},
        FindCase{"single quotes removed", "[S]\nk='x'\n", "S", "k", "x"},
        FindCase{"unmatched quotes kept", "[S]\nk=\"x'\n", "S", "k", "\"x'"},
        FindCase{"a lone quote kept", "[S]\nk=\"\n", "S", "k", "\""},
        FindCase{"empty value is present", "[S]\nk=\n", "S", "k", ""},
        FindCase{"value holding '='", "[S]\nk=a=b\n", "S", "k", "a=b"},
        FindCase{"absent section", "[S]\nk=1\n", "T", "k", std::nullopt},
        FindCase{"absent key", "[S]\nk=1\n", "S", "j", std::nullopt},
        FindCase{"key of the next section", "[A]\nk=1\n[B]\nj=2\n", "A", "j", std::nullopt},
        FindCase{"first of duplicate sections", "[S]\nk=1\n[s]\nk=2\nj=3\n", "S", "k", "1"},
        FindCase{"later duplicate section unseen", "[S]\nk=1\n[S]\nj=3\n", "S", "j", std::nullopt},
        FindCase{"first of duplicate keys", "[S]\nk=1\nK=2\n", "S", "k", "1"},
        FindCase{"comment is no entry", "[S]\n;k=1\nk=2\n", "S", "k", "2"},
        FindCase{"garbage lines skipped", "junk\n[S]\n???\n[broken\nk=7\n", "S", "k", "7"},
        FindCase{"entry before any section", "k=1\n[S]\n", "S", "k", std::nullopt},
        FindCase{"CR-only line ends", "[S]\rj=1\rk=2\r", "S", "k", "2"},
        FindCase{"last line without line end", "[S]\r\nk=42", "S", "k", "42"},
        FindCase{"UTF-8 byte order mark", "\xEF\xBB\xBF[S]\r\nk=1\r\n", "S", "k", "1"},
        FindCase{"value cut at NUL", "[S]\nk=ab\0cd\n"s, "S", "k", "ab"},
        FindCase{"empty file", "", "S", "k", std::nullopt}));

// A value of exactly kIniMaxValueLength comes back whole. One 1234 bytes longer is cut to that
// length rather than refused.
TEST(IniFind, StringsStopAtTheWindowsBufferLength) {
    const std::string exact(kIniMaxValueLength, 'x');
    EXPECT_EQ(IniFindValue("[S]\nk=" + exact + "\n", "S", "k"), exact);
    const std::string longer(kIniMaxValueLength + 1234, 'y');
    EXPECT_EQ(IniFindValue("[S]\nk=" + longer + "\n", "S", "k"),
              std::string(kIniMaxValueLength, 'y'));
}

// Leading blanks and one sign are allowed, and digits are read up to the first non-digit. "0x15"
// gives 0 because reading stops at 'x' after the "0". "- 5" gives 0 because a blank follows the
// sign. Out-of-range numbers clamp to INT_MAX or INT_MIN instead of wrapping.
TEST(IniLeadingInt, TakesTheLeadingDecimalNumber) {
    const struct {
        const char* value;
        int expected;
    } cases[] = {
        {"5", 5},
        {"-1", -1},
        {"+7", 7},
        {"12abc", 12},
        {"  42", 42},
        {"007", 7},
        {"abc", 0},
        {"- 5", 0},
        {"0x15", 0},
        {"", 0},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"2147483648", INT_MAX},
        {"4294967297", INT_MAX},  // Windows wraps this to 1, which would pass for a valid speed
        {"-99999999999999999999", INT_MIN},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IniLeadingInt(c.value), c.expected) << '"' << c.value << '"';
    }
}

// `before` is the file's text, and `after` is the exact bytes expected once the value is set.
struct SetCase {
    const char* what;
    std::string before;
    const char* section;
    const char* key;
    const char* value;
    std::string after;
};

class IniSet : public ::testing::TestWithParam<SetCase> {};

// The whole text is compared, so any stray change to spacing, line ends or other lines fails. The
// value is then read back, checking the writer against the reader.
TEST_P(IniSet, ChangesOneValueAndNoOtherByte) {
    const SetCase& c = GetParam();
    const std::optional<std::string> after = IniSetValue(c.before, c.section, c.key, c.value);
    ASSERT_TRUE(after.has_value()) << c.what;
    EXPECT_EQ(*after, c.after) << c.what;
    EXPECT_EQ(IniFindValue(*after, c.section, c.key), std::string(c.value)) << c.what;
}

// A new entry uses the line end the file already uses, or CR LF for an empty file. It goes
// straight after the section's last entry, ahead of blank lines. A last line or header without a
// line end gets one first. Only the first duplicate is changed. A replaced line keeps everything
// up to the old value but drops the blanks after it ("  K = 1  " becomes "  K = 9").
INSTANTIATE_TEST_SUITE_P(
    Cases, IniSet,
    ::testing::Values(
        SetCase{"new file gets CR LF", "", "SPEED", "PlaySpeed:", "6",
                "[SPEED]\r\nPlaySpeed:=6\r\n"},
        SetCase{"replace keeps every other line", "; mine\r\n[S]\r\nk=1\r\nj=2\r\n\r\n[T]\r\nk=3",
                "S", "k", "9", "; mine\r\n[S]\r\nk=9\r\nj=2\r\n\r\n[T]\r\nk=3"},
        SetCase{"replace keeps the key's spelling and spacing", "[s]\n  K = 1  \n", "S", "k", "9",
                "[s]\n  K = 9\n"},
        SetCase{"replace a value on a last line without line end", "[S]\r\nk=1", "S", "k", "22",
                "[S]\r\nk=22"},
        SetCase{"new key after the section's last entry, LF kept", "[S]\nj=2\n\n[T]\nx=1\n", "S",
                "k", "v", "[S]\nj=2\nk=v\n\n[T]\nx=1\n"},
        SetCase{"new key in a section with no entries", "[S]\r\n\r\n[T]\r\n", "S", "k", "v",
                "[S]\r\nk=v\r\n\r\n[T]\r\n"},
        SetCase{"new key after a last line without line end", "[S]\r\nj=2", "S", "k", "v",
                "[S]\r\nj=2\r\nk=v\r\n"},
        SetCase{"new key under a header without line end", "[S]", "S", "k", "v", "[S]\r\nk=v\r\n"},
        SetCase{"new section at the end", "[S]\nj=2\n", "T", "k", "v", "[S]\nj=2\n[T]\nk=v\n"},
        SetCase{"new section after a last line without line end", "[S]\nj=2", "T", "k", "v",
                "[S]\nj=2\n[T]\nk=v\n"},
        SetCase{"section in another case is reused", "[speed]\r\nx=1\r\n", "SPEED",
                "PlaySpeed:", "3", "[speed]\r\nx=1\r\nPlaySpeed:=3\r\n"},
        SetCase{"first duplicate section written", "[S]\nk=1\n[S]\nk=2\n", "S", "k", "9",
                "[S]\nk=9\n[S]\nk=2\n"},
        SetCase{"first duplicate key written", "[S]\nk=1\nk=2\n", "S", "k", "9", "[S]\nk=9\nk=2\n"},
        SetCase{"garbage lines kept", "junk\n[S]\n???\nk=1\n", "S", "k", "9",
                "junk\n[S]\n???\nk=9\n"},
        SetCase{"CR-only file", "[S]\rk=1\r", "S", "k", "9", "[S]\rk=9\r"},
        SetCase{"byte order mark kept", "\xEF\xBB\xBF[S]\r\nk=1\r\n", "S", "k", "2",
                "\xEF\xBB\xBF[S]\r\nk=2\r\n"},
        SetCase{"empty value", "[S]\nk=1\n", "S", "k", "", "[S]\nk=\n"}));

// This test does not go through the read-back check, because the reader trims the value's leading
// blanks. The first save writes the line up to '=' and then the value with its blanks, keeping "k
// =" as it was. The second and third saves must equal the first, so the blanks do not pile up from
// save to save.
TEST(IniSet, AValueWithLeadingBlanksDoesNotGrowFromSaveToSave) {
    for (const std::string before : {"[S]\r\nk=1\r\n", "[S]\r\nk = 1\r\n"}) {
        std::string text = before;
        std::vector<std::string> saves;
        for (int i = 0; i < 3; ++i) {
            text = IniSetValue(text, "S", "k", "  C:/my words.dat").value();
            saves.push_back(text);
        }
        EXPECT_EQ(saves[0], before.substr(0, before.find('=') + 1) + "  C:/my words.dat\r\n");
        EXPECT_EQ(saves[1], saves[0]) << before;
        EXPECT_EQ(saves[2], saves[0]) << before;
        EXPECT_EQ(IniFindValue(text, "S", "k"), std::string("C:/my words.dat"));
    }
}

// Each refused entry gives nullopt, which tests false. A line end in the value would start new
// lines in the file, and a NUL would cut the value on reading. A key holding '=' would split
// elsewhere, a blank key is trimmed away, and a key starting with ';' reads as a comment. An empty
// section name, or one holding ']', cannot be matched by a header.
TEST(IniSet, RefusesEntriesThatWouldNotReadBack) {
    const std::string text = "[S]\r\nk=1\r\n";
    EXPECT_FALSE(IniSetValue(text, "S", "k", "a\r\n[SPEED]\r\nPlaySpeed:=1"));
    EXPECT_FALSE(IniSetValue(text, "S", "k", "a\nb"));
    EXPECT_FALSE(IniSetValue(text, "S", "k", "a\0b"s));
    EXPECT_FALSE(IniSetValue(text, "S", "a=b", "1"));
    EXPECT_FALSE(IniSetValue(text, "S", " ", "1"));
    EXPECT_FALSE(IniSetValue(text, "S", ";k", "1"));
    EXPECT_FALSE(IniSetValue(text, "", "k", "1"));
    EXPECT_FALSE(IniSetValue(text, "S]x", "k", "1"));
}

// Each test gets its own scratch folder. Its `entries()` lists what the folder holds, which shows
// whether a file or lock file was created.
class IniFileOnDisk : public ::testing::Test {
  protected:
    ScratchDir scratch;
};

// Reading a missing file returns the given defaults and leaves the folder empty, with neither the
// file nor a lock file created.
TEST_F(IniFileOnDisk, ReadsOfAnAbsentFileGiveTheDefaultAndCreateNothing) {
    const IniFile ini(scratch.file("Korvane.ini"));
    EXPECT_EQ(ini.ReadInt("SPEED", "PlaySpeed:", 6), 6);
    EXPECT_EQ(ini.ReadString("SOUND", "SoundFile:", "Korvane.wav"), "Korvane.wav");
    EXPECT_TRUE(scratch.entries().empty());
}

// A present non-numeric value gives 0, not the default. A present empty value gives the default to
// ReadInt but "" to ReadString.
TEST_F(IniFileOnDisk, IntegerReadsOfPresentValues) {
    WriteBytes(scratch.path() / "Korvane.ini", "[S]\r\nnum=12abc\r\nword=abc\r\nempty=\r\n");
    const IniFile ini(scratch.file("Korvane.ini"));
    EXPECT_EQ(ini.ReadInt("S", "num", 5), 12);
    EXPECT_EQ(ini.ReadInt("S", "word", 5), 0);
    EXPECT_EQ(ini.ReadInt("S", "empty", 5), 5);
    EXPECT_EQ(ini.ReadInt("S", "absent", 5), 5);
    EXPECT_EQ(ini.ReadString("S", "empty", "dflt"), "");
}

// Write creates the missing folders. Sections appear in the order they were first written, with CR
// LF, and a read in another case finds them.
TEST_F(IniFileOnDisk, WriteCreatesTheFolderAndTheFile) {
    const std::string path = (scratch.path() / "config" / "tresmic" / "Korvane.ini").string();
    const IniFile ini(path);
    ASSERT_TRUE(ini.Write("SPEED", "PlaySpeed:", "4"));
    ASSERT_TRUE(ini.Write("GENERAL", "AlwaysHint:", "1"));
    EXPECT_EQ(ReadBytes(path), "[SPEED]\r\nPlaySpeed:=4\r\n[GENERAL]\r\nAlwaysHint:=1\r\n");
    EXPECT_EQ(ini.ReadInt("speed", "playspeed:", 6), 4);
}

// The refused third write leaves the text of the second write untouched and adds no file beyond
// the ini file and its lock.
TEST_F(IniFileOnDisk, WriteLeavesNoTemporaryFileBehind) {
    const IniFile ini(scratch.file("Korvane.ini"));
    ASSERT_TRUE(ini.Write("S", "k", "1"));
    ASSERT_TRUE(ini.Write("S", "k", "2"));
    EXPECT_FALSE(ini.Write("S", "k", "bad\nvalue"));
    // The lock file stays: removing it would let two savers lock two different files.
    EXPECT_EQ(scratch.entries(), (std::vector<std::string>{"Korvane.ini", "Korvane.ini.lock"}));
    EXPECT_EQ(ReadBytes(scratch.path() / "Korvane.ini"), "[S]\r\nk=2\r\n");
}

// A folder at the ini path makes reads fall back to the default and writes fail. The folder and
// its contents stay as they were, while a lock file is still made beside it.
TEST_F(IniFileOnDisk, WriteOntoAFolderFailsAndLeavesItAlone) {
    const auto folder = scratch.path() / "Korvane.ini";
    std::filesystem::create_directories(folder);
    WriteBytes(folder / "inside", "keep");
    const IniFile ini(folder.string());
    EXPECT_EQ(ini.ReadInt("S", "k", 3), 3);
    EXPECT_FALSE(ini.Write("S", "k", "1"));
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_EQ(ReadBytes(folder / "inside"), "keep");
    EXPECT_EQ(scratch.entries(), (std::vector<std::string>{"Korvane.ini", "Korvane.ini.lock"}));
}

// A plain file stands where a folder of the path must be, so creating the folders fails, and that
// file keeps its bytes.
TEST_F(IniFileOnDisk, WriteFailsWhenTheFolderCannotBeCreated) {
    WriteBytes(scratch.path() / "blocker", "a file where a folder should be");
    const IniFile ini((scratch.path() / "blocker" / "Korvane.ini").string());
    EXPECT_FALSE(ini.Write("S", "k", "1"));
    EXPECT_EQ(ReadBytes(scratch.path() / "blocker"), "a file where a folder should be");
}

// The test is skipped when the process can write a read-only file anyway. Here the write fails,
// the content stays, and, unlike the folder case, no lock file is left.
TEST_F(IniFileOnDisk, ReadOnlyFileIsNotReplaced) {
    if (!testing::ReadOnlyFileIsEnforced(scratch)) {
        GTEST_SKIP() << "a read-only file can still be written by this process (root)";
    }
    const auto path = scratch.path() / "Korvane.ini";
    WriteBytes(path, "[S]\nk=1\n");
    std::filesystem::permissions(path, std::filesystem::perms::owner_read);
    EXPECT_FALSE(IniFile(path.string()).Write("S", "k", "2"));
    EXPECT_EQ(ReadBytes(path), "[S]\nk=1\n");
    EXPECT_EQ(scratch.entries(), std::vector<std::string>{"Korvane.ini"});
}

// The result is checked with EXPECT rather than ASSERT, so the folder's full permissions are
// always given back before the content is read.
TEST_F(IniFileOnDisk, FileInAReadOnlyFolderIsNotReplaced) {
    if (!testing::WritePermissionIsEnforced(scratch)) {
        GTEST_SKIP() << "permissions do not stop this process (root, or Windows folders)";
    }
    namespace fs = std::filesystem;
    const auto folder = scratch.path() / "locked";
    fs::create_directories(folder);
    WriteBytes(folder / "Korvane.ini", "[S]\r\nk=1\r\n");
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(IniFile((folder / "Korvane.ini").string()).Write("S", "k", "2"));
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_EQ(ReadBytes(folder / "Korvane.ini"), "[S]\r\nk=1\r\n");
}

}  // namespace
}  // namespace tresmic
