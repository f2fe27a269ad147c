// The dictionary editor: search as the user types, Add, Remove, Change file, the status line,
// the picture buttons' hover look, and waiting for a running engine.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QTest>
#include <string>
#include <vector>

#include "DialogSuites.h"
#include "engine/Dictionary.h"
#include "ui/DictionaryEditor.h"

namespace tresmic::ui::testing {

namespace {

// Ten words in CRLF lines, mixing lengths (ca has 2 letters) and case (CATS next to cats, and Emu)
// for the search and Add checks.
const char kWords[] =
    "cab\r\ncat\r\ncatnip\r\ncattle\r\ncats\r\ncog\r\nCATS\r\ndog\r\nca\r\nEmu\r\n";

// Returns the item texts in the list's row order.
QStringList Listed(QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) {
        out << list->item(i)->text();
    }
    return out;
}

// Sends a mouse move straight to target with the given held buttons, so hover handling runs before
// the call returns; the global position is mapped from the local one.
void Move(QWidget* target, QPoint local, Qt::MouseButtons buttons = Qt::NoButton) {
    QMouseEvent move(QEvent::MouseMove, QPointF(local), QPointF(target->mapToGlobal(local)),
                     Qt::NoButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
}

// A dictionary file in the scratch folder, loaded as the engine loads it.
struct LoadedDictionary {
    // Writes the words to words.dat in the scratch folder, points Settings.Dictionary at it and
    // loads it; missing is true exactly when loading failed.
    explicit LoadedDictionary(const ScratchSettings& ini, const std::string& words = kWords)
        : path(ini.File("words.dat")) {
        WriteFile(path, words);
        Settings.Dictionary = path;
        DictionaryBuffer.loaded = LoadDictionary();
        DictionaryBuffer.missing = !DictionaryBuffer.loaded;
    }
    // Unloads the words and clears missing, so the shared dictionary buffer does not carry over
    // into the next test.
    ~LoadedDictionary() {
        UnloadDictionary();
        DictionaryBuffer.missing = false;
    }
    std::string path;
};

struct Editor {
    // By default there is no file chooser and the busy probe reports the engine idle.
    explicit Editor(
        DictionaryEditor::FileChooser choose = {},
        DictionaryEditor::BusyProbe busy = [] { return false; })
        : dialog(nullptr, std::move(choose), std::move(busy)) {
        dialog.show();
        dialog.activateWindow();
        // Only warns here, so a test that needs focus checks it itself.
        if (!QTest::qWaitForWindowActive(&dialog)) {
            qWarning("the editor did not become active");
        }
        // The dialog's children are found by object names equal to their numeric ids.
        word = dialog.findChild<QLineEdit*>(QString::number(kEditorWordId));
        results = dialog.findChild<QListWidget*>(QString::number(kEditorResultsId));
        word->setFocus();
    }
    // keyClicks sends one key per character, so the search runs again after each letter.
    void Type(const char* text) { QTest::keyClicks(word, QString::fromLatin1(text)); }
    PictureButton* Picture(int id) { return dialog.findChild<PictureButton*>(QString::number(id)); }
    DictionaryEditor dialog;
    QLineEdit* word;
    QListWidget* results;
};

}  // namespace

class EditorTest : public QObject {
    Q_OBJECT
  private slots:
    void OpensReadyWithTheFileInUse() {
        ScratchSettings ini("");
        LoadedDictionary dict(ini);
        Editor e;
        QCOMPARE(e.dialog.windowTitle(), QStringLiteral("Edit dictionary"));
        QCOMPARE(e.dialog.statusText(), std::string("Ready"));
        QCOMPARE(e.dialog.findChild<QLabel*>(QString::number(kEditorFileNameId))->text(),
                 QString::fromStdString(dict.path));
        QVERIFY(e.word->hasFocus());
    }

    void TypingListsTheWordsThatBeginWithTheText() {
        ScratchSettings ini("");
        LoadedDictionary dict(ini);
        Editor e;
        // Worked: of the ten words, seven begin with c and have 3 to 6 letters; ca is left out for
        // its length, dog and Emu for their first letter.
        e.Type("c");
        // Three to six letters only; the stored case is listed, sorted without regard to it.
        QCOMPARE(Listed(e.results),
                 (QStringList{"cab", "cat", "catnip", "CATS", "cats", "cattle", "cog"}));
        e.Type("a");
        // After "ca" the list is cab, cat, catnip, CATS, cats and cattle, six words; cog drops
        // out.
        QCOMPARE(e.results->count(), 6);
        e.Type("tn");
        QCOMPARE(Listed(e.results), QStringList{"catnip"});
        // The only match left is selected.
        QVERIFY(e.results->item(0)->isSelected());
        e.word->clear();
        QCOMPARE(Listed(e.results), QStringList{"catnip"});  // an empty field keeps the list
        e.Type("C");
        QCOMPARE(Listed(e.results), QStringList{});  // typed capitals find nothing
    }

    void AddRefusesListedWordsAndWrongLengths() {
        ScratchSettings ini("");
        LoadedDictionary dict(ini);
        Editor e;
        e.Type("emu");  // stored as Emu
        QCOMPARE(Listed(e.results), QStringList{"Emu"});
        // "emu" lists the stored "Emu", and Add refuses it, quoting the typed spelling in the
        // message.
        e.dialog.Add();
        QCOMPARE(e.dialog.statusText(), std::string("emu - Already in dictionary"));
        // Two and seven letters fall just outside the 3 to 6 range.
        for (const char* word : {"ox", "bananas"}) {
            e.word->setText(QString::fromLatin1(word));
            e.dialog.Add();
            QCOMPARE(e.dialog.statusText(), std::string("3 to 6 letter words only"));
        }
        // None of the refused Adds touched the file.
        QCOMPARE(ReadFile(dict.path), std::string(kWords));
    }

    void AddingANewWordAppendsItAndLeavesTheReloadToTheEngine() {
        ScratchSettings ini("");
        LoadedDictionary dict(ini);
        Editor e;
        e.Type("zebra");
        e.dialog.Add();
        QCOMPARE(e.dialog.statusText(), std::string("Added - zebra"));
        const std::string file = ReadFile(dict.path);
        // The word is appended at the end of the file with CRLF; the size check keeps compare from
        // starting before the first byte.
        QVERIFY(file.size() > 7 && file.compare(file.size() - 7, 7, "zebra\r\n") == 0);
        QCOMPARE(Listed(e.results), QStringList{"zebra"});
        // Adding unloads the dictionary in memory and leaves the reload to the engine.
        QVERIFY(!DictionaryBuffer.loaded);
        // Until the engine loads the file again the editor does nothing.
        e.Type("s");
        QCOMPARE(Listed(e.results), QStringList{"zebra"});
        // Add with "zebras" typed leaves the earlier status unchanged.
        e.dialog.Add();
        QCOMPARE(e.dialog.statusText(), std::string("Added - zebra"));
    }

    void RemoveNeedsASelectionThenRemovesTheWordFromTheFile() {
        ScratchSettings ini("");
        LoadedDictionary dict(ini);
        Editor e;
        e.Type("co");
        // "co" lists cog; with the selection cleared, Remove refuses.
        e.results->clearSelection();
        e.dialog.Remove();
        QCOMPARE(e.dialog.statusText(), std::string("Select a word to remove"));
        e.word->clear();
        e.Type("ca");
        // After "ca", row 0 is cab and row 1 is cat; removing it deletes only that line from the
        // file, and unlike Add it keeps the dictionary loaded.
        e.results->setCurrentRow(1);  // cat
        e.dialog.Remove();
        QCOMPARE(e.dialog.statusText(), std::string("Removed - cat"));
        QVERIFY(!Listed(e.results).contains(QStringLiteral("cat")));
        QCOMPARE(
            ReadFile(dict.path),
            std::string("cab\r\ncatnip\r\ncattle\r\ncats\r\ncog\r\nCATS\r\ndog\r\nca\r\nEmu\r\n"));
        QVERIFY(DictionaryBuffer.loaded);
    }

    void ChoosingTheSameFileKeepsItLoadedAndAnotherUnloadsIt() {
        ScratchSettings ini("");
        LoadedDictionary dict(ini);
        std::string chosen = dict.path;
        // The chooser returns whatever chosen holds when it is called, so the test picks another
        // file by reassigning it.
        Editor e([&] { return std::optional<std::string>(chosen); });
        e.Type("ca");
        // Choosing the file already in use clears the field and the list, keeps the words loaded
        // and writes the same path to the settings file.
        e.dialog.ChangeFile();
        QCOMPARE(e.dialog.statusText(), std::string("Ready"));
        QVERIFY(e.word->text().isEmpty());
        QCOMPARE(e.results->count(), 0);
        QVERIFY(DictionaryBuffer.loaded);
        QCOMPARE(CConfig().GetString(keys::Dictionary.section, keys::Dictionary.key, ""),
                 dict.path);

        // other.dat is never written; choosing it unloads the dictionary and updates the setting,
        // the label and the settings file.
        chosen = ini.File("other.dat");
        e.dialog.ChangeFile();
        QVERIFY(!DictionaryBuffer.loaded);
        QCOMPARE(Settings.Dictionary, chosen);
        QCOMPARE(e.dialog.findChild<QLabel*>(QString::number(kEditorFileNameId))->text(),
                 QString::fromStdString(chosen));
        QCOMPARE(CConfig().GetString(keys::Dictionary.section, keys::Dictionary.key, ""), chosen);
    }

    void AMissingDictionaryIsReportedAtEveryMouseMove() {
        ScratchSettings ini("");
        Settings.Dictionary = ini.File("none.dat");
        DictionaryBuffer.loaded = LoadDictionary();
        DictionaryBuffer.missing = !DictionaryBuffer.loaded;
        Editor e;
        QCOMPARE(e.dialog.statusText(), std::string("Ready"));
        // The dialog opens with Ready; the missing state shows only after a mouse move, and Add is
        // then refused with the same message.
        Move(&e.dialog, {5, 5});
        QCOMPARE(e.dialog.statusText(), std::string("Dictionary missing"));
        e.Type("cat");
        e.dialog.Add();
        QCOMPARE(e.dialog.statusText(), std::string("Dictionary missing"));
        // Cleared here by hand because no LoadedDictionary resets it in this test.
        DictionaryBuffer.missing = false;
    }

    void AFileWithoutWordsOpensSayingItIsEmpty() {
        ScratchSettings ini("");
        // A file holding one empty line opens as empty, and Add appends after that line.
        LoadedDictionary dict(ini, "\r\n");
        Editor e;
        QCOMPARE(e.dialog.statusText(), std::string("Dictionary empty"));
        e.Type("cat");
        e.dialog.Add();
        QCOMPARE(e.dialog.statusText(), std::string("Added - cat"));
        QCOMPARE(ReadFile(dict.path), std::string("\r\ncat\r\n"));
    }

    void PictureButtonsShowTheirHoverFrame() {
        ScratchSettings ini("");
        LoadedDictionary dict(ini);
        Editor e;
        PictureButton* add = e.Picture(kEditorAddId);
        PictureButton* remove = e.Picture(kEditorRemoveId);
        Move(add, {3, 3});
        // Frame 2 shows while hovered, 0 otherwise and 1 while pressed; hovering one button clears
        // the frame of the other.
        QCOMPARE(add->frameShown(), 2);
        Move(remove, {3, 3});
        QCOMPARE(add->frameShown(), 0);
        QCOMPARE(remove->frameShown(), 2);
        // Dragging with the left button changes nothing.
        Move(add, {3, 3}, Qt::LeftButton);
        QCOMPARE(remove->frameShown(), 2);
        Move(&e.dialog, {2, 2});
        QCOMPARE(remove->frameShown(), 0);
        QTest::mousePress(add, Qt::LeftButton, Qt::NoModifier, {3, 3});
        QCOMPARE(add->frameShown(), 1);
        QTest::mouseRelease(add, Qt::LeftButton, Qt::NoModifier, {3, 3});
    }

    void ChangesWaitForARunningEngine() {
        ScratchSettings ini("");
        LoadedDictionary dict(ini);
        int polls = 0;
        std::vector<std::string> statuses;
        // The probe reports busy for its first 19 calls; Add keeps polling until it reports idle,
        // then adds the word.
        Editor e({}, [&] {
            return ++polls < 20;  // busy for the first polls
        });
        e.Type("zebu");
        e.dialog.Add();
        QVERIFY(polls >= 20);
        QCOMPARE(e.dialog.statusText(), std::string("Added - zebu"));
    }

    void AnEngineThatStaysBusyMakesTheChangeWaitThenRefuse() {
        ScratchSettings ini("");
        LoadedDictionary dict(ini);
        // A probe that never reports idle makes Add give up after waiting, and the file stays as
        // it was.
        Editor e({}, [] { return true; });
        e.Type("zebu");
        e.dialog.Add();
        QCOMPARE(e.dialog.statusText(), std::string("Word engine busy - try again"));
        QCOMPARE(ReadFile(dict.path), std::string(kWords));
    }
};

// Called by the dialog suites' main; qExec runs every private slot and returns non-zero when any
// check fails.
int RunEditorTests(int argc, char** argv) {
    EditorTest test;
    return QTest::qExec(&test, argc, argv);
}

}  // namespace tresmic::ui::testing

#include "EditorTest.moc"
