/*
 * Tests the options dialog's logic against a fake view that holds the controls as plain fields and
 * records captions, sounds and warnings. Each test writes a settings file into a scratch folder
 * and loads it into the global Settings record. The form then shows that record in the view.
 * Handlers are driven by changing view.controls and calling the matching On... method. OK writes
 * the controls to the file, and tests read back the bytes or reload Settings. The fixture points
 * the settings path at the scratch file and restores both the path and the record afterwards, so
 * no test sees another's settings.
 */
#include "app/OptionsForm.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../common/ScratchDir.h"
#include "settings/Config.h"
#include "settings/Paths.h"

namespace tresmic {
namespace {

using testing::ReadBytes;
using testing::ScratchDir;
using testing::WriteBytes;

// The controls of the dialog as plain fields, with a log of what the form asked for.
class FakeOptionsView final : public OptionsView {
  public:
    // The form reads back whatever a test last put into controls, so handler tests edit controls
    // directly before calling the handler.
    OptionsValues ReadValues() const override { return controls; }
    void ShowValues(const OptionsValues& values) override { controls = values; }
    void EnableSoundFile(bool enabled) override { soundFileEnabled = enabled; }
    void EnablePlayTime(bool enabled) override { playTimeEnabled = enabled; }
    void ShowSpeedCaption(const std::string& text) override { caption = text; }
    void PlaySound(const std::string& path) override { played.push_back(path); }
    // Stays empty unless a test sets chosen, which plays the part of the user cancelling the file
    // dialog.
    std::optional<std::string> ChooseSoundFile() override { return chosen; }
    std::optional<std::string> ChooseTemplatesDir() override { return chosenFolder; }
    void Warn(const std::string& text) override { warnings.push_back(text); }

    OptionsValues controls;
    bool soundFileEnabled = false;
    bool playTimeEnabled = false;
    std::string caption;
    std::vector<std::string> played;
    std::optional<std::string> chosen;
    std::optional<std::string> chosenFolder;
    std::vector<std::string> warnings;
};

// CRLF lines with ":=" between key and value; MinimizeToTray and TemplatesDir are absent, so the
// first test also shows what a missing key loads as.
const char kStoredIni[] =
    "[SPEED]\r\nPlaySpeed:=3\r\n[GENERAL]\r\nAlwaysHint:=0\r\nAlwaysOnTop:=0\r\nHintStrategy:=2\r\n"
    "[AUTO-PLAY]\r\nAlwaysPlayAgain:=1\r\nPlayTime:=2\r\n[SOUND]\r\nPlaySoundOnStart2:=1\r\n"
    "SoundFile:=ding.wav\r\n";

class OptionsFormTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The path is set before the record is copied, and TearDown undoes both in the same
        // pairing, so tests that reload or change the global record leave nothing behind.
        SetSettingsFilePath(ini);
        saved = Settings;
    }
    void TearDown() override {
        SetSettingsFilePath("");
        Settings = saved;
    }
    // Stores text as the settings file, loads it and opens the form on it.
    void Open(const std::string& text) {
        // The order matters: the file must exist before LoadSettings fills the global record, and
        // form.Load shows that record, not the file.
        WriteBytes(ini, text);
        LoadSettings();
        form.Load();
    }

    ScratchDir scratch;
    // Members are built in declaration order, so scratch exists before its file name is taken
    // here.
    std::string ini = scratch.file("Korvane.ini");
    SettingsRecord saved;
    FakeOptionsView view;
    // Bound to the global Settings record, which is why each Open's LoadSettings changes what Load
    // shows.
    OptionsForm form{view, Settings};
};

TEST_F(OptionsFormTest, StartsFromTheStoredSettings) {
    Open(kStoredIni);
    const OptionsValues& v = view.controls;
    EXPECT_FALSE(v.alwaysHint);
    EXPECT_FALSE(v.alwaysOnTop);
    EXPECT_FALSE(v.minimizeToTray);
    EXPECT_TRUE(v.alwaysPlayAgain);
    EXPECT_EQ(v.playTime, 2);
    EXPECT_TRUE(v.playSoundOnStart);
    EXPECT_EQ(v.soundFile, "ding.wav");
    EXPECT_EQ(v.playSpeed, 3);
    EXPECT_EQ(v.hintStrategy, 2);
    // The caption puts the speed after a fixed run of spaces and ends with two spaces.
    EXPECT_EQ(view.caption, "Play Speed        3  ");
    // Both are enabled because the stored file has PlaySoundOnStart2 and AlwaysPlayAgain at 1.
    EXPECT_TRUE(view.soundFileEnabled);
    EXPECT_TRUE(view.playTimeEnabled);
}

// Stored values the controls cannot show.
TEST_F(OptionsFormTest, OutOfRangeValuesShowAsTheFormShowsThem) {
    struct Case {
        const char* stored;
        int playTime, speed, hint;
    };
    // Keys missing from a case show as play time 6, speed 6 and hint 0. A play time of 9 or -1
    // shows as -1, a hint of 7 as 0, and a speed of 0 as 6, while a speed of 10 is shown
    // unchanged.
    for (const Case& c : {
             Case{"[AUTO-PLAY]\r\nPlayTime:=9\r\n", -1, 6, 0},
             Case{"[AUTO-PLAY]\r\nPlayTime:=-1\r\n", -1, 6, 0},
             Case{"[GENERAL]\r\nHintStrategy:=7\r\n", 6, 6, 0},
             Case{"[SPEED]\r\nPlaySpeed:=0\r\n", 6, 6, 0},
             Case{"[SPEED]\r\nPlaySpeed:=10\r\n", 6, 10, 0},
         }) {
        SCOPED_TRACE(c.stored);
        // Each pass rewrites the file and reloads, so the cases do not carry values over.
        Open(c.stored);
        EXPECT_EQ(view.controls.playTime, c.playTime);
        EXPECT_EQ(view.controls.playSpeed, c.speed);
        EXPECT_EQ(view.controls.hintStrategy, c.hint);
    }
}

TEST_F(OptionsFormTest, UncheckingPlayAgainSelectsNeverStopAndDisablesTheList) {
    Open(kStoredIni);
    view.controls.alwaysPlayAgain = false;
    // Unchecking forces the play time to 6 and disables the list; checking again re-enables the
    // list but leaves 6 selected.
    form.OnPlayAgainSwitched();
    EXPECT_FALSE(view.playTimeEnabled);
    EXPECT_EQ(view.controls.playTime, 6);
    view.controls.alwaysPlayAgain = true;
    form.OnPlayAgainSwitched();
    EXPECT_TRUE(view.playTimeEnabled);
    EXPECT_EQ(view.controls.playTime, 6);
}

TEST_F(OptionsFormTest, AStoredPlayTimeWithoutPlayAgainIsShownAsStored) {
    // Load shows the stored time and disables the list without forcing any value.
    Open("[AUTO-PLAY]\r\nAlwaysPlayAgain:=0\r\nPlayTime:=6\r\n");
    EXPECT_FALSE(view.playTimeEnabled);
    EXPECT_EQ(view.controls.playTime, 6);
}

TEST_F(OptionsFormTest, ChoosingAPlayTimeChecksPlayAgain) {
    Open(kStoredIni);
    view.controls.alwaysPlayAgain = false;
    view.controls.playTime = 4;
    // The chosen 4 stays; only the check box is changed.
    form.OnPlayTimeChosen();
    EXPECT_TRUE(view.controls.alwaysPlayAgain);
    EXPECT_EQ(view.controls.playTime, 4);
}

TEST_F(OptionsFormTest, TheSoundSwitchEnablesTheFileAndItsButtons) {
    Open(kStoredIni);
    view.controls.playSoundOnStart = false;
    form.OnSoundSwitched();
    EXPECT_FALSE(view.soundFileEnabled);
    view.controls.playSoundOnStart = true;
    form.OnSoundSwitched();
    EXPECT_TRUE(view.soundFileEnabled);
}

TEST_F(OptionsFormTest, TheCaptionFollowsTheSlider) {
    Open("");
    view.controls.playSpeed = 9;
    form.OnSpeedMoved();
    EXPECT_EQ(view.caption, "Play Speed        9  ");
}

TEST_F(OptionsFormTest, PlayingABareFileNamePlaysItFromTheProgramsFolderAndNothingPlaysNothing) {
    Open(kStoredIni);
    // The bare name is joined to the program's folder; the second call, with an empty field, plays
    // nothing, so exactly one path is recorded.
    form.OnPlaySound();
    view.controls.soundFile.clear();
    form.OnPlaySound();
    EXPECT_EQ(view.played, std::vector<std::string>{MakeFullPath(GetModuleDir(), "ding.wav")});
}

TEST_F(OptionsFormTest, AChosenSoundFileReplacesTheFieldAndCancelKeepsIt) {
    Open(kStoredIni);
    // Shows that choosing a file writes only the sound field and does not show the record again
    // over other controls.
    view.controls.alwaysHint = true;  // not yet read back by the form
    form.OnChooseSoundFile();
    // A cancelled dialog (chosen is empty) leaves the field as it was.
    EXPECT_EQ(view.controls.soundFile, "ding.wav");
    view.chosen = "/x/y.wav";
    form.OnChooseSoundFile();
    EXPECT_EQ(view.controls.soundFile, "/x/y.wav");
    EXPECT_TRUE(view.controls.alwaysHint);
}

TEST_F(OptionsFormTest, DefaultThenOkWritesTheNineDefaultsAndLeavesTheRecord) {
    Open(kStoredIni);
    // Defaults shows speed 6, turns the sound off and enables the play-time list.
    form.OnDefaults();
    EXPECT_EQ(view.caption, "Play Speed        6  ");
    EXPECT_FALSE(view.soundFileEnabled);
    EXPECT_TRUE(view.playTimeEnabled);
    // The written file holds every key in a fixed order, MinimizeToTray included, even though it
    // was absent from the stored file.
    EXPECT_TRUE(form.OnOk());
    EXPECT_EQ(ReadBytes(ini),
              "[SPEED]\r\nPlaySpeed:=6\r\n[GENERAL]\r\nAlwaysHint:=1\r\nAlwaysOnTop:=1\r\n"
              "HintStrategy:=0\r\nMinimizeToTray:=0\r\n"
              "[AUTO-PLAY]\r\nAlwaysPlayAgain:=1\r\nPlayTime:=6\r\n[SOUND]\r\n"
              "PlaySoundOnStart2:=0\r\nSoundFile:=Korvane.wav\r\n");
    // The window reloads after OK; until then the record keeps the old values.
    EXPECT_EQ(Settings.PlaySpeed, 3);
    EXPECT_TRUE(view.warnings.empty());
}

TEST_F(OptionsFormTest, OkWritesWhatTheControlsHold) {
    Open("");
    view.controls.minimizeToTray = true;
    // -1 is written as it stands; it is checked below through the config's own key read.
    view.controls.playTime = -1;
    view.controls.hintStrategy = 1;
    view.controls.playSpeed = 2;
    ASSERT_TRUE(form.OnOk());
    // Rereads the file, so the record now shows what OK wrote.
    LoadSettings();
    EXPECT_TRUE(Settings.MinimizeToTray);
    EXPECT_EQ(Settings.HintStrategy, 1);
    EXPECT_EQ(Settings.PlaySpeed, 2);
    EXPECT_EQ(CConfig().Get(keys::PlayTime), -1);
}

TEST_F(OptionsFormTest, TheTemplatesFolderIsShownChosenAndWrittenOnlyWhenChanged) {
    Open("[GENERAL]\r\nTemplatesDir:=/art/old\r\n");
    EXPECT_EQ(view.controls.templatesDir, "/art/old");
    form.OnChooseTemplatesDir();  // cancelled
    EXPECT_EQ(view.controls.templatesDir, "/art/old");
    ASSERT_TRUE(form.OnOk());
    const std::string kept = ReadBytes(ini);
    ASSERT_NE(kept.find("TemplatesDir:=/art/old"), std::string::npos) << kept;
    // Given that the key is present, equal first and last positions mean it was written exactly
    // once.
    EXPECT_EQ(kept.find("TemplatesDir:"), kept.rfind("TemplatesDir:")) << kept;

    view.chosenFolder = "/art/new game";
    form.OnChooseTemplatesDir();
    EXPECT_EQ(view.controls.templatesDir, "/art/new game");
    ASSERT_TRUE(form.OnOk());
    LoadSettings();
    EXPECT_EQ(Settings.TemplatesDir, "/art/new game");

    // Default empties the field, and OK then names no folder.
    form.Load();
    form.OnDefaults();
    EXPECT_EQ(view.controls.templatesDir, "");
    ASSERT_TRUE(form.OnOk());
    LoadSettings();
    EXPECT_EQ(Settings.TemplatesDir, "");
}

TEST_F(OptionsFormTest, AFileThatCannotBeWrittenIsToldToTheUser) {
    Open("");
    // A settings path under a regular file: no write can succeed, not even as root.
    WriteBytes(scratch.file("plain"), "x");
    // Moved after Open, so loading succeeded and only OK's write fails; it returns false and warns
    // with the full path and a closing period.
    SetSettingsFilePath(scratch.file("plain") + "/Korvane.ini");
    EXPECT_FALSE(form.OnOk());
    EXPECT_EQ(view.warnings, std::vector<std::string>{"The options could not be saved to " +
                                                      scratch.file("plain") + "/Korvane.ini."});
}

}  // namespace
}  // namespace tresmic
