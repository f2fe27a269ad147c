// The engine's worker reaches the list box through queued calls that it waits for; closing the
// window while a worker waits neither hangs nor runs a call on a dead list.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <atomic>
#include <thread>

#include "WindowFixture.h"
#include "engine/BoardValues.h"
#include "engine/UiCallGate.h"
#include "ui/QtEventLoop.h"

namespace tresmic::ui::testing {
namespace {

std::string TestDictionary() {
    return std::string(TRESMIC_TEST_DATA_DIR) + "/hint_cat_cot_cut.dat";
}

}  // namespace

class DispatchTest : public QObject {
    Q_OBJECT
  private slots:
    void WorkerCallRunsOnTheUiThreadWhileTheWorkerWaits() {
        QObject target;
        QtUiDispatcher dispatcher(&target);
        UiCallGate gate(dispatcher);
        std::atomic<bool> done{false};
        std::thread::id ran_on;
        bool ran = false;
        std::thread worker([&] {
            ran = gate.RunSync([&] { ran_on = std::this_thread::get_id(); });
            done = true;
        });
        QTRY_VERIFY_WITH_TIMEOUT(done.load(), 5000);
        worker.join();
        QVERIFY(ran);
        QCOMPARE(ran_on, std::this_thread::get_id());
    }

    void CancelReleasesAWaitingWorkerAndTheStaleCallNeverRuns() {
        auto target = std::make_unique<QObject>();
        QtUiDispatcher dispatcher(target.get());
        UiCallGate gate(dispatcher);
        bool ran_call = false;
        std::atomic<bool> returned{false};
        bool result = true;
        std::thread worker([&] {
            result = gate.RunSync([&] { ran_call = true; });
            returned = true;
        });
        // The UI thread does not pump: the call stays queued until the gate is cancelled.
        QElapsedTimer waited;
        waited.start();
        while (!returned && waited.elapsed() < 100) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        QVERIFY(!returned);
        gate.Cancel();
        worker.join();
        QVERIFY(!result);
        target.reset();
        QCoreApplication::processEvents();
        QVERIFY(!ran_call);
    }

    void EngineFillsTheListBoxAndClosingDuringARunDoesNotHang() {
        WindowFixture fixture("[GENERAL]\r\nDictionary:=" + TestDictionary() + "\r\n");
        CBaseTemplateDlg& window = fixture.Make();
        window.timers().Kill(104);  // driven by hand here
        tresmic::BoardValues board =
            tresmic::MakeBoard("......", {"c.t"}, "abcdefghijklmnopqrsuvwxyz", {100, 200});
        Engine& engine = window.wordEngine();
        QElapsedTimer clock;
        clock.start();
        while (window.candidateList().CandidateCount() == 0 && clock.elapsed() < 10000) {
            if (!tresmic::EngineBusy.load()) {
                engine.Think(board);
            }
            QTest::qWait(5);
        }
        QTRY_VERIFY_WITH_TIMEOUT(!tresmic::EngineBusy.load(), 5000);
        QStringList words;
        for (int i = 0; i < window.candidateList().CandidateCount(); ++i) {
            words << QString::fromStdString(window.candidateList().GetCandidate(i));
        }
        words.sort();
        words.removeDuplicates();  // the dictionary holds "cat" twice, as "cat" and "Cat"
        QCOMPARE(words, (QStringList{"cat", "cet", "cot", "cut"}));

        // A new board starts a run whose first list call waits on the UI thread, which closes
        // the window instead of serving it.
        board.WordPatterns = {"c.te"};
        engine.Think(board);
        QVERIFY(tresmic::EngineBusy.load());
        QElapsedTimer closing;
        closing.start();
        fixture.window.reset();
        QVERIFY(closing.elapsed() < 5000);
        QVERIFY(!tresmic::EngineBusy.load());
        QCoreApplication::processEvents();
    }
};

int RunDispatchTests(int argc, char** argv) {
    DispatchTest test;
    return QTest::qExec(&test, argc, argv);
}

}  // namespace tresmic::ui::testing

#include "DispatchTest.moc"
