// The bitmap buttons' faces and hover, the transparent bitmaps, the buffered paint and the
// window timers.
#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>
#include <vector>

#include "WindowFixture.h"
#include "ui/CBitmapBtn.h"
#include "ui/CBufferDC.h"
#include "ui/CTransBmp.h"
#include "ui/PixelImage.h"
#include "ui/QtTimers.h"

namespace tresmic::ui::testing {
namespace {

// A widget that paints through CBufferDC: blue, then black text over it.
class BufferedWidget : public QWidget {
  public:
    using QWidget::QWidget;
    // Size of the image CBufferDC composed during the last paint; the partial-repaint test expects
    // the full widget size here, not the size of the dirty region.
    QSize composed;
    // The region Qt asked to repaint, stored before any drawing so it can be set against
    // `composed`.
    QRegion painted;

  protected:
    // The fill runs before the text in the same CBufferDC, so the black glyph edges blend with
    // blue and no other colour.
    void paintEvent(QPaintEvent* event) override {
        painted = event->region();
        CBufferDC dc(this);
        dc.painter().fillRect(rect(), Qt::blue);
        dc.painter().setPen(Qt::black);
        dc.painter().drawText(rect(), Qt::AlignCenter, QStringLiteral("W"));
        // Read while dc is still alive, after both drawing steps.
        composed = dc.image().size();
    }
};

// Sends a mouse move with no button changing state and `held` as the buttons being held: NoButton
// is a plain hover, LeftButton a drag. The global position is mapped from `local`, so both agree.
// sendEvent delivers it synchronously, so the button's reaction is complete when this returns.
void SendMove(QWidget* target, QPoint local, Qt::MouseButtons held = Qt::NoButton) {
    QMouseEvent move(QEvent::MouseMove, QPointF(local), QPointF(target->mapToGlobal(local)),
                     Qt::NoButton, held, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
}

// Hover needs an active window.
bool ShowActive(QWidget& window) {
    // Returns false if the window is not active within QTest's default wait; every caller wraps
    // this in QVERIFY.
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

}  // namespace

class ControlsTest : public QObject {
    Q_OBJECT
  private slots:
    // The rows fix the precedence: pressed beats everything, even disabled ("pressed and disabled"
    // gives Pressed); highlighted beats disabled ("disabled under the pointer" gives Hover);
    // Disabled shows only when neither is set; otherwise Normal.
    void FaceRulesApplyInTheirOrder_data() {
        QTest::addColumn<bool>("pressed");
        QTest::addColumn<bool>("highlighted");
        QTest::addColumn<bool>("disabled");
        QTest::addColumn<int>("face");
        // The faces are stored as int because the data column is declared int.
        const int normal = static_cast<int>(ButtonFace::Normal);
        const int hover = static_cast<int>(ButtonFace::Hover);
        const int pressed = static_cast<int>(ButtonFace::Pressed);
        const int disabled = static_cast<int>(ButtonFace::Disabled);
        QTest::newRow("plain") << false << false << false << normal;
        QTest::newRow("hover") << false << true << false << hover;
        QTest::newRow("pressed and highlighted") << true << true << false << pressed;
        QTest::newRow("pressed and disabled") << true << false << true << pressed;
        QTest::newRow("disabled under the pointer") << false << true << true << hover;
        QTest::newRow("disabled") << false << false << true << disabled;
    }
    void FaceRulesApplyInTheirOrder() {
        QFETCH(bool, pressed);
        QFETCH(bool, highlighted);
        QFETCH(bool, disabled);
        QFETCH(int, face);
        // ChooseFace is a free function, so the rule is checked without any widget.
        QCOMPARE(static_cast<int>(ChooseFace(pressed, highlighted, disabled)), face);
    }

    // The button is never shown; grab() renders it offscreen. Each grab is converted to RGB32
    // before it is compared with the resource image for that face.
    void ButtonPaintsTheFaceOfItsState() {
        QWidget parent;
        CBitmapBtn button(QStringLiteral("Play Hint"), DefaultButton::No, &parent);
        button.LoadBitmaps(kPlayHintFaces);
        QCOMPARE(button.grab().toImage().convertToFormat(QImage::Format_RGB32),
                 LoadResourceImage(kPlayHintFaces.normal));
        // Held down it shows Pressed; released and then disabled, with no highlight, it shows
        // Disabled rather than Hover.
        button.setDown(true);
        QCOMPARE(button.grab().toImage().convertToFormat(QImage::Format_RGB32),
                 LoadResourceImage(kPlayHintFaces.pressed));
        button.setDown(false);
        button.setEnabled(false);
        QCOMPARE(button.grab().toImage().convertToFormat(QImage::Format_RGB32),
                 LoadResourceImage(kPlayHintFaces.disabled));
        // Tab never lands on it; the hand is its pointer.
        QVERIFY(!(button.focusPolicy() & Qt::TabFocus));
        // The hand cursor is checked on the widget itself, so it applies with or without hover.
        QCOMPARE(button.cursor().shape(), Qt::PointingHandCursor);
    }

    // The show-hint button is the window's default button: it starts highlighted and shows Hover
    // with no pointer near it, while play-hint starts unhighlighted.
    void DefaultButtonStartsHighlightedUntilFocusIsLost() {
        WindowFixture fixture;
        CBaseTemplateDlg& window = fixture.Make();
        CBitmapBtn* show_hint = window.showHintButton();
        QVERIFY(show_hint->highlighted());
        QCOMPARE(show_hint->CurrentFace(), ButtonFace::Hover);
        QVERIFY(!window.playHintButton()->highlighted());
        // Sent directly, so losing focus works without showing the window.
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(show_hint, &out);
        QVERIFY(!show_hint->highlighted());
        QCOMPARE(show_hint->CurrentFace(), ButtonFace::Normal);
    }

    // Hovering both highlights the button and makes it the application's mouse grabber, so it
    // keeps receiving moves after the pointer has left it.
    void PointerOverTheButtonHighlightsAndLeavingEndsIt() {
        WindowFixture fixture;
        CBaseTemplateDlg& window = fixture.Make();
        QVERIFY(ShowActive(window));
        CBitmapBtn* play = window.playHintButton();
        SendMove(play, QPoint(10, 10));
        QVERIFY(play->highlighted());
        QVERIFY(play->holdsCapture());
        QCOMPARE(QWidget::mouseGrabber(), play);
        // The next move lands on the list box: the highlight and the capture end.
        const QPoint over_list = window.candidateList().mapToGlobal(QPoint(20, 20));
        // The point over the list is converted into play's own coordinates, so the move still goes
        // to the grabbing button but lands outside its rectangle.
        SendMove(play, play->mapFromGlobal(over_list));
        QVERIFY(!play->highlighted());
        QVERIFY(!play->holdsCapture());
        QVERIFY(QWidget::mouseGrabber() == nullptr);
    }

    // A move that arrives with the left button already held counts as a drag passing over, so
    // there is neither highlight nor grab.
    void DragComingInDoesNotHighlight() {
        WindowFixture fixture;
        CBaseTemplateDlg& window = fixture.Make();
        QVERIFY(ShowActive(window));
        CBitmapBtn* play = window.playHintButton();
        SendMove(play, QPoint(10, 10), Qt::LeftButton);
        QVERIFY(!play->highlighted());
        QVERIFY(!play->holdsCapture());
    }

    // Swapping the face set while hovered releases the grab and clears the highlight, and the new
    // Normal face is the running auto-play image.
    void LoadBitmapsDropsHighlightAndCapture() {
        WindowFixture fixture;
        CBaseTemplateDlg& window = fixture.Make();
        QVERIFY(ShowActive(window));
        CBitmapBtn* autoplay = window.autoPlayButton();
        SendMove(autoplay, QPoint(5, 5));
        QVERIFY(autoplay->holdsCapture());
        autoplay->LoadBitmaps(kAutoPlayRunningFaces);
        QVERIFY(!autoplay->highlighted());
        QVERIFY(!autoplay->holdsCapture());
        QVERIFY(QWidget::mouseGrabber() == nullptr);
        QCOMPARE(autoplay->Face(ButtonFace::Normal),
                 LoadResourceImage(kAutoPlayRunningFaces.normal));
    }

    void DisablingAHighlightedButtonGivesThePointerBack() {
        WindowFixture fixture;
        CBaseTemplateDlg& window = fixture.Make();
        QVERIFY(ShowActive(window));
        CBitmapBtn* play_hint = window.playHintButton();
        SendMove(play_hint, QPoint(5, 5));
        QVERIFY(play_hint->holdsCapture());
        // Auto-play starts: the button is disabled under the pointer. It keeps the hover face
        // but no longer holds the pointer, which a disabled widget could never give back.
        window.ShowAutoPlayState(true);
        QVERIFY(!play_hint->isEnabled());
        QVERIFY(play_hint->highlighted());
        QCOMPARE(play_hint->CurrentFace(), ButtonFace::Hover);
        QVERIFY(!play_hint->holdsCapture());
        QVERIFY(QWidget::mouseGrabber() == nullptr);
    }

    // Only the exact value 0xFFFFFF counts as transparent: 0xFEFEFE, one step off in every
    // channel, is drawn. The buffer's 0x0000FF is expected to come out as pure red in the QImage.
    void TransparentBitmapLeavesOutExactWhiteOnly() {
        PixelBuffer picture(3, 1);
        picture.setPixel(0, 0, 0xFFFFFF);
        picture.setPixel(1, 0, 0xFEFEFE);
        picture.setPixel(2, 0, 0x0000FF);
        QImage target(3, 1, QImage::Format_RGB32);
        // A green background shows through only where a pixel was skipped.
        target.fill(QColor(0, 128, 0));
        {
            // The painter is scoped so it finishes painting before the target's pixels are read.
            QPainter painter(&target);
            CTransBmp(picture).DrawTransparent(painter, 0, 0);
        }
        QCOMPARE(target.pixel(0, 0), qRgb(0, 128, 0));
        QCOMPARE(target.pixel(1, 0), qRgb(0xFE, 0xFE, 0xFE));
        QCOMPARE(target.pixel(2, 0), qRgb(0xFF, 0, 0));
    }

    void BufferedPaintComposesTheWholeWidgetOnce() {
        BufferedWidget widget;
        widget.resize(40, 30);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        // repaint() paints synchronously, so both recorded fields are set when it returns.
        widget.repaint(QRect(0, 0, 5, 5));
        // Only a corner was asked for, yet the whole client was composed.
        QCOMPARE(widget.painted.boundingRect(), QRect(0, 0, 5, 5));
        QCOMPARE(widget.composed, QSize(40, 30));
        const QImage shot = widget.grab().toImage();
        // The text mixes with the blue drawn before it in the same paint.
        QCOMPARE(shot.pixel(1, 1), qRgb(0, 0, 255));
        // Looks for any pixel whose blue falls below 100, which can only come from the black text
        // drawn over the blue.
        bool dark = false;
        for (int y = 0; y < 30 && !dark; ++y) {
            for (int x = 0; x < 40 && !dark; ++x) {
                dark = qBlue(shot.pixel(x, y)) < 100;
            }
        }
        QVERIFY(dark);
    }

    void TimersFireUntilKilledAndReArmingReplacesThePeriod() {
        std::vector<int> fired;
        // The constructor's callback sees each id first and returns true to claim it. Unclaimed
        // ids go on to the SetHandler handler, so id 103 only ever records -103.
        QtTimers timers([&](int id) {
            if (id == 103) {
                fired.push_back(-103);
                return true;
            }
            return false;
        });
        timers.SetHandler([&](int id) { fired.push_back(id); });
        // Id 7 fires every 10 ms.
        timers.Arm(7, 10);
        QTRY_VERIFY_WITH_TIMEOUT(fired.size() >= 2, 2000);  // periodic, not once
        timers.Kill(7);
        QVERIFY(!timers.IsArmed(7));
        const size_t after_kill = fired.size();
        QTest::qWait(50);
        // No firing arrived in the 50 ms after Kill, so Kill stops a periodic timer at once.
        QCOMPARE(fired.size(), after_kill);
        // If the 60000 ms period had remained, nothing would fire before the 2000 ms timeout
        // below, so any new firing shows that the 20 ms re-arm replaced it.
        timers.Arm(7, 60000);
        timers.Arm(7, 20);
        QCOMPARE(timers.IntervalMs(7), 20);
        QTRY_VERIFY_WITH_TIMEOUT(fired.size() > after_kill, 2000);
        timers.Kill(7);
        // The window's own timer never reaches the controller's handler.
        timers.Arm(103, 5);
        QTRY_VERIFY_WITH_TIMEOUT(!fired.empty() && fired.back() == -103, 2000);
        timers.Kill(103);
        timers.Kill(12345);  // unknown ids are ignored
    }
};

// Returns qExec's result, which is nonzero when any test function fails.
int RunControlsTests(int argc, char** argv) {
    ControlsTest test;
    return QTest::qExec(&test, argc, argv);
}

}  // namespace tresmic::ui::testing

#include "ControlsTest.moc"
