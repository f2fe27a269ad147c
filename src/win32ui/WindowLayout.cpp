/*
 * Computes pixel rectangles for the main window's controls and status panes from the client size.
 * Most control positions are fixed on the skin. Only the ticker, the order buttons' row height and
 * the panes depend on the arguments.
 */
#include "win32ui/WindowLayout.h"

namespace tresmic::win32ui {

namespace {

constexpr int kFaceWidth = 93;
constexpr int kFaceHeight = 32;

// Turns a position and size into a RECT, whose right and bottom edges are exclusive.
constexpr RECT At(int x, int y, int w, int h) {
    return RECT{x, y, x + w, y + h};
}

}  // namespace

ControlPlaces PlaceControls(int width, int height, int order_button_height) {
    ControlPlaces p{};
    p.ticker = At(width - 75, height - 17, 71, 14);
    p.show_hint = At(12, 234, kFaceWidth, kFaceHeight);
    p.play_hint = At(12, 268, kFaceWidth, kFaceHeight);
    p.autoplay = At(123, 234, kFaceWidth, kFaceHeight);
    p.collapse = At(123, 268, kFaceWidth, kFaceHeight);
    p.list = At(8, 102, 211, 75);
    // One row directly above the list, split in thirds.
    const int w = p.list.right - p.list.left;
    const int row = order_button_height + 1;
    // Dividing w + 1 hands the odd pixel to the last button: with the list's 211 pixels, third is
    // 70, so the widths are 70, 70 and 71 and the row ends exactly at the list's right edge, 219.
    const int third = (w + 1) / 3;
    // The row sits directly on top of the list; with a 23-pixel button, row is 24 and top is 102 -
    // 24 = 78.
    const int top = p.list.top - row;
    p.orders[0] = At(p.list.left, top, third, row);
    p.orders[1] = At(p.list.left + third, top, third, row);
    p.orders[2] = At(p.list.left + 2 * third, top, (w + 1) - 2 * third - 1, row);
    return p;
}

RECT PaneRect(int pane, int width, int height) {
    const int w = width;
    const int h = height;
    switch (pane) {
        case 0:
            return RECT{9, h - 21, w - 75, h - 4};
        case 1:
            return RECT{w - 59, h - 21, w, h - 6};
        case 2:
            return RECT{w - 218, h - 133, w - 116, h - 120};
        case 3:
            return RECT{w - 115, h - 133, w - 5, h - 120};
        case 4:
            return RECT{w - 218, h - 120, w - 5, h - 105};
        default:
            // Any pane number outside 0 to 4 gives an empty rectangle.
            return RECT{0, 0, 0, 0};
    }
}

}  // namespace tresmic::win32ui
