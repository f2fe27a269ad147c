#pragma once
// Where the main window's controls and status panes lie on its 227 x 328 skin, in client pixels.
#include <windows.h>

#include <array>

namespace tresmic::win32ui {

constexpr int kSkinWidth = 227;
constexpr int kSkinHeight = 328;
// The board display (control 1009) and the list's column width.
constexpr RECT kDisplay{8, 11, 8 + 220, 11 + 76};
constexpr int kCandidateColumnWidthPx = 60;
// The status panes' Arial 10 points at 96 dots per inch.
constexpr int kStatusFontPx = (10 * 96 + 36) / 72;

struct ControlPlaces {
    RECT ticker, show_hint, play_hint, autoplay, collapse, list;
    std::array<RECT, 3> orders;  // Alpha, Length, Random
};

// The controls of a client area of width x height; the order buttons' row is one pixel taller
// than order_button_height, the height the template gave button 1017.
ControlPlaces PlaceControls(int width, int height, int order_button_height);

// Status pane 0 ... 4 of a client area of width x height; empty for other numbers.
RECT PaneRect(int pane, int width, int height);

}  // namespace tresmic::win32ui
