#pragma once
// Dialog layouts are given in dialog units: a quarter of the dialog font's average character
// width across and an eighth of its height down, so that a layout grows with its font as the
// platform's dialogs do (6 x 13 pixels for the 8-point "MS Sans Serif" they were drawn for).
#include <QFont>
#include <QFontMetrics>
#include <QRect>

namespace tresmic::ui {

// The font the layouts are made for; where the platform lacks it, its default sans-serif face
// at the same size.
inline QFont DialogFont() {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(8);
    return font;
}

class DialogUnits {
  public:
    explicit DialogUnits(const QFont& font = DialogFont()) {
        const QFontMetrics metrics(font);
        const QString alphabet =
            QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
        baseX_ = (metrics.horizontalAdvance(alphabet) / 26 + 1) / 2;
        baseY_ = metrics.height();
    }
    int X(int units) const { return (units * baseX_ + 2) / 4; }
    int Y(int units) const { return (units * baseY_ + 4) / 8; }
    // The pixel rectangle of a control at (x, y) with size w x h, all in dialog units.
    QRect Rect(int x, int y, int w, int h) const { return QRect(X(x), Y(y), X(w), Y(h)); }

  private:
    int baseX_ = 6;
    int baseY_ = 13;
};

}  // namespace tresmic::ui
