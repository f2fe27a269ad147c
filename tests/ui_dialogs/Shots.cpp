// --shots SECONDS: shows both dialogs with sample content on the display for that long, so that
// a screenshot of the screen can be taken (see tools/dialog-shots).
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <string>

#include "DialogSuites.h"
#include "engine/Dictionary.h"
#include "ui/CAboutDlg.h"
#include "ui/CProgramOptions.h"
#include "ui/DictionaryEditor.h"
#include "ui/SupportLibrary.h"

namespace tresmic::ui::testing {

// Uses scratch settings with the sound switch on and a six-word dictionary file, loaded into the
// global DictionaryBuffer. It places the four windows on a two-by-two grid and waits, returning 1
// only if the editor never becomes active.
int ShowDialogs(int seconds) {
    ScratchSettings ini("[SOUND]\r\nPlaySoundOnStart2:=1\r\n");
    const std::string words = ini.File("words.dat");
    WriteFile(words, "cab\r\ncat\r\ncatnip\r\ncats\r\ncattle\r\ncog\r\n");
    Settings.Dictionary = words;
    DictionaryBuffer.loaded = LoadDictionary();
    CProgramOptions options;
    options.move(30, 30);
    options.show();
    DictionaryEditor editor(nullptr, {}, [] { return false; });
    editor.move(420, 30);
    editor.show();
    editor.activateWindow();
    // Keys typed by keyClicks must reach the focused word field, so the editor has to be active
    // first.
    if (!QTest::qWaitForWindowActive(&editor)) {
        return 1;
    }
    auto* word = editor.findChild<QLineEdit*>(QString::number(kEditorWordId));
    word->setFocus();
    // Typing "cat" fills the results list, so that setCurrentRow(1) has a second row to select.
    QTest::keyClicks(word, QStringLiteral("cat"));
    editor.findChild<QListWidget*>(QString::number(kEditorResultsId))->setCurrentRow(1);
    CAboutDlg about;
    about.move(30, 430);
    about.show();
    BugReportWindow report(
        "Tresmic 1.3.0 bug report\nAsked for from: hlpmenu\nGame window: none found\n\n"
        "What happened, and what you expected instead:\n");
    report.move(420, 430);
    report.resize(380, 260);
    report.show();
    // qWait keeps the event loop running, so the windows paint and stay on screen for the whole
    // period. The dictionary is unloaded afterwards, while the scratch settings are still alive.
    QTest::qWait(seconds * 1000);
    UnloadDictionary();
    return 0;
}

}  // namespace tresmic::ui::testing
