#pragma once
// Where the main window's controls and status panes go on its skin. The skin is drawn for 96
// dots per inch; a front end that places controls in device pixels asks for its scale, one that
// works in device-independent pixels (Qt) for 100 percent.
#include <array>

namespace tresmic {

// A control's place: its top-left corner and size, in the client area's pixels.
struct ControlBox {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int right() const { return left + width; }    // exclusive
    int bottom() const { return top + height; }   // exclusive
    friend bool operator==(const ControlBox&, const ControlBox&) = default;
};

// The client area of the main window at 96 dots per inch: the size of its skin.
inline constexpr int kMainClientWidth = 227;
inline constexpr int kMainClientHeight = 328;
// The board display's corner: the skin's pixels under it are its background.
inline constexpr int kBoardDisplayLeft = 8;
inline constexpr int kBoardDisplayTop = 11;
// The command buttons' bitmap faces.
inline constexpr int kFaceWidth = 93;
inline constexpr int kFaceHeight = 32;
// The order buttons' own height; their row is one pixel taller.
inline constexpr int kOrderButtonHeight = 14;

struct MainLayout {
    ControlBox board_display;
    ControlBox candidate_list;
    std::array<ControlBox, 3> order_buttons;  // Alpha, Length, Random above the list
    ControlBox show_hint;
    ControlBox play_hint;
    ControlBox auto_play;
    ControlBox collapse;
    ControlBox ticker_host;
    std::array<ControlBox, 5> panes;  // status panes 0 ... 4
};

// Status pane 0 ... 4 in a client area of width x height at 96 dots per inch; empty for
// another pane number.
ControlBox PaneBox(int pane, int width, int height);

// Every place in a client area of the skin's size, scaled by scale_percent (100: 96 dots per
// inch, 150: 144). Scaled boxes that touch at 100 percent still touch.
MainLayout LayOutMainWindow(int scale_percent = 100);
// The same for a client area of width x height at 96 dots per inch: the panes and the ticker
// keep to its bottom and right edges.
MainLayout LayOutMainWindow(int width, int height, int scale_percent);
// The same at a screen density of dpi dots per inch (96: as drawn), every box scaled by
// ScaleToDpi of DpiScale.h: the client area is then ScaleToDpi of width x height.
MainLayout LayOutMainWindowAtDpi(int width, int height, int dpi);

}  // namespace tresmic
