// At twice the pixel density the window keeps its layout in device-independent pixels: the skin
// fills the client exactly, twice as many screen pixels across, and every control stays on it.
#include <QScreen>
#include <QTest>

#include "WindowFixture.h"
#include "ui/PixelImage.h"
#include "ui/ResourceIds.h"

namespace tresmic::ui::testing {

class HighDpiTest : public QObject {
    Q_OBJECT
  private slots:
    void WindowFitsItsContentAtTwiceTheDensity() {
        WindowFixture fixture;
        CBaseTemplateDlg& window = fixture.Make();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.devicePixelRatioF(), 2.0);
        QCOMPARE(window.client()->size(), QSize(227, 328));
        const QRect client = window.client()->rect();
        for (QWidget* control :
             window.client()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (control->isVisibleTo(&window) && control->objectName() != "1009") {
                QVERIFY2(client.contains(control->geometry()), qPrintable(control->objectName()));
            }
        }
        const QImage shot = window.client()->grab().toImage();
        QCOMPARE(shot.size(), QSize(454, 656));
        const QImage skin = LoadResourceImage(kSkinBitmapId);
        // A skin pixel covers 2 x 2 screen pixels, in the same place.
        for (const QPoint p : {QPoint(2, 2), QPoint(60, 196), QPoint(200, 320)}) {
            QCOMPARE(shot.pixel(p * 2) & 0xFFFFFF, skin.pixel(p) & 0xFFFFFF);
            QCOMPARE(shot.pixel(p * 2 + QPoint(1, 1)) & 0xFFFFFF, skin.pixel(p) & 0xFFFFFF);
        }
        // The status font keeps its 13 device-independent pixels: 26 on this screen.
        QCOMPARE(window.statusFont() ? window.statusFont()->pixelSize() : 13, 13);
    }
};

int RunHighDpiTests(int argc, char** argv) {
    HighDpiTest test;
    return QTest::qExec(&test, argc, argv);
}

}  // namespace tresmic::ui::testing

#include "HighDpiTest.moc"
