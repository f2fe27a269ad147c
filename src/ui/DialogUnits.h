#pragma once
// Dialog layouts are given in dialog units of an 8-point "MS Sans Serif" dialog: a unit is a
// quarter of its average character width (6 px) across and an eighth of its height (13 px)
// down, at 96 dots per inch.
#include <QRect>

namespace tresmic::ui {

constexpr int DialogUnitsToPixelsX(int units) {
    return (units * 6 + 2) / 4;
}
constexpr int DialogUnitsToPixelsY(int units) {
    return (units * 13 + 4) / 8;
}

// The pixel rectangle of a control at (x, y) with size w x h, all in dialog units.
inline QRect DialogRect(int x, int y, int w, int h) {
    return QRect(DialogUnitsToPixelsX(x), DialogUnitsToPixelsY(y), DialogUnitsToPixelsX(w),
                 DialogUnitsToPixelsY(h));
}

}  // namespace tresmic::ui
