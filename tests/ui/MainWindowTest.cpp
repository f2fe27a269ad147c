// The main window after start-up: its controls where the layout puts them, the panes and their
// texts, the order marked from the settings, the timers, the ticker hand-over, the button states.
#include <QFile>
#include <QGuiApplication>
#include <QMenuBar>
#include <QPaintEvent>
#include <QScreen>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include "WindowFixture.h"
#include "app/PlayController.h"
#include "screen/GameScreen.h"
#include "settings/Settings.h"
#include "ui/CProgramOptions.h"
#include "ui/PixelImage.h"
#include "ui/ResourceIds.h"

namespace tresmic::ui::testing {
namespace {

// Records the regions the client area repaints.
class PaintRecorder : public QObject {
  public:
    // The union of every region painted since the filter was installed; the tests never reset it,
    // so its bounding rectangle covers all of those paints.
    QRegion painted;
    int paints = 0;

  protected:
    // Adds the region of each paint event to painted and returns false, so the widget still
    // receives and draws the event.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            painted += static_cast<QPaintEvent*>(event)->region();
            ++paints;
        }
        return false;
    }
};

// Unticks "Always on top" in the options dialog once it runs and presses OK.
void UntickAlwaysOnTopWhenOptionsShow(QObject* context) {
    // Polls every 20 ms until the active modal widget is a CProgramOptions, since the dialog only
    // appears once its own loop runs; the timer is tied to context, so destroying that object
    // drops a pending poll.
    QTimer::singleShot(20, context, [context] {
        auto* options = qobject_cast<CProgramOptions*>(QApplication::activeModalWidget());
        if (options == nullptr) {
            UntickAlwaysOnTopWhenOptionsShow(context);
            return;
        }
        // The checkbox is found by an object name equal to its numeric id; accept() closes the
        // dialog with OK so the unticked value is applied.
        options->findChild<QCheckBox*>(QString::number(kOptionsAlwaysOnTopId))->setChecked(false);
        options->accept();
    });
}

// The ways the main window is hidden or re-created while it runs.
enum class HidingPath { AlwaysOnTopOff, HiddenToTray, TrayOptions, Collapse, CollapseAndBack };

// Gives the control's geometry in its parent's coordinates, or a null QRect when GetDlgItem has no
// widget for the id, so a missing control fails the comparison instead of crashing.
QRect Geometry(CBaseTemplateDlg& window, int id) {
    QWidget* control = window.GetDlgItem(id);
    return control == nullptr ? QRect() : control->geometry();
}

}  // namespace

// Each slot builds its own WindowFixture, so the settings file, the fakes and the window are new
// for every test; a slot ending in _data feeds rows to the slot of the same name without that
// suffix.
class MainWindowTest : public QObject {
    Q_OBJECT
  private slots:
    // Expected rectangles are x, y, width and height in a client area of 227 by 328.
    void ControlsSitWhereTheLayoutPutsThem_data() {
        QTest::addColumn<int>("id");
        QTest::addColumn<QRect>("rect");
        QTest::newRow("Show Hint") << kShowHintButtonId << QRect(12, 234, 93, 32);
        QTest::newRow("Play Hint") << kPlayHintButtonId << QRect(12, 268, 93, 32);
        QTest::newRow("AutoPlay") << kAutoPlayButtonId << QRect(123, 234, 93, 32);
        QTest::newRow("Collapse") << kCollapseButtonId << QRect(123, 268, 93, 32);
        QTest::newRow("list") << kCandidateListId << QRect(8, 102, 211, 75);
        // Row height 14 + 1; thirds of 211 + 1.
        QTest::newRow("Alpha") << kAlphaButtonId << QRect(8, 87, 70, 15);
        QTest::newRow("Length") << kLengthButtonId << QRect(78, 87, 70, 15);
        // The three order buttons tile the list's width: 70 + 70 + 71 = 211, so Random ends at x
        // 219, the list's right edge (8 + 211).
        QTest::newRow("Random") << kRandomButtonId << QRect(148, 87, 71, 15);
        QTest::newRow("ticker host") << kTickerHostId << QRect(152, 311, 71, 14);
        QTest::newRow("display") << kBoardDisplayId << QRect(8, 11, 220, 76);
    }
    void ControlsSitWhereTheLayoutPutsThem() {
        QFETCH(int, id);
        QFETCH(QRect, rect);
        WindowFixture fixture;
        CBaseTemplateDlg& window = fixture.Make();
        // The client size is checked first because every expected rectangle assumes exactly this
        // size.
        QCOMPARE(window.client()->size(), QSize(227, 328));
        QCOMPARE(Geometry(window, id), rect);
    }

    void PanesFollowTheClientSize_data() {
        QTest::addColumn<int>("pane");
        QTest::addColumn<QRect>("rect");  // left, top, right, bottom
        // A QRect built from corner points has an inclusive bottom-right, so each exclusive edge
        // is given minus 1; pane 0 spans x 9 to 151, 143 pixels wide.
        QTest::newRow("0") << 0 << QRect(QPoint(9, 307), QPoint(152 - 1, 324 - 1));
        QTest::newRow("1") << 1 << QRect(QPoint(168, 307), QPoint(227 - 1, 322 - 1));
        QTest::newRow("2") << 2 << QRect(QPoint(9, 195), QPoint(111 - 1, 208 - 1));
        QTest::newRow("3") << 3 << QRect(QPoint(112, 195), QPoint(222 - 1, 208 - 1));
        QTest::newRow("4") << 4 << QRect(QPoint(9, 208), QPoint(222 - 1, 223 - 1));
    }
    void PanesFollowTheClientSize() {
        QFETCH(int, pane);
        QFETCH(QRect, rect);
        WindowFixture fixture;
        CBaseTemplateDlg& window = fixture.Make();
        // Checked before show(), so the pane layout already exists after InitDialog and does not
        // wait for the first resize.
        QCOMPARE(window.statusRect(pane), rect);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // A new height moves them along; a height of 0 (minimised) keeps them.
        window.client()->setFixedSize(227, 96);
        // Worked: going from 328 to 96 moves every pane up by 232, so pane 0's top goes from 307
        // to 75; widths stay the same because this test keeps the width at 227.
        QCOMPARE(window.statusRect(pane), rect.translated(0, 96 - 328));
        window.client()->setFixedSize(227, 0);
        // The expected value is still the one for height 96, so a zero height leaves the last
        // layout instead of moving the panes to negative y.
        QCOMPARE(window.statusRect(pane), rect.translated(0, 96 - 328));
    }

    // No show() here: every value checked is set by InitDialog alone.
    void StartUpWritesCaptionsTextsAndArmsTheHeartbeat() {
        WindowFixture fixture;
        CBaseTemplateDlg& window = fixture.Make();
        QCOMPARE(window.windowTitle(), QStringLiteral("Tresmic 1.3 - Pogo version"));
        QCOMPARE(window.statusText(2), std::string("Games: 0"));
        QCOMPARE(window.statusText(3), std::string("Best: 0"));
        QCOMPARE(window.statusText(4), std::string("Tokens: 0"));
        QCOMPARE(window.statusText(0), std::string());
        // The marked order button wraps its caption in "- ... -"; with an empty settings file,
        // Alpha is the one marked.
        QCOMPARE(window.orderButton(kAlphaButtonId)->text(), QStringLiteral("- Alpha -"));
        QCOMPARE(window.orderButton(kLengthButtonId)->text(), QStringLiteral("Length"));
        QCOMPARE(window.orderButton(kRandomButtonId)->text(), QStringLiteral("Random"));
        QVERIFY(window.timers().IsArmed(kHeartbeatTimer));
        QCOMPARE(window.timers().IntervalMs(kHeartbeatTimer), 500);
        QVERIFY(window.timers().IsArmed(kElapsedDelayTimer));
        QCOMPARE(window.timers().IntervalMs(kElapsedDelayTimer), 60000);
        QVERIFY(window.GetDlgItem(kTickerHostId)->isHidden());
        QCOMPARE(window.statusFont(), nullptr);  // made by the first paint
        QVERIFY(!window.windowIcon().isNull());
        QCOMPARE(OptionsButtonIcons[0].isNull(), false);
        QCOMPARE(TrayIcon.tip, std::string("Tresmic"));
        // The tray icon's owner is the window's native handle; winId() makes Qt create that handle
        // if needed, and the next check rules out the no-window value.
        QCOMPARE(TrayIcon.owner, static_cast<WindowHandle>(window.winId()));
        QVERIFY(TrayIcon.owner != kNoWindow);

        QStringList menus;
        // Collects the top-level menu titles in menu-bar order, so the comparison also fixes their
        // order.
        for (QAction* popup : window.menuBar()->actions()) {
            menus << popup->text();
        }
        QCOMPARE(menus, (QStringList{"Options", "Rooms", "Help"}));
        // The second top-level menu is Rooms; the check below reads its last entry's command id
        // from the action's data.
        const QList<QAction*> rooms = window.menuBar()->actions()[1]->menu()->actions();
        QCOMPARE(rooms.last()->text(), QStringLiteral("50+"));
        QCOMPARE(rooms.last()->data().toInt(), 32785);
    }

    void OnlyOneOrderIsMarked() {
        // The file sets both RandList and AlphaList; the checks show that only Random is marked
        // and Alpha is left plain.
        WindowFixture fixture("[AUTO-PLAY]\r\nRandList:=1\r\nAlphaList:=1\r\n");
        CBaseTemplateDlg& window = fixture.Make();
        QVERIFY(Settings.RandList);
        QCOMPARE(window.orderButton(kRandomButtonId)->text(), QStringLiteral("- Random -"));
        QCOMPARE(window.orderButton(kAlphaButtonId)->text(), QStringLiteral("Alpha"));
    }

    void TickerStartsUnlessCtrlIsHeld() {
        {
            // This case runs in its own block, so its fixture and window are destroyed before the
            // second fixture sets its own settings path.
            WindowFixture fixture;
            CBaseTemplateDlg& window = fixture.Make();
            // InitDialog makes exactly one setup call and one start call, and the setup's host is
            // the ticker host control.
            QCOMPARE(fixture.ticker.setups, 1);
            QCOMPARE(fixture.ticker.starts, 1);
            QCOMPARE(fixture.ticker.last.host, window.GetDlgItem(kTickerHostId));
            QCOMPARE(fixture.ticker.last.keywords,
                     (std::vector<std::string>{"ALL", "HANGMAN", "WORD", "POGO"}));
            QCOMPARE(fixture.ticker.last.textColour, 0xFFFFFFu);
            QCOMPARE(fixture.ticker.last.backgroundColour, 0x0000FFu);
        }
        WindowFixture held;
        // ctrl_held is set before Make because InitDialog reads it through the fixture's callback
        // during start-up.
        held.ctrl_held = true;
        CBaseTemplateDlg& window = held.Make();
        QCOMPARE(held.ticker.setups, 0);
        QCOMPARE(held.ticker.starts, 0);
        QVERIFY(!window.tickerStarted());
    }

    void SetStatusTextRefusesPaneFiveAndRepaintsOnlyItsPane() {
        WindowFixture fixture;
        CBaseTemplateDlg& window = fixture.Make();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // A short wait lets the paints caused by showing settle, so the recorder installed below
        // sees only the repaint from the call under test.
        QTest::qWait(20);
        // Pane indices run 0 to 4; for index 5, one past the last pane, SetStatusText returns
        // false.
        QVERIFY(!window.SetStatusText(5u, "x", Redraw::Yes));
        // A text is set without redraw first, so the null call below has something to clear.
        QVERIFY(window.SetStatusText(0u, "Monitoring game...", Redraw::No));
        PaintRecorder recorder;
        window.client()->installEventFilter(&recorder);
        // A null text clears the pane to an empty string; the bounding-rect check below shows that
        // the repaint covers pane 0's rectangle only.
        QVERIFY(window.SetStatusText(0u, nullptr, Redraw::Yes));
        QCOMPARE(window.statusText(0), std::string());
        // QTRY waits because the repaint arrives later through the event loop, not during the
        // call.
        QTRY_VERIFY(recorder.paints > 0);
        QCOMPARE(recorder.painted.boundingRect(), window.statusRect(0));
        // Without redraw nothing is painted.
        recorder.paints = 0;
        window.SetStatusText(4u, "Tokens: 7", Redraw::No);
        QTest::qWait(30);
        QCOMPARE(recorder.paints, 0);
        QCOMPARE(window.statusText(4), std::string("Tokens: 7"));
        window.client()->removeEventFilter(&recorder);
        // The status font exists by now because the window has been shown and painted, unlike
        // right after start-up.
        QVERIFY(window.statusFont() != nullptr);
        QCOMPARE(window.statusFont()->pixelSize(), 13);
        QCOMPARE(window.statusFont()->family(), QStringLiteral("Arial"));
    }

    void PanesAreDrawnOnTheSkin() {
        WindowFixture fixture;
        CBaseTemplateDlg& window = fixture.Make();
        window.SetStatusText(0u, "WWWWWWWW", Redraw::Yes);
        // grab() renders the client without showing the window.
        const QImage shot = window.client()->grab().toImage();
        const QImage skin = LoadResourceImage(kSkinBitmapId);
        // Above the panes the skin shows as it is; in pane 0 the text is black on it.
        QCOMPARE(shot.pixel(5, 150) & 0xFFFFFF, skin.pixel(5, 150) & 0xFFFFFF);
        bool black = false;
        const QRect pane = window.statusRect(0);
        // Scans pane 0 including its right and bottom edges and counts any pixel with a gray value
        // below 60 as drawn text.
        for (int y = pane.top(); y <= pane.bottom(); ++y) {
            for (int x = pane.left(); x <= pane.right(); ++x) {
                black |= qGray(shot.pixel(x, y)) < 60;
            }
        }
        QVERIFY(black);
        // Collapsed, the skin is copied from row 232 on.
        window.setExpanded(false);
        window.setCollapseDelta(232);
        const QImage collapsed = window.client()->grab().toImage();
        // Worked: with a delta of 232, client row 10 shows skin row 242, that is 10 + 232.
        QCOMPARE(collapsed.pixel(3, 10) & 0xFFFFFF, skin.pixel(3, 242) & 0xFFFFFF);
    }

    void AutoPlayStateSwapsFacesAndHintButtons() {
        WindowFixture fixture;
        CBaseTemplateDlg& window = fixture.Make();
        // Running auto-play swaps the button's normal face to the running image and disables both
        // hint buttons.
        window.ShowAutoPlayState(true);
        QCOMPARE(window.autoPlayButton()->Face(ButtonFace::Normal),
                 LoadResourceImage(kAutoPlayRunningFaces.normal));
        QVERIFY(!window.showHintButton()->isEnabled());
        QVERIFY(!window.playHintButton()->isEnabled());
        // Stopping while collapsed leaves Show Hint disabled.
        window.setExpanded(false);
        window.ShowAutoPlayState(false);
        QCOMPARE(window.autoPlayButton()->Face(ButtonFace::Normal),
                 LoadResourceImage(kAutoPlayStoppedFaces.normal));
        QVERIFY(window.playHintButton()->isEnabled());
        // Stopping re-enables Play Hint either way, but Show Hint only when expanded; the next
        // lines expand and repeat the call to show it come back.
        QVERIFY(!window.showHintButton()->isEnabled());
        window.setExpanded(true);
        window.ShowAutoPlayState(false);
        QVERIFY(window.showHintButton()->isEnabled());
        // Passing false gives the collapse button its collapsed faces.
        window.ShowCollapseState(false);
        QCOMPARE(window.collapseButton()->Face(ButtonFace::Normal),
                 LoadResourceImage(kCollapseCollapsedFaces.normal));
    }

    void AutoPlayButtonWithoutAGameChangesNothing() {
        WindowFixture fixture;
        CBaseTemplateDlg& window = fixture.Make();
        // The fake screen starts with no game window and not located, so this click leaves the
        // stopped face and no step timer.
        window.autoPlayButton()->click();
        QCOMPARE(window.autoPlayButton()->Face(ButtonFace::Normal),
                 LoadResourceImage(kAutoPlayStoppedFaces.normal));
        QVERIFY(!window.timers().IsArmed(kAutoPlayTimer));
        // With the game there, it starts and the step timer runs.
        fixture.screen->has_window = true;
        fixture.screen->located = true;
        window.autoPlayButton()->click();
        QCOMPARE(window.autoPlayButton()->Face(ButtonFace::Normal),
                 LoadResourceImage(kAutoPlayRunningFaces.normal));
        QVERIFY(window.timers().IsArmed(kAutoPlayTimer));
        QCOMPARE(window.timers().IntervalMs(kAutoPlayTimer), 500);
    }

    void HoldStillCheckKnowsTheAutoPlayButton() {
        WindowFixture fixture;
        CBaseTemplateDlg& window = fixture.Make();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The window opens at the top-left of the primary screen's available area; the points
        // below are global because IsAutoPlayButtonAt takes screen positions.
        QCOMPARE(window.pos(), QGuiApplication::primaryScreen()->availableGeometry().topLeft());
        // Maps a point local to the widget into global screen coordinates and packs it into the
        // program's Point.
        auto screen_point = [](QWidget* w, QPoint local) {
            const QPoint g = w->mapToGlobal(local);
            return Point{g.x(), g.y()};
        };
        QVERIFY(window.IsAutoPlayButtonAt(screen_point(window.autoPlayButton(), {40, 16})));
        QVERIFY(!window.IsAutoPlayButtonAt(screen_point(window.showHintButton(), {40, 16})));
        // Client point (5, 5) is on the skin, away from every button; the nearest, Show Hint,
        // starts at (12, 234).
        QVERIFY(!window.IsAutoPlayButtonAt(screen_point(window.client(), {5, 5})));
    }

    void HeartbeatWritesTheStatusLine() {
        WindowFixture fixture("[GENERAL]\r\nAlwaysHint:=0\r\n");
        CBaseTemplateDlg& window = fixture.Make();
        // The 3000 ms timeout leaves room for several beats of the 500 ms heartbeat, with
        // AlwaysHint off and the fake screen showing no game window.
        QTRY_COMPARE_WITH_TIMEOUT(window.statusText(0), std::string("Monitoring game..."), 3000);
    }

    void StatsFileHoldsTheFivePanes() {
        WindowFixture fixture;
        const QString path = fixture.Path("panes.txt");
        // Make(false) skips start-up, so the stats path is set before InitDialog writes anything.
        CBaseTemplateDlg& window = fixture.Make(false);
        window.SetStatsFile(path.toStdString());
        window.InitDialog();
        window.SetStatusText(0u, "Playing...", Redraw::Yes);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // One line per pane, 0 to 4, each ending in "\n"; pane 1 is empty, hence the blank line
        // after "Playing...".
        QCOMPARE(QString::fromLatin1(file.readAll()),
                 QStringLiteral("Playing...\n\nGames: 0\nBest: 0\nTokens: 0\n"));
    }

    void MinimisingWithMinimizeToTrayArmsTheTrayTimer() {
        WindowFixture fixture("[GENERAL]\r\nMinimizeToTray:=1\r\n");
        CBaseTemplateDlg& window = fixture.Make();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.setWindowState(Qt::WindowMinimized);
        // Either result passes: the tray timer is armed, or the window is already hidden; the
        // interval is checked only while the timer is still armed.
        QTRY_VERIFY(window.timers().IsArmed(kTrayTimer) || window.isHidden());
        if (window.timers().IsArmed(kTrayTimer)) {
            QCOMPARE(window.timers().IntervalMs(kTrayTimer), 100);
        }
    }

    void HidingOrReflaggingKeepsTheRun_data() {
        QTest::addColumn<int>("path_number");
        QTest::newRow("always on top off") << static_cast<int>(HidingPath::AlwaysOnTopOff);
        QTest::newRow("hidden to the tray") << static_cast<int>(HidingPath::HiddenToTray);
        QTest::newRow("tray options while hidden") << static_cast<int>(HidingPath::TrayOptions);
        QTest::newRow("collapse") << static_cast<int>(HidingPath::Collapse);
        QTest::newRow("collapse and expand") << static_cast<int>(HidingPath::CollapseAndBack);
    }
    // Each path runs inside the window's own modal loop; DoModal does not return until Exit, so
    // every action is scheduled with single-shot timers on the window before DoModal is called.
    void HidingOrReflaggingKeepsTheRun() {
        QFETCH(int, path_number);
        const auto path = static_cast<HidingPath>(path_number);
        WindowFixture fixture("[GENERAL]\r\nAlwaysOnTop:=1\r\n");
        CBaseTemplateDlg& window = fixture.Make(false);
        // These locals are captured by reference in the timer lambdas and read after DoModal
        // returns.
        QPoint placed;
        bool runningAfterPath = false;
        bool visibleAfterPath = false;
        QTimer::singleShot(50, &window, [&] {
            // The position is taken once the run has placed the window, so the last check shows
            // that the path, the restore and the exit kept it.
            placed = window.pos();
            switch (path) {
                case HidingPath::AlwaysOnTopOff:
                    // The watcher is armed before the command, so it is already polling when the
                    // options dialog starts its own modal loop.
                    UntickAlwaysOnTopWhenOptionsShow(&window);
                    window.OnCommand(kOptionsCommand);
                    break;
                case HidingPath::HiddenToTray:
                    window.hide();  // what the tray timer does with a tray present
                    break;
                case HidingPath::TrayOptions:
                    window.hide();
                    UntickAlwaysOnTopWhenOptionsShow(&window);
                    window.OnCommand(kTrayOptionsCommand);
                    break;
                case HidingPath::Collapse:
                    window.OnCommand(kCollapseButtonId);
                    break;
                case HidingPath::CollapseAndBack:
                    window.OnCommand(kCollapseButtonId);
                    window.OnCommand(kCollapseButtonId);
                    break;
            }
            // Still inside the run a moment later, when the program would have gone on.
            QTimer::singleShot(100, &window, [&] {
                runningAfterPath = true;
                visibleAfterPath = window.isVisible();
                // A restore, then Exit 50 ms later, ends DoModal; without the exit the run would
                // never return.
                window.OnCommand(kRestoreCommand);
                QTimer::singleShot(50, &window, [&] { window.OnCommand(kExitCommand); });
            });
        });
        window.DoModal();
        QVERIFY(runningAfterPath);
        // Only the two tray paths leave the window hidden 100 ms later; the others, collapse
        // included, keep it visible.
        const bool hidden = path == HidingPath::HiddenToTray || path == HidingPath::TrayOptions;
        QCOMPARE(visibleAfterPath, !hidden);
        QVERIFY(!window.isVisible());
        QCOMPARE(window.pos(), placed);
        // Only the paths that ran the options dialog untick the option, and both the setting and
        // the live stay-on-top flag must then be off.
        if (path == HidingPath::AlwaysOnTopOff || path == HidingPath::TrayOptions) {
            QVERIFY(!Settings.AlwaysOnTop);
            QVERIFY(!window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        }
    }

    void ExitFromTheTrayEndsTheRunOfAHiddenWindow() {
        WindowFixture fixture;
        CBaseTemplateDlg& window = fixture.Make(false);
        QTimer::singleShot(50, &window, [&] {
            // Hidden first, so Exit comes from a hidden window, as it does from the tray.
            window.hide();
            window.OnCommand(kExitCommand);
        });
        // A bound, so that a run that does not end fails instead of hanging the suite.
        bool ended = false;
        // Fires only if DoModal is still running after 3000 ms; reject() then ends the run, and
        // the elapsed check fails because 3000 is more than 2000.
        QTimer::singleShot(3000, &window, [&] {
            if (!ended) {
                window.reject();
            }
        });
        QElapsedTimer clock;
        clock.start();
        window.DoModal();
        ended = true;
        QVERIFY2(clock.elapsed() < 2000, "Exit left the hidden window's run going");
    }

    void ClosingEndsTheModalRun() {
        WindowFixture fixture;
        CBaseTemplateDlg& window = fixture.Make(false);
        // close() from inside the run must end DoModal, or the test would never get past the next
        // line.
        QTimer::singleShot(50, &window, [&] { window.close(); });
        window.DoModal();
        QVERIFY(!window.isVisible());
    }
};

// Called by the suite's main; qExec runs every private slot, feeding each test from its _data
// slot, and returns non-zero when any check fails.
int RunMainWindowTests(int argc, char** argv) {
    MainWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

}  // namespace tresmic::ui::testing

#include "MainWindowTest.moc"
