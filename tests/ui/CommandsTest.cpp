// The main window's commands: rooms, definition, removing a word, collapse and expand, the tray
// menu, and the bug-report window pausing the heartbeat.
#include <QDir>
#include <QPushButton>
#include <QTest>
#include <fstream>
#include <string>
#include <vector>

#include "WindowFixture.h"
#include "codec/PngCodec.h"
#include "engine/Dictionary.h"
#include "engine/Engine.h"
#include "settings/Settings.h"
#include "ui/ResourceIds.h"
#include "ui/SupportLibrary.h"

namespace tresmic::ui::testing {
namespace {

// Records the addresses the commands would open in the browser.
class OpenedAddresses {
  public:
    // The global OpenWebAddress hook is swapped in the constructor and restored in the destructor.
    // Two instances alive at once restore correctly only when destroyed in reverse order.
    OpenedAddresses() : saved_(OpenWebAddress) {
        OpenWebAddress = [this](const std::string& a) { addresses.push_back(a); };
    }
    ~OpenedAddresses() { OpenWebAddress = saved_; }
    std::vector<std::string> addresses;

  private:
    std::function<void(const std::string&)> saved_;
};

// SiteURL has no trailing slash and DictionaryURL has one. The expected addresses show both joined
// without a doubled slash.
const char kSites[] =
    "[GENERAL]\r\nSiteURL:=https://games.example\r\nDictionaryURL:=https://words.example/\r\n";

}  // namespace

class CommandsTest : public QObject {
    Q_OBJECT
  private slots:
    void RoomsOpenTheirPageOfTheGameSite() {
        WindowFixture f(kSites);
        CBaseTemplateDlg& window = f.Make();
        OpenedAddresses opened;
        // These six room command ids give the six tab values below, in the same order.
        for (int id : {32778, 32779, 32782, 32783, 32784, 32785}) {
            window.OnCommand(id);
        }
        const std::string base = "https://games.example/games/hangman?tab=";
        QCOMPARE(opened.addresses,
                 (std::vector<std::string>{base + "topics", base + "teens", base + "20s",
                                           base + "30s", base + "40s", base + "50"}));
    }

    void DefinitionOpensTheSelectedWordsPage() {
        WindowFixture f(kSites);
        CBaseTemplateDlg& window = f.Make();
        OpenedAddresses opened;
        window.OnCommand(kDefinitionCommand);  // nothing selected
        QVERIFY(opened.addresses.empty());
        // Each call with -1 adds the word after the last, so fox is at index 1.
        window.candidateList().InsertCandidate(-1, "cat");
        window.candidateList().InsertCandidate(-1, "fox");
        window.candidateList().SetSelection(1);
        window.OnCommand(kDefinitionCommand);
        QCOMPARE(opened.addresses, std::vector<std::string>{"https://words.example/search?q=fox"});
    }

    void RemovingTheLastEntryLeavesNoSelectionAndSavesTheFile() {
        WindowFixture f("");
        const std::string words = f.Path("words.dat").toStdString();
        // CRLF line endings, which the rewritten file keeps.
        std::ofstream(words, std::ios::binary) << "cat\r\nfox\r\ndog\r\n";
        CBaseTemplateDlg& window = f.Make();
        Settings.Dictionary = words;
        DictionaryBuffer.loaded = LoadDictionary();
        contextList& list = window.candidateList();
        list.InsertCandidate(-1, "cat");
        list.InsertCandidate(-1, "fox");
        list.SetSelection(1);

        EngineBusy.store(true);
        window.OnCommand(kRemoveFromDictionaryCommand);  // the worker runs: nothing happens
        EngineBusy.store(false);
        // Both entries are still there after the busy attempt.
        QCOMPARE(list.CandidateCount(), 2);

        window.OnCommand(kRemoveFromDictionaryCommand);
        // Removing the selected last entry leaves no selection (-1) and rewrites the file without
        // fox.
        QCOMPARE(list.CandidateCount(), 1);
        QCOMPARE(list.GetSelection(), -1);
        std::ifstream in(words, std::ios::binary);
        const std::string file((std::istreambuf_iterator<char>(in)), {});
        QCOMPARE(file, std::string("cat\r\ndog\r\n"));
        // Unloading keeps this dictionary from reaching later tests through the global buffer.
        UnloadDictionary();
    }

    void CollapseMovesTheButtonsUpAndShowHintStaysOffUntilExpanded() {
        WindowFixture f("");
        CBaseTemplateDlg& window = f.Make();
        QWidget* display = window.GetDlgItem(kBoardDisplayId);
        window.show();
        QVERIFY(display->isVisible());
        f.screen->has_window = true;
        f.screen->located = true;
        window.controller().ToggleAutoPlay();  // auto-play runs
        // Show hint is disabled while auto-play runs.
        QVERIFY(!window.showHintButton()->isEnabled());
        window.OnCommand(kCollapseButtonId);
        QVERIFY(!window.expanded());
        // Collapsing shrinks the client by 232 pixels, from 328 to 96, and moves the buttons up
        // into it.
        QCOMPARE(window.collapseDelta(), 232);
        QCOMPARE(window.client()->height(), 328 - 232);
        QCOMPARE(window.showHintButton()->y(), 2);
        QCOMPARE(window.collapseButton()->y(), 36);
        QCOMPARE(window.collapseButton()->text(), QStringLiteral("Expand"));
        QVERIFY(!display->isVisible());
        window.controller().ToggleAutoPlay();  // stopped while collapsed
        // Collapsed, Show hint stays disabled even with auto-play stopped, while Play hint is
        // enabled.
        QVERIFY(!window.showHintButton()->isEnabled());
        QVERIFY(window.playHintButton()->isEnabled());

        window.controller().ToggleAutoPlay();
        window.OnCommand(kCollapseButtonId);  // expanded while running
        QVERIFY(window.expanded());
        QCOMPARE(window.client()->height(), 328);
        QCOMPARE(window.autoPlayButton()->y(), 234);
        QVERIFY(display->isVisible());
        QVERIFY(!window.showHintButton()->isEnabled());
        window.controller().ToggleAutoPlay();
        // Show hint comes back only once the window is expanded and auto-play is stopped.
        QVERIFY(window.showHintButton()->isEnabled());
    }

    void RestoreShowsTheHiddenWindowAgain() {
        WindowFixture f("");
        CBaseTemplateDlg& window = f.Make();
        window.hide();
        window.OnCommand(kRestoreCommand);
        QVERIFY(window.isVisible());
        // After restore there is either no tray icon or a hidden one.
        QVERIFY(window.trayIcon() == nullptr || !window.trayIcon()->isVisible());
    }

    void TheHeartbeatSeesTheProgramsOwnBugReportWindow() {
        WindowFixture f("");
        f.Make();
        // The probe looks up top-level windows on the fixture's desktop by class and title.
        ProgramWindowProbe probe(f.desktop);
        QVERIFY(!probe.TopLevelWindowExists(kBugReportClass, kBugReportTitle));
        {
            BugReportWindow report("text");
            QVERIFY(BugReportOpen());
            QVERIFY(probe.TopLevelWindowExists(kBugReportClass, kBugReportTitle));
            // A different class and title does not match the open report window.
            QVERIFY(!probe.TopLevelWindowExists("libBRDlg", "Other"));
        }
        // Leaving the scope destroys the report window, and the probe no longer finds it.
        QVERIFY(!probe.TopLevelWindowExists(kBugReportClass, kBugReportTitle));
    }

    void TheBugReportIsSavedAsEdited() {
        WindowFixture f("");
        const std::string path = f.Path("report.txt").toStdString();
        // The callable supplies the path that Save writes to.
        BugReportWindow report("Tresmic report\n", nullptr,
                               [&] { return std::optional<std::string>(path); });
        QVERIFY(report.Save());
        std::ifstream in(path, std::ios::binary);
        const std::string file((std::istreambuf_iterator<char>(in)), {});
        QCOMPARE(file, std::string("Tresmic report\n"));
        BugReportWindow nowhere("x", nullptr, [&] {
            return std::optional<std::string>(f.Path("missing/dir/r.txt").toStdString());
        });
        // A path in a directory that does not exist makes Save fail, and the result text starts
        // with "Could not save".
        QVERIFY(!nowhere.Save());
        QVERIFY(nowhere.resultText().rfind("Could not save", 0) == 0);
    }

    void TheBugReportSavesWhatTheReaderSawIntoAChosenFolder() {
        WindowFixture f("");
        QDir().mkpath(f.Path("seen"));
        const std::string folder = f.Path("seen").toStdString();
        PixelBuffer picture(5, 3);
        picture.fill(0x224488);
        std::optional<std::string> chosen = folder;
        // SeenSource supplies the picture and the text description. The last callable chooses the
        // folder, and it reads chosen by reference.
        BugReportWindow report(
            "x", nullptr, {},
            SeenSource{[&] { return picture; }, [] { return std::string("Game window: found\n"); }},
            [&] { return chosen; });
        auto* button = report.findChild<QPushButton*>(QStringLiteral("saveSeen"));
        QVERIFY(button != nullptr);
        QCOMPARE(button->text(), QStringLiteral("Save what Tresmic sees..."));
        button->click();
        // Both files are named tresmic-seen, in the chosen folder.
        QCOMPARE(report.resultText(), "Saved " + folder + "/tresmic-seen.png and " + folder +
                                          "/tresmic-seen.txt");
        PixelBuffer back;
        QVERIFY(ReadPngFile(folder + "/tresmic-seen.png", back, nullptr));
        // The PNG read back must equal the 5 by 3 picture pixel for pixel.
        QVERIFY(back == picture);
        chosen.reset();
        // With no folder chosen, SaveSeen returns false and writes nothing, not even a second,
        // numbered file.
        QVERIFY(!report.SaveSeen());
        QVERIFY(!QFileInfo::exists(f.Path("seen/tresmic-seen-2.txt")));
    }
};

// Runs the class's private slots as Qt tests. The result is 0 when all pass and nonzero otherwise.
int RunCommandsTests(int argc, char** argv) {
    CommandsTest test;
    return QTest::qExec(&test, argc, argv);
}

}  // namespace tresmic::ui::testing

#include "CommandsTest.moc"
