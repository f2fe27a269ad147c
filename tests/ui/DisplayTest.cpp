// The board display: which picture it shows for a board, and the pointer's blinking.
#include <QTest>
#include <array>

#include "WindowFixture.h"
#include "ui/PixelImage.h"
#include "ui/ResourceIds.h"
#include "ui/WexelDisplay.h"

namespace tresmic::ui::testing {
namespace {

// Backs the display's sources. The lambdas capture `this` and read the fields on each paint, so a
// test can change board_marker, always_hint or images after the display is built. Assigning a
// fresh Sources keeps the same address, so the lambdas stay valid.
struct Sources {
    std::array<PixelBuffer, 6> images;
    bool board_marker = true;
    bool always_hint = true;
    char hint = 'M';

    DisplaySources Get() {
        // The index is cast without a check, so only 0 to 5 are valid image ids.
        return {[this](int i) { return &images[static_cast<size_t>(i)]; },
                {[this] { return board_marker; }, [this] { return always_hint; },
                 [this] { return hint; }}};
    }
};

// Where the pointer of action 5 shows a red pixel: drawn at (80, 30 - 12).
constexpr QPoint kPointerProbe(80 + 11, 18 + 9);

// Samples the single probe pixel (91, 27) and counts it as the pointer only when it is strongly
// red with little green or blue.
bool PointerShown(const QImage& shot) {
    const QRgb c = shot.pixel(kPointerProbe);
    return qRed(c) > 180 && qGreen(c) < 80 && qBlue(c) < 80;
}

// Both edges of the rectangle are inclusive. Returns at the first pixel whose three channels are
// all below 80, which is how the hint letter is detected.
bool DarkIn(const QImage& shot, const QRect& area) {
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb c = shot.pixel(x, y);
            if (qRed(c) < 80 && qGreen(c) < 80 && qBlue(c) < 80) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

class DisplayTest : public QObject {
    Q_OBJECT
    Sources sources;
    std::unique_ptr<WexelDisplay> display;

    // Each grab runs a full paint, so every call advances the pointer blink by one step.
    QImage Paint() { return display->grab().toImage().convertToFormat(QImage::Format_RGB32); }

  private slots:
    // The blink state belongs to the process, so it is reset before every test; otherwise
    // paint_count and phase would carry over from the previous test.
    void init() {
        ProcessPointerBlink() = PointerBlink{};
        sources = Sources{};
        PixelBuffer green(20, 10);
        green.fill(MakeColour(0, 200, 0));
        // Slot 2 is a 20 x 10 solid green image, the one drawn when board index 2 holds a button.
        sources.images[2] = green;
        display = std::make_unique<WexelDisplay>(sources.Get(), nullptr);
        display->resize(220, 76);
    }
    // The display is destroyed before init replaces `sources`.
    void cleanup() { display.reset(); }

    void BackgroundContinuesTheSkin() {
        const QImage shot = Paint();
        const QImage skin = LoadResourceImage(kSkinBitmapId);
        for (const QPoint p : {QPoint(0, 0), QPoint(50, 20), QPoint(200, 70)}) {
            // Each display pixel must equal the skin pixel offset by the display's position, so
            // the display looks like part of the skin.
            QCOMPARE(shot.pixel(p), skin.pixel(p + QPoint(kDisplayLeft, kDisplayTop)));
        }
        // Nothing else before the first board state, and the blink does not move.
        QCOMPARE(ProcessPointerBlink().paint_count, 0);
    }

    void ShowingButtonIsDrawnInsteadOfTheHint() {
        display->SetBoardState("..X...");
        const QImage shot = Paint();
        // (85, 35) lies inside the 20 x 10 image placed at (80, 30).
        QCOMPARE(shot.pixel(85, 35), qRgb(0, 200, 0));  // ButtonImage 2 at (80, 30)
        QVERIFY(!DarkIn(shot, QRect(60, 15, 50, 50)));
        QCOMPARE(ProcessPointerBlink().paint_count, 1);
    }

    // Rows: the letter needs both board_marker and always_hint. An X at index 4 does not suppress
    // it, while an X at index 3 does.
    void HintLetterShowsOnlyWithTheBoardMarkerAndAlwaysHint_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("board_marker");
        QTest::addColumn<bool>("always_hint");
        QTest::addColumn<bool>("letter");
        QTest::newRow("word board") << "......" << true << true << true;
        QTest::newRow("index 4 is no button") << "....X." << true << true << true;
        QTest::newRow("edge-marker layout") << "......" << false << true << false;
        QTest::newRow("hints off") << "......" << true << false << false;
        QTest::newRow("game over button") << "...X.." << true << true << false;
    }
    void HintLetterShowsOnlyWithTheBoardMarkerAndAlwaysHint() {
        QFETCH(QString, state);
        QFETCH(bool, board_marker);
        QFETCH(bool, always_hint);
        QFETCH(bool, letter);
        sources.board_marker = board_marker;
        sources.always_hint = always_hint;
        display->SetBoardState(state.toStdString());
        QCOMPARE(DarkIn(Paint(), QRect(60, 15, 50, 50)), letter);
    }

    // With always_hint set, the pointer shows on paints 1, 3, 5 and 7. From the eighth paint on it
    // stays hidden and its slot is reset to (-1, -1).
    void PointerBlinksOnOddPaintsAndGoesAfterTheSeventh() {
        display->SetBoardState("......");
        display->ShowActions({5});
        QCOMPARE(display->pointerSlots()[0], (Point{80, 30}));
        QString seen;
        for (int paint = 1; paint <= 9; ++paint) {
            seen += PointerShown(Paint()) ? 'P' : '.';
        }
        // One character per paint: P when the pointer shows, a dot when it does not.
        QCOMPARE(seen, QStringLiteral("P.P.P.P.."));
        QCOMPARE(display->pointerSlots()[0], (Point{-1, -1}));
    }

    // With always_hint cleared there is no blinking: the pointer shows on the first paint only.
    void WithoutAlwaysHintThePointerShowsOnce() {
        sources.always_hint = false;
        display->SetBoardState("......");
        display->ShowActions({5});
        QString seen;
        for (int paint = 1; paint <= 3; ++paint) {
            seen += PointerShown(Paint()) ? 'P' : '.';
        }
        QCOMPARE(seen, QStringLiteral("P.."));
    }

    void RepeatedPositionKeepsTheRhythmANewOneShowsAtOnce() {
        display->SetBoardState("......");
        display->ShowActions({5});
        QVERIFY(PointerShown(Paint()));
        // The same place again: the phase goes on, so the next paint is a dark one.
        display->ShowActions({5});
        QVERIFY(!PointerShown(Paint()));
        // Another place (the start button's, 0 -> (60, 30)), then back: shown on the next paint.
        display->ShowActions({0});
        // Moving to a new place resets the phase, which is why the next paint at place 5 shows the
        // pointer.
        QVERIFY(!ProcessPointerBlink().phase);
        Paint();
        display->ShowActions({5});
        QVERIFY(PointerShown(Paint()));
    }

    void EmptyListClearsThePointer() {
        display->SetBoardState("......");
        display->ShowActions({5});
        // An empty action list resets the slot straight away, without waiting for a paint.
        display->ShowActions({});
        QCOMPARE(display->pointerSlots()[0], (Point{-1, -1}));
        QVERIFY(!PointerShown(Paint()));
        // A code without a position shows nothing either.
        display->ShowActions({9});
        QVERIFY(!PointerShown(Paint()));
    }
};

int RunDisplayTests(int argc, char** argv) {
    DisplayTest test;
    return QTest::qExec(&test, argc, argv);
}

}  // namespace tresmic::ui::testing

#include "DisplayTest.moc"
