// List box 1013: the candidate-list operations with list-box index rules, its columns, the
// context menu only over an entry, and the double-click.
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include "WindowFixture.h"
#include "ui/PixelImage.h"
#include "ui/ResourceIds.h"
#include "ui/contextList.h"

namespace tresmic::ui::testing {
namespace {

// Copies the entries in list order, converting each to a QString.
QStringList Entries(const contextList& list) {
    QStringList out;
    for (int i = 0; i < list.CandidateCount(); ++i) {
        out << QString::fromStdString(list.GetCandidate(i));
    }
    return out;
}

// Appends each word by passing index -1. A failed QVERIFY returns only from this helper, but the
// test is already marked failed.
void Fill(contextList& list, std::initializer_list<const char*> words) {
    for (const char* w : words) {
        QVERIFY(list.InsertCandidate(-1, w));
    }
}

// Returns null when no popup is open or the open popup is not a QMenu.
QMenu* OpenPopup() {
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

}  // namespace

class ListTest : public QObject {
    Q_OBJECT
  private slots:
    // Index -1 and any index from 0 to count insert; above count or below -1 the insert fails and
    // the list is unchanged. GetCandidate out of range returns an empty string, and a new list has
    // no selection.
    void IndexRulesAreTheListBoxes() {
        contextList list(nullptr);
        Fill(list, {"ant", "cat"});
        QVERIFY(list.InsertCandidate(1, "bat"));
        QVERIFY(list.InsertCandidate(3, "dog"));  // index == count appends
        QVERIFY(!list.InsertCandidate(5, "eel"));
        QVERIFY(!list.InsertCandidate(-2, "eel"));
        QCOMPARE(Entries(list), (QStringList{"ant", "bat", "cat", "dog"}));
        QCOMPARE(list.GetCandidate(4), std::string());
        QCOMPARE(list.GetSelection(), -1);

        // The selection follows its entry through inserts and deletes in front of it.
        QVERIFY(list.SetSelection(2));
        QVERIFY(list.InsertCandidate(0, "aardvark"));
        QCOMPARE(list.GetSelection(), 3);
        QVERIFY(list.DeleteCandidate(0));
        QCOMPARE(list.GetSelection(), 2);
        QVERIFY(!list.SetSelection(9));
        QCOMPARE(list.GetSelection(), 2);
        // Deleting the selected entry leaves nothing selected.
        QVERIFY(list.DeleteCandidate(2));
        QCOMPARE(list.GetSelection(), -1);
        // After the deletes three entries remain, so index 3 is out of range and fails.
        QVERIFY(!list.DeleteCandidate(3));
        QVERIFY(list.SetSelection(0));
        QVERIFY(list.SetSelection(-1));
        QCOMPARE(list.GetSelection(), -1);
        list.SetSelection(1);
        list.ClearCandidates();
        // ClearCandidates empties the list and clears the selection.
        QCOMPARE(list.CandidateCount(), 0);
        QCOMPARE(list.GetSelection(), -1);
    }

    void SortingCommandsWorkOnTheWidget() {
        // The core's order commands read and write the entries through the widget.
        WindowFixture fixture;
        CBaseTemplateDlg& window = fixture.Make();
        contextList& list = window.candidateList();
        Fill(list, {"dog", "ants", "cat"});
        // With L_Ascend false, the first click puts the longest entry first and the second click
        // reverses the order. In both orders cat comes before dog, even though dog was inserted
        // first.
        Settings.L_Ascend = false;
        window.orderButton(kLengthButtonId)->click();
        QCOMPARE(Entries(list), (QStringList{"ants", "cat", "dog"}));
        QCOMPARE(window.orderButton(kLengthButtonId)->text(), QStringLiteral("- Length -"));
        window.orderButton(kLengthButtonId)->click();
        QCOMPARE(Entries(list), (QStringList{"cat", "dog", "ants"}));
    }

    // In a 211 x 75 list, 40 entries fill each column top to bottom and then continue in the next
    // column, so the list has to scroll horizontally.
    void EntriesRunInSixtyPixelColumnsScrollingSideways() {
        contextList list(nullptr);
        list.resize(211, 75);
        for (int i = 0; i < 40; ++i) {
            list.InsertCandidate(-1, "word" + std::to_string(i));
        }
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        const QRect first = list.visualItemRect(list.item(0));
        const QRect second = list.visualItemRect(list.item(1));
        QCOMPARE(first.width(), kCandidateColumnWidthPx);
        QCOMPARE(second.left(), first.left());  // down the column
        QVERIFY(second.top() > first.top());
        // Some entry sits in the next column, 60 px to the right.
        bool next_column = false;
        for (int i = 2; i < 40; ++i) {
            next_column |=
                list.visualItemRect(list.item(i)).left() == first.left() + kCandidateColumnWidthPx;
        }
        QVERIFY(next_column);
        QVERIFY(list.horizontalScrollBar()->maximum() > 0);
        QCOMPARE(list.selectionMode(), QAbstractItemView::SingleSelection);
    }

    void ContextMenuOnlyOverAnEntry() {
        contextList list(nullptr);
        list.resize(211, 75);
        Fill(list, {"fox", "owl"});
        list.SetSelection(1);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QSignalSpy chosen(&list, &contextList::commandChosen);

        // Below the last entry: no menu, the selection stays.
        const QPoint below(list.visualItemRect(list.item(0)).center().x(), 65);
        QCOMPARE(list.EntryAt(below), -1);
        QContextMenuEvent empty(QContextMenuEvent::Mouse, below,
                                list.viewport()->mapToGlobal(below));
        QApplication::sendEvent(list.viewport(), &empty);
        QVERIFY(OpenPopup() == nullptr);
        QCOMPARE(list.GetSelection(), 1);

        // From the keyboard: no menu either.
        const QPoint on_fox = list.visualItemRect(list.item(0)).center();
        // A keyboard-triggered context event opens nothing, even at a position over an entry.
        QContextMenuEvent key(QContextMenuEvent::Keyboard, on_fox,
                              list.viewport()->mapToGlobal(on_fox));
        QApplication::sendEvent(list.viewport(), &key);
        QVERIFY(OpenPopup() == nullptr);

        // Over "fox": it is selected and the menu opens with the two commands.
        QContextMenuEvent over(QContextMenuEvent::Mouse, on_fox,
                               list.viewport()->mapToGlobal(on_fox));
        QApplication::sendEvent(list.viewport(), &over);
        QCOMPARE(list.GetSelection(), 0);
        // QTRY is used because the menu may open after sendEvent returns.
        QTRY_VERIFY(OpenPopup() != nullptr);
        QMenu* menu = OpenPopup();
        QCOMPARE(menu->objectName(), QStringLiteral("172"));
        const QList<QAction*> actions = menu->actions();
        QCOMPARE(actions.size(), 2);
        QCOMPARE(actions[0]->text(), QStringLiteral("Definition"));
        QCOMPARE(actions[1]->text(), QStringLiteral("Remove from dictionary"));
        // Triggering the second action emits commandChosen once, carrying the
        // remove-from-dictionary command id.
        actions[1]->trigger();
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(chosen.at(0).at(0).toInt(), kRemoveFromDictionaryCommand);
        // The menu is closed so that no popup stays active for the next test.
        menu->close();
    }

    void DoubleClickOnAnEntryPlaysTheHint() {
        WindowFixture fixture;
        CBaseTemplateDlg& window = fixture.Make();
        // The fixture's screen is set to report has_window and located before the double-click,
        // and the auto-play and play-hint states are then checked.
        fixture.screen->has_window = true;
        fixture.screen->located = true;
        contextList& list = window.candidateList();
        Fill(list, {"fox"});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QPoint on_fox = list.visualItemRect(list.item(0)).center();
        QSignalSpy double_clicks(&list, &contextList::entryDoubleClicked);
        // A real double-click: press and release, then the second press as a double-click.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, on_fox);
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, on_fox);
        QCOMPARE(double_clicks.count(), 1);
        // Play Hint started auto-play for one move: the AutoPlay button shows Stop.
        QCOMPARE(window.autoPlayButton()->Face(ButtonFace::Normal),
                 LoadResourceImage(kAutoPlayRunningFaces.normal));
        QVERIFY(!window.playHintButton()->isEnabled());
    }
};

// Returns qExec's result, which is nonzero when any test function fails.
int RunListTests(int argc, char** argv) {
    ListTest test;
    return QTest::qExec(&test, argc, argv);
}

}  // namespace tresmic::ui::testing

#include "ListTest.moc"
