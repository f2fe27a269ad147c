// The options dialog: its switches, Default, OK and Cancel.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <string>
#include <vector>

#include "DialogSuites.h"
#include "settings/Paths.h"
#include "ui/CProgramOptions.h"

namespace tresmic::ui::testing {

namespace {

// Looks up the child whose object name is the id written in decimal. It stops the whole test run
// through qFatal when no such child exists, so callers never receive null and can call methods on
// the result directly.
template <class T>
T* Control(QWidget& dialog, int id) {
    T* control = dialog.findChild<T*>(QString::number(id));
    if (control == nullptr) {
        qFatal("no control %d", id);
    }
    return control;
}

// Settings text in the file's "Key:=value" form with CRLF line ends, chosen so most controls start
// away from their defaults. For example, PlayTime 2 shows "4 hour", HintStrategy 2 shows "Safest
// letter" and PlaySpeed 3 differs from the default 6. The Cancel test compares the file on disk
// with this exact text, byte for byte.
const char kStoredIni[] =
    "[SPEED]\r\nPlaySpeed:=3\r\n[GENERAL]\r\nAlwaysHint:=0\r\nAlwaysOnTop:=0\r\nHintStrategy:=2\r\n"
    "[AUTO-PLAY]\r\nAlwaysPlayAgain:=1\r\nPlayTime:=2\r\n[SOUND]\r\nPlaySoundOnStart2:=1\r\n"
    "SoundFile:=ding.wav\r\n";

}  // namespace

// Each slot creates its ScratchSettings before the dialog, because the dialog takes its starting
// values from the settings when it is constructed. Being declared first, the scratch settings are
// also destroyed last, after the dialog.
class OptionsTest : public QObject {
    Q_OBJECT
  private slots:
    void StartsFromTheSettings() {
        ScratchSettings ini(kStoredIni);
        CProgramOptions dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Program options"));
        QVERIFY(!Control<QCheckBox>(dialog, kOptionsAlwaysHintId)->isChecked());
        QVERIFY(!Control<QCheckBox>(dialog, kOptionsAlwaysOnTopId)->isChecked());
        QVERIFY(Control<QCheckBox>(dialog, kOptionsAlwaysPlayAgainId)->isChecked());
        QCOMPARE(Control<QComboBox>(dialog, kOptionsPlayTimeId)->currentText(),
                 QStringLiteral("4 hour"));
        QCOMPARE(Control<QLineEdit>(dialog, kOptionsSoundFileId)->text(),
                 QStringLiteral("ding.wav"));
        QCOMPARE(Control<QSlider>(dialog, kOptionsSpeedSliderId)->value(), 3);
        // The caption carries the slider value inside fixed spacing, so any change to the padding
        // breaks this comparison and the one in TheSliderCaptionFollowsAtOnce.
        QCOMPARE(Control<QGroupBox>(dialog, kOptionsSpeedGroupId)->title(),
                 QStringLiteral("Play Speed        3  "));
        QCOMPARE(Control<QComboBox>(dialog, kOptionsHintStrategyId)->currentText(),
                 QStringLiteral("Safest letter"));
    }

    // Starts from empty settings, so index 0 is what the dialog picks when no strategy is stored.
    // OK writes the chosen index, and LoadSettings then reads it back into the global Settings
    // record.
    void TheHintStrategyListOffersEveryStrategyAndOkStoresTheChoice() {
        ScratchSettings ini("");
        CProgramOptions dialog;
        auto* list = Control<QComboBox>(dialog, kOptionsHintStrategyId);
        QCOMPARE(list->currentIndex(), 0);
        QCOMPARE(list->count(), 4);
        QCOMPARE(list->itemText(0), QStringLiteral("Classic: most tiles in one word"));
        QCOMPARE(list->itemText(1), QStringLiteral("Most common letter"));
        QCOMPARE(list->itemText(2), QStringLiteral("Safest letter"));
        QCOMPARE(list->itemText(3), QStringLiteral("Best chance to win"));
        list->setCurrentIndex(1);
        Control<QPushButton>(dialog, kOptionsOkId)->click();
        // The fallback of -9 is not a valid index, so a key that was never written fails the
        // comparison instead of passing by chance.
        QCOMPARE(CConfig().GetInt(keys::HintStrategy.section, keys::HintStrategy.key, -9), 1);
        LoadSettings();
        QCOMPARE(Settings.HintStrategy, 1);
    }

    // The stored 7 is past the four entries, and the list falls back to index 0. An out-of-range
    // PlayTime instead leaves nothing selected, as a later test shows.
    void AnUnknownHintStrategyShowsTheDefault() {
        ScratchSettings ini("[GENERAL]\r\nHintStrategy:=7\r\n");
        CProgramOptions dialog;
        QCOMPARE(Control<QComboBox>(dialog, kOptionsHintStrategyId)->currentIndex(), 0);
    }

    void UncheckingPlayAgainSelectsNeverStopAndDisablesTheList() {
        ScratchSettings ini(kStoredIni);
        CProgramOptions dialog;
        auto* again = Control<QCheckBox>(dialog, kOptionsAlwaysPlayAgainId);
        auto* list = Control<QComboBox>(dialog, kOptionsPlayTimeId);
        QVERIFY(list->isEnabled());
        // Unchecking forces the "Never Stop" entry at index 6 and disables the list. Checking the
        // box again enables the list but keeps index 6; the stored 2 is not restored.
        again->click();
        QVERIFY(!list->isEnabled());
        QCOMPARE(list->currentIndex(), 6);
        QCOMPARE(list->currentText(), QStringLiteral("Never Stop"));
        again->click();
        QVERIFY(list->isEnabled());
        QCOMPARE(list->currentIndex(), 6);
    }

    void TheSoundSwitchEnablesTheFileAndItsButtons() {
        ScratchSettings ini(kStoredIni);
        CProgramOptions dialog;
        auto* sound = Control<QCheckBox>(dialog, kOptionsPlaySoundId);
        const std::vector<QWidget*> parts = {Control<QLineEdit>(dialog, kOptionsSoundFileId),
                                             Control<QToolButton>(dialog, kOptionsPlayButtonId),
                                             Control<QToolButton>(dialog, kOptionsChooseButtonId)};
        // All three start enabled because kStoredIni sets PlaySoundOnStart2 to 1. The one click
        // that follows unchecks the switch.
        for (QWidget* w : parts) {
            QVERIFY(w->isEnabled());
        }
        sound->click();
        for (QWidget* w : parts) {
            QVERIFY(!w->isEnabled());
        }
    }

    void TheSliderCaptionFollowsAtOnce() {
        ScratchSettings ini("");
        CProgramOptions dialog;
        // The caption has to change right after setValue, with no event processing in between.
        Control<QSlider>(dialog, kOptionsSpeedSliderId)->setValue(9);
        QCOMPARE(Control<QGroupBox>(dialog, kOptionsSpeedGroupId)->title(),
                 QStringLiteral("Play Speed        9  "));
    }

    void PlayingABareFileNamePlaysItFromTheProgramsFolder() {
        ScratchSettings ini(kStoredIni);
        std::vector<std::string> played;
        // The second constructor argument takes the place of sound playback and receives the full
        // path of the file to play.
        CProgramOptions dialog(nullptr, [&](const std::string& p) { played.push_back(p); });
        // The first click plays the stored bare name "ding.wav", joined to the program's folder.
        // The second click, with an empty field, must call nothing, which leaves exactly one
        // recorded path.
        Control<QToolButton>(dialog, kOptionsPlayButtonId)->click();
        Control<QLineEdit>(dialog, kOptionsSoundFileId)->setText(QString());
        Control<QToolButton>(dialog, kOptionsPlayButtonId)->click();  // empty: nothing
        QCOMPARE(played.size(), size_t{1});
        QCOMPARE(played[0], MakeFullPath(GetModuleDir(), "ding.wav"));
    }

    void ChoosingASoundFileShowsItsPath() {
        ScratchSettings ini(kStoredIni);
        // The third argument is the file chooser. A path it returns replaces the field's text.
        CProgramOptions dialog(nullptr, {}, [] { return std::optional<std::string>("/x/y.wav"); });
        Control<QToolButton>(dialog, kOptionsChooseButtonId)->click();
        QCOMPARE(Control<QLineEdit>(dialog, kOptionsSoundFileId)->text(),
                 QStringLiteral("/x/y.wav"));
    }

    void TheTemplatesFolderIsChosenShownAndWritten() {
        ScratchSettings ini("[GENERAL]\r\nTemplatesDir:=/art/old\r\n");
        std::optional<std::string> folder = "/art/new";
        // The fifth argument is the folder chooser. After folder.reset() it returns no value, and
        // the field must keep "/art/new" rather than being cleared.
        CProgramOptions dialog(nullptr, {}, {}, {}, [&] { return folder; });
        auto* field = Control<QLineEdit>(dialog, kOptionsTemplatesDirId);
        QCOMPARE(field->text(), QStringLiteral("/art/old"));
        Control<QToolButton>(dialog, kOptionsChooseTemplatesId)->click();
        QCOMPARE(field->text(), QStringLiteral("/art/new"));
        folder.reset();
        Control<QToolButton>(dialog, kOptionsChooseTemplatesId)->click();
        QCOMPARE(field->text(), QStringLiteral("/art/new"));
        Control<QPushButton>(dialog, kOptionsOkId)->click();
        LoadSettings();
        QCOMPARE(Settings.TemplatesDir, std::string("/art/new"));
    }

    void DefaultThenCancelLeavesTheFileAsItWas() {
        ScratchSettings ini(kStoredIni);
        CProgramOptions dialog;
        // Default changes only the controls, here moving the slider from 3 to 6. Cancel then
        // rejects the dialog, and the file must still hold exactly kStoredIni.
        Control<QPushButton>(dialog, kOptionsDefaultId)->click();
        QCOMPARE(Control<QSlider>(dialog, kOptionsSpeedSliderId)->value(), 6);
        Control<QPushButton>(dialog, kOptionsCancelId)->click();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(ReadFile(ini.path()), std::string(kStoredIni));
    }

    void DefaultThenOkWritesTheNineDefaults() {
        ScratchSettings ini(kStoredIni);
        CProgramOptions dialog;
        Control<QPushButton>(dialog, kOptionsDefaultId)->click();
        Control<QPushButton>(dialog, kOptionsOkId)->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(dialog.savedAll());
        // A fresh CConfig reads the file as OK wrote it. Each fallback (-9 or "?") differs from
        // every expected value, so a missing key cannot pass.
        const CConfig config;
        QCOMPARE(config.GetInt(keys::PlaySpeed.section, keys::PlaySpeed.key, -9), 6);
        QCOMPARE(config.GetInt(keys::AlwaysHint.section, keys::AlwaysHint.key, -9), 1);
        QCOMPARE(config.GetInt(keys::MinimizeToTray.section, keys::MinimizeToTray.key, -9), 0);
        QCOMPARE(config.GetInt(keys::AlwaysOnTop.section, keys::AlwaysOnTop.key, -9), 1);
        QCOMPARE(config.GetInt(keys::AlwaysPlayAgain.section, keys::AlwaysPlayAgain.key, -9), 1);
        QCOMPARE(config.GetInt(keys::PlayTime.section, keys::PlayTime.key, -9), 6);
        QCOMPARE(config.GetInt(keys::PlaySoundOnStart2.section, keys::PlaySoundOnStart2.key, -9),
                 0);
        QCOMPARE(config.GetString(keys::SoundFile.section, keys::SoundFile.key, "?"),
                 std::string("Korvane.wav"));
        QCOMPARE(config.GetInt(keys::HintStrategy.section, keys::HintStrategy.key, -9), 0);
        // OK writes; the window reloads. Until then the record keeps the old values.
        QCOMPARE(Settings.PlaySpeed, 3);
    }

    void APlayTimeOutsideTheListSelectsNothingAndOkWritesMinusOne() {
        // 9 is past the last PlayTime entry, index 6. The dialog selects nothing, and OK writes
        // that index of -1 unchanged; the fallback of 0 keeps a missing key from passing.
        ScratchSettings ini("[AUTO-PLAY]\r\nPlayTime:=9\r\n");
        CProgramOptions dialog;
        QCOMPARE(Control<QComboBox>(dialog, kOptionsPlayTimeId)->currentIndex(), -1);
        Control<QPushButton>(dialog, kOptionsOkId)->click();
        QCOMPARE(CConfig().GetInt(keys::PlayTime.section, keys::PlayTime.key, 0), -1);
    }

    void OkClosesEvenWhenTheFileCannotBeWritten() {
        ScratchSettings ini("");
        // A settings path under a regular file: no write can succeed, not even as root.
        WriteFile(ini.File("plain"), "x");
        // The parent of this settings path is a regular file, so creating the settings file must
        // fail.
        SetSettingsFilePath(ini.File("plain") + "/Korvane.ini");
        std::vector<std::string> warnings;
        CProgramOptions dialog(nullptr, {}, {},
                               [&](const std::string& text) { warnings.push_back(text); });
        // OK still accepts and closes the dialog. savedAll reports the failure, and the fourth
        // constructor argument receives one warning that names the full path and ends with a
        // period.
        Control<QPushButton>(dialog, kOptionsOkId)->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(!dialog.savedAll());
        QCOMPARE(warnings, std::vector<std::string>{"The options could not be saved to " +
                                                    ini.File("plain") + "/Korvane.ini."});
    }
};

// Runs every private slot of OptionsTest through QTest. The result is 0 only when all of them
// pass, and main counts any other value as a failed suite.
int RunOptionsTests(int argc, char** argv) {
    OptionsTest test;
    return QTest::qExec(&test, argc, argv);
}

}  // namespace tresmic::ui::testing

#include "OptionsTest.moc"
