/*
 * Checks that LoadSettings fills every field of the global Settings record, using defaults for
 * missing or bad entries and never changing the file, that CConfig writes land in the file at
 * once, and how the settings file's place is chosen. LoadSettingsTest points the settings path
 * into a scratch folder and restores both the path and the record afterwards, because these are
 * process-wide and later tests read them. ChooseSettingsFile and UserFilePath are checked as
 * functions of the paths they are given, and the empty scratch folders show that neither of them
 * creates anything.
 */
#include "settings/Settings.h"

#include <gtest/gtest.h>

#include <string>

#include "../common/ScratchDir.h"
#include "settings/Config.h"
#include "settings/Paths.h"

namespace tresmic {
namespace {

using testing::ReadBytes;
using testing::ScratchDir;
using testing::WriteBytes;

// Points the settings file into a scratch folder and fills the record with values no load
// would produce, so that every field a load forgets shows.
class LoadSettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The path is set before the record is copied; `ini` can be used here because `scratch` is
        // declared before it, so it is built first.
        SetSettingsFilePath(ini);
        saved = Settings;
        Settings.PlaySpeed = -77;
        Settings.PlayTime = -77;
        Settings.AlwaysHint = !Settings.AlwaysHint;
        Settings.MinimizeToTray = !Settings.MinimizeToTray;
        Settings.AlwaysOnTop = !Settings.AlwaysOnTop;
        Settings.AlwaysPlayAgain = !Settings.AlwaysPlayAgain;
        Settings.RandList = !Settings.RandList;
        Settings.AlphaList = !Settings.AlphaList;
        Settings.LenList = !Settings.LenList;
        Settings.A_Ascend = !Settings.A_Ascend;
        Settings.L_Ascend = !Settings.L_Ascend;
        Settings.PlaySoundOnStart2 = !Settings.PlaySoundOnStart2;
        Settings.SoundFile = "stale.wav";
        Settings.Dictionary = "stale.dat";
        Settings.TemplatesDir = "stale";
    }
    // An empty path removes the override, as SettingsFilePath.OverrideWinsAndCanBeRemoved shows.
    // Restoring the copy keeps the stale values set in SetUp out of every later test.
    void TearDown() override {
        SetSettingsFilePath("");
        Settings = saved;
    }

    // This must stay declared above `ini`, whose initializer calls scratch.file.
    ScratchDir scratch;
    std::string ini = scratch.file("Korvane.ini");
    SettingsRecord saved;
};

// The empty folder also shows that loading leaves no settings file and no lock file behind.
TEST_F(LoadSettingsTest, NoFileGivesEveryDefaultAndCreatesNoFile) {
    LoadSettings();
    EXPECT_EQ(Settings.PlaySpeed, 6);
    EXPECT_TRUE(Settings.AlwaysHint);
    EXPECT_FALSE(Settings.MinimizeToTray);
    EXPECT_TRUE(Settings.AlwaysOnTop);
    EXPECT_TRUE(Settings.AlwaysPlayAgain);
    EXPECT_EQ(Settings.PlayTime, 6);
    EXPECT_FALSE(Settings.RandList);
    EXPECT_TRUE(Settings.AlphaList);
    EXPECT_FALSE(Settings.LenList);
    EXPECT_FALSE(Settings.A_Ascend);
    EXPECT_FALSE(Settings.L_Ascend);
    EXPECT_FALSE(Settings.PlaySoundOnStart2);
    EXPECT_EQ(Settings.SoundFile, "Korvane.wav");
    EXPECT_EQ(Settings.Dictionary, "dictionary.dat");
    EXPECT_EQ(Settings.TemplatesDir, "");
    EXPECT_TRUE(scratch.entries().empty());
}

// Section and key names are given in mixed case, and each key ends in ':', so entries are stored
// as "Key:=value". TemplatesDir's " /opt/art " loads as "/opt/art", so values are trimmed.
// Backslashes in the Windows paths are kept as written.
TEST_F(LoadSettingsTest, ReadsEveryEntryWhateverTheCaseOfItsNames) {
    WriteBytes(ini,
               "[speed]\r\nplayspeed:=3\r\n"
               "[General]\r\nALWAYSHINT:=0\r\nminimizetotray:=1\r\nAlwaysOnTop:=0\r\n"
               "Dictionary:=C:\\words\\mine.dat\r\nTemplatesDir:= /opt/art \r\n"
               "[auto-play]\r\nAlwaysPlayAgain:=1\r\nPlayTime:=3\r\nRandList:=1\r\n"
               "AlphaList:=0\r\nLenList:=1\r\nA_Ascend:=1\r\nL_Ascend:=1\r\n"
               "[Sound]\r\nPlaySoundOnStart2:=1\r\nSoundFile:=D:\\ding.wav\r\n");
    LoadSettings();
    EXPECT_EQ(Settings.PlaySpeed, 3);
    EXPECT_FALSE(Settings.AlwaysHint);
    EXPECT_TRUE(Settings.MinimizeToTray);
    EXPECT_FALSE(Settings.AlwaysOnTop);
    EXPECT_TRUE(Settings.AlwaysPlayAgain);
    EXPECT_EQ(Settings.PlayTime, 3);
    EXPECT_TRUE(Settings.RandList);
    EXPECT_FALSE(Settings.AlphaList);
    EXPECT_TRUE(Settings.LenList);
    EXPECT_TRUE(Settings.A_Ascend);
    EXPECT_TRUE(Settings.L_Ascend);
    EXPECT_TRUE(Settings.PlaySoundOnStart2);
    EXPECT_EQ(Settings.SoundFile, "D:\\ding.wav");
    EXPECT_EQ(Settings.Dictionary, "C:\\words\\mine.dat");
    EXPECT_EQ(Settings.TemplatesDir, "/opt/art");
}

// Only 1 to 10 are kept: 0, 11, -3 and the non-number "fast" all load as 6. Comparing the file
// byte for byte after each load shows the correction is made only in memory.
TEST_F(LoadSettingsTest, PlaySpeedOutOfRangeLoadsAsSixAndTheFileKeepsIt) {
    const struct {
        const char* stored;
        int loaded;
    } cases[] = {{"0", 6}, {"11", 6}, {"-3", 6}, {"1", 1}, {"10", 10}, {"fast", 6}};
    for (const auto& c : cases) {
        const std::string file = std::string("[SPEED]\r\nPlaySpeed:=") + c.stored + "\r\n";
        WriteBytes(ini, file);
        LoadSettings();
        EXPECT_EQ(Settings.PlaySpeed, c.loaded) << c.stored;
        EXPECT_EQ(ReadBytes(ini), file) << c.stored;
    }
}

// Every case stores AlwaysPlayAgain as 0. PlayTime 2, 0 and -1 turn it on, while 6 and 9 leave it
// off. PlayTime itself loads unchanged, even when negative, unlike PlaySpeed, and the file is
// again left as it was.
TEST_F(LoadSettingsTest, LimitedPlayTimeTurnsOnPlayingAgain) {
    const struct {
        const char* playTime;
        bool playAgain;
    } cases[] = {{"2", true}, {"0", true}, {"-1", true}, {"6", false}, {"9", false}};
    for (const auto& c : cases) {
        const std::string file =
            std::string("[AUTO-PLAY]\r\nPlayTime:=") + c.playTime + "\r\nAlwaysPlayAgain:=0\r\n";
        WriteBytes(ini, file);
        LoadSettings();
        EXPECT_EQ(Settings.PlayTime, std::stoi(c.playTime));
        EXPECT_EQ(Settings.AlwaysPlayAgain, c.playAgain) << "PlayTime " << c.playTime;
        EXPECT_EQ(ReadBytes(ini), file);
    }
}

// Writing the bool back through WriteInt stores 1 rather than the 5 that was read. The file held
// only this entry, so the whole file must equal the one rewritten line.
TEST_F(LoadSettingsTest, AnyNonZeroNumberIsTrueAndIsWrittenBackAsOne) {
    WriteBytes(ini, "[GENERAL]\r\nAlwaysHint:=5\r\n");
    LoadSettings();
    EXPECT_TRUE(Settings.AlwaysHint);
    ASSERT_TRUE(
        CConfig().WriteInt(keys::AlwaysHint.section, keys::AlwaysHint.key, Settings.AlwaysHint));
    EXPECT_EQ(ReadBytes(ini), "[GENERAL]\r\nAlwaysHint:=1\r\n");
}

// The lookups use lower-case names ("general", "dictionary:") and still find entries written under
// the keys:: names, so matching ignores case. The file is read after the inner scope ends, but
// each write is already there. -2 is stored even though PlaySpeed loads only 1 to 10, so CConfig
// applies no range. Sections appear in the order they were first written.
TEST_F(LoadSettingsTest, ConfigWritesReachTheFileAtOnce) {
    {
        const CConfig config;
        EXPECT_EQ(config.path(), ini);
        ASSERT_TRUE(
            config.WriteString(keys::Dictionary.section, keys::Dictionary.key, "other.dat"));
        ASSERT_TRUE(config.WriteInt(keys::PlaySpeed.section, keys::PlaySpeed.key, -2));
        EXPECT_EQ(config.GetString("general", "dictionary:", "x"), "other.dat");
        EXPECT_EQ(config.GetInt("speed", "playspeed:", 6), -2);
    }
    EXPECT_EQ(ReadBytes(ini), "[GENERAL]\r\nDictionary:=other.dat\r\n[SPEED]\r\nPlaySpeed:=-2\r\n");
}

// Once the override is removed, the path falls back to a chosen place whose file name is still
// Korvane.ini.
TEST(SettingsFilePath, OverrideWinsAndCanBeRemoved) {
    SetSettingsFilePath("/somewhere/else.ini");
    EXPECT_EQ(SettingsFilePath(), "/somewhere/else.ini");
    SetSettingsFilePath("");
    const std::filesystem::path chosen(SettingsFilePath());
    EXPECT_EQ(chosen.filename(), "Korvane.ini");
    EXPECT_NE(chosen.string(), "/somewhere/else.ini");
}

// Candidates are given positionally: executable folder, whether it is writable, XDG_CONFIG_HOME,
// HOME, APPDATA and, in the last two calls, the installed flag. The traced order is: a writable
// executable folder first, then XDG/tresmic, then HOME/.config/tresmic, then APPDATA/tresmic.
TEST(ChooseSettingsFile, BesideTheExecutableElseTheUsersConfigFolder) {
    namespace fs = std::filesystem;
    const ScratchDir scratch;  // absolute paths of this platform
    const std::string exe = scratch.file("bin");
    const std::string xdg = scratch.file("xdg");
    const std::string home = scratch.file("home");
    const std::string appData = scratch.file("appdata");
    // Paths are compared after lexical normalization, so doubled or trailing separators from
    // joining do not fail the check.
    const auto same = [](const std::string& got, const fs::path& want) {
        return fs::path(got).lexically_normal() == want.lexically_normal();
    };
    EXPECT_TRUE(
        same(ChooseSettingsFile({exe, true, xdg, home, appData}), fs::path(exe) / "Korvane.ini"));
    EXPECT_TRUE(same(ChooseSettingsFile({exe, false, xdg, home, appData}),
                     fs::path(xdg) / "tresmic" / "Korvane.ini"));
    EXPECT_TRUE(same(ChooseSettingsFile({exe, false, "", home, appData}),
                     fs::path(home) / ".config" / "tresmic" / "Korvane.ini"));
    // A relative XDG_CONFIG_HOME is to be ignored.
    EXPECT_TRUE(same(ChooseSettingsFile({exe, false, "relative/xdg", home, ""}),
                     fs::path(home) / ".config" / "tresmic" / "Korvane.ini"));
    EXPECT_TRUE(same(ChooseSettingsFile({exe, false, "", "", appData}),
                     fs::path(appData) / "tresmic" / "Korvane.ini"));
    // With no candidate left, the executable folder is chosen even though it was marked not
    // writable.
    EXPECT_TRUE(same(ChooseSettingsFile({exe, false, "", "", ""}), fs::path(exe) / "Korvane.ini"));
    // An installed program never writes beside itself, even where it could (run as root).
    EXPECT_TRUE(same(ChooseSettingsFile({exe, true, xdg, home, appData, true}),
                     fs::path(xdg) / "tresmic" / "Korvane.ini"));
    EXPECT_TRUE(same(ChooseSettingsFile({exe, true, "", home, "", true}),
                     fs::path(home) / ".config" / "tresmic" / "Korvane.ini"));
    EXPECT_TRUE(scratch.entries().empty()) << "choosing creates no folder";
}

// The Windows form of the same rule, by Windows' path rules on every build: beside the
// executable when it may write there, else %APPDATA%\Tresmic; HOME and XDG_CONFIG_HOME mean
// nothing there.
TEST(ChooseSettingsFile, WindowsFormBesideTheExecutableElseApplicationData) {
    // `what` names the case in failure messages; `want` is the exact string expected, compared
    // without normalization.
    struct Case {
        const char* what;
        bool writable;
        bool installed;
        const char* appData;
        const char* want;
    };
    const char* exe = "C:\\Games\\Tresmic";
    const char* roaming = "C:\\Users\\ann\\AppData\\Roaming";
    // The folder is "Tresmic" here but "tresmic" in the other style. A trailing backslash on
    // APPDATA is not doubled. A share path and bytes outside ASCII pass through unchanged. Empty,
    // relative and drive-relative ("C:AppData") values fall back to the executable folder.
    const Case cases[] = {
        {"writable folder", true, false, roaming, "C:\\Games\\Tresmic\\Korvane.ini"},
        {"read-only folder", false, false, roaming,
         "C:\\Users\\ann\\AppData\\Roaming\\Tresmic\\Korvane.ini"},
        {"installed layout", true, true, roaming,
         "C:\\Users\\ann\\AppData\\Roaming\\Tresmic\\Korvane.ini"},
        {"trailing separator", false, false, "C:\\Users\\ann\\AppData\\Roaming\\",
         "C:\\Users\\ann\\AppData\\Roaming\\Tresmic\\Korvane.ini"},
        {"roaming profile on a share", false, false, "\\\\srv\\profiles\\ann",
         "\\\\srv\\profiles\\ann\\Tresmic\\Korvane.ini"},
        {"name outside ASCII", false, false, "C:\\Users\\Zo\xc3\xab\\AppData\\Roaming",
         "C:\\Users\\Zo\xc3\xab\\AppData\\Roaming\\Tresmic\\Korvane.ini"},
        {"no APPDATA", false, false, "", "C:\\Games\\Tresmic\\Korvane.ini"},
        {"relative APPDATA", false, false, "AppData", "C:\\Games\\Tresmic\\Korvane.ini"},
        {"drive without a folder", false, false, "C:AppData", "C:\\Games\\Tresmic\\Korvane.ini"},
    };
    for (const Case& c : cases) {
        // HOME and XDG_CONFIG_HOME get usable absolute values in every case, yet none of them is
        // ever chosen. PathStyle::Windows selects these rules on any build.
        SettingsFileCandidates where;
        where.moduleDir = exe;
        where.moduleDirWritable = c.writable;
        where.installed = c.installed;
        where.xdgConfigHome = "/home/ann/.xdg";
        where.home = "/home/ann";
        where.appData = c.appData;
        where.style = PathStyle::Windows;
        EXPECT_EQ(ChooseSettingsFile(where), c.want) << c.what;
    }
}

// The "own" folder is never created; the empty scratch folder shows that naming a file beside the
// settings file does not create its folder.
TEST(UserFilePath, BesideTheSettingsFile) {
    const ScratchDir scratch;
    SetSettingsFilePath(scratch.file("own") + "/Korvane.ini");
    EXPECT_EQ(std::filesystem::path(UserFilePath("dictionary.dat")).lexically_normal(),
              (scratch.path() / "own" / "dictionary.dat").lexically_normal());
    SetSettingsFilePath("");
    EXPECT_TRUE(scratch.entries().empty()) << "naming the file creates nothing";
}

}  // namespace
}  // namespace tresmic
