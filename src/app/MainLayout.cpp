/*
 * Places the main window's controls at 96 dpi from fixed skin coordinates, with the status panes
 * and the ticker measured from the client area's bottom and right edges. LayoutAt96 gives the
 * unscaled boxes. ScaledLayout applies one scaling function to each of them, either a percentage
 * or ScaleToDpi of a density, so both entry points scale the same list of boxes.
 */
#include "app/MainLayout.h"

#include <cstddef>

#include "app/DpiScale.h"

namespace tresmic {

namespace {

ControlBox Edges(int left, int top, int right, int bottom) {
    return {left, top, right - left, bottom - top};
}

// Scales the edges rather than the size, so that neighbours stay neighbours.
ControlBox Scaled(const ControlBox& box, int percent) {
    const auto scale = [percent](int v) {
        const int scaled = v * percent;
        // Halves round away from zero, as ScaleToDpi does. For example, 3 at 150 percent is 450,
        // and (450 + 50) / 100 = 5; -3 gives -5.
        return scaled >= 0 ? (scaled + 50) / 100 : -((-scaled + 50) / 100);
    };
    return Edges(scale(box.left), scale(box.top), scale(box.right()), scale(box.bottom()));
}

}  // namespace

ControlBox PaneBox(int pane, int w, int h) {
    switch (pane) {
        case 0:
            // Pane 0 starts 9 pixels from the left and ends 75 pixels short of the right edge. In
            // the skin's 227 x 328 area it spans (9, 307) to (152, 324).
            return Edges(9, h - 21, w - 75, h - 4);
        case 1:
            return Edges(w - 59, h - 21, w, h - 6);
        case 2:
            return Edges(w - 218, h - 133, w - 116, h - 120);
        case 3:
            return Edges(w - 115, h - 133, w - 5, h - 120);
        case 4:
            return Edges(w - 218, h - 120, w - 5, h - 105);
        default:
            return {};
    }
}

MainLayout LayOutMainWindow(int scale_percent) {
    return LayOutMainWindow(kMainClientWidth, kMainClientHeight, scale_percent);
}

namespace {

MainLayout LayoutAt96(int w, int h) {
    MainLayout l;
    l.board_display = {kBoardDisplayLeft, kBoardDisplayTop, 220, 76};
    l.candidate_list = {8, 102, 211, 75};
    // The three order buttons share the list's width plus one, the last taking what is left.
    const ControlBox& list = l.candidate_list;
    const int row_height = kOrderButtonHeight + 1;
    // The list is 211 wide, so 212 / 3 = 70. The buttons start at 8, 78 and 148, with widths 70,
    // 70 and 212 - 140 - 1 = 71, so the last one ends at 219, the list's right edge.
    const int third = (list.width + 1) / 3;
    const int row_top = list.top - row_height;
    l.order_buttons = {ControlBox{list.left, row_top, third, row_height},
                       ControlBox{list.left + third, row_top, third, row_height},
                       ControlBox{list.left + 2 * third, row_top,
                                  (list.width + 1) - 2 * third - 1, row_height}};
    l.show_hint = {12, 234, kFaceWidth, kFaceHeight};
    l.play_hint = {12, 268, kFaceWidth, kFaceHeight};
    l.auto_play = {123, 234, kFaceWidth, kFaceHeight};
    l.collapse = {123, 268, kFaceWidth, kFaceHeight};
    l.ticker_host = {w - 75, h - 17, 71, 14};
    for (int pane = 0; pane < static_cast<int>(l.panes.size()); ++pane) {
        l.panes[static_cast<std::size_t>(pane)] = PaneBox(pane, w, h);
    }
    return l;
}

template <typename Scale>
MainLayout ScaledLayout(MainLayout l, Scale scale) {
    // These ten boxes and the five panes are every ControlBox in MainLayout. A box added to the
    // struct must be added here, or it stays at 96 dpi.
    for (ControlBox* box : {&l.board_display, &l.candidate_list, &l.order_buttons[0],
                            &l.order_buttons[1], &l.order_buttons[2], &l.show_hint, &l.play_hint,
                            &l.auto_play, &l.collapse, &l.ticker_host}) {
        *box = scale(*box);
    }
    for (ControlBox& pane : l.panes) {
        pane = scale(pane);
    }
    return l;
}

}  // namespace

MainLayout LayOutMainWindow(int w, int h, int scale_percent) {
    const MainLayout l = LayoutAt96(w, h);
    // At 100 percent the rounding would leave every edge unchanged, so the pass is skipped.
    if (scale_percent == 100) {
        return l;
    }
    return ScaledLayout(l, [scale_percent](const ControlBox& box) { return Scaled(box, scale_percent); });
}

MainLayout LayOutMainWindowAtDpi(int w, int h, int dpi) {
    // There is no early return here: ScaleToDpi at 96 dpi, or below it, leaves each edge as it is.
    return ScaledLayout(LayoutAt96(w, h),
                        [dpi](const ControlBox& box) { return ScaleToDpi(box, dpi); });
}


}  // namespace tresmic
