#include "platform/x11/X11Input.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cstdint>

namespace tresmic::x11 {

namespace {

// X numbers the physical buttons 1 left, 2 middle, 3 right.
unsigned int PhysicalButton(MouseButton button) {
    switch (button) {
        case MouseButton::Left:
            return 1;
        case MouseButton::Middle:
            return 2;
        case MouseButton::Right:
            return 3;
    }
    return 1;
}

struct PointerState {
    Point position;
    unsigned int button_mask = 0;  // logical buttons, Button1Mask ...
};

PointerState QueryPointer(const X11Connection& x) {
    Window root = 0;
    Window child = 0;
    int window_x = 0;
    int window_y = 0;
    PointerState state{{0, 0}, 0};
    XQueryPointer(x.display(), x.root(), &root, &child, &state.position.x, &state.position.y,
                  &window_x, &window_y, &state.button_mask);
    return state;
}

}  // namespace

unsigned long KeysymOfVirtualKey(int vk) {
    if (vk >= 0x30 && vk <= 0x39) {
        return XK_0 + static_cast<unsigned long>(vk - 0x30);
    }
    if (vk >= 0x41 && vk <= 0x5A) {
        return XK_a + static_cast<unsigned long>(vk - 0x41);
    }
    if (vk >= 0x70 && vk <= 0x7B) {
        return XK_F1 + static_cast<unsigned long>(vk - 0x70);
    }
    switch (vk) {
        case 0x08:
            return XK_BackSpace;
        case 0x09:
            return XK_Tab;
        case 0x0D:
            return XK_Return;
        case 0x10:
            return XK_Shift_L;
        case 0x11:
            return XK_Control_L;
        case 0x12:
            return XK_Alt_L;
        case 0x1B:
            return XK_Escape;
        case 0x20:
            return XK_space;
        case 0x25:
            return XK_Left;
        case 0x26:
            return XK_Up;
        case 0x27:
            return XK_Right;
        case 0x28:
            return XK_Down;
        case 0x2E:
            return XK_Delete;
        default:
            return 0;
    }
}

int PixelOfNormalised(int normalised, int extent) {
    if (extent <= 1) {
        return 0;
    }
    const std::int64_t n = std::clamp(normalised, 0, kNormalisedPointerMax);
    // The smallest pixel whose truncated coordinate reaches n: ceil(n * (extent - 1) / 65535).
    const std::int64_t pixel =
        (n * (extent - 1) + kNormalisedPointerMax - 1) / kNormalisedPointerMax;
    return static_cast<int>(std::clamp<std::int64_t>(pixel, 0, extent - 1));
}

X11Input::X11Input(X11Connection& connection) : x_(connection) {}

void X11Input::MovePointerNormalised(int x, int y) {
    const ScreenSize screen = PrimaryScreenSize();
    XTestFakeMotionEvent(x_.display(), x_.screen(), PixelOfNormalised(x, screen.width),
                         PixelOfNormalised(y, screen.height), CurrentTime);
    XFlush(x_.display());
}

void X11Input::Button(MouseButton button, bool press) {
    XTestFakeButtonEvent(x_.display(), PhysicalButton(button), press ? True : False, CurrentTime);
    XFlush(x_.display());
}

void X11Input::ButtonDown(MouseButton button) {
    Button(button, true);
}

void X11Input::ButtonUp(MouseButton button) {
    Button(button, false);
}

void X11Input::Key(int virtual_key, bool press) {
    const unsigned long keysym = KeysymOfVirtualKey(virtual_key);
    if (keysym == 0) {
        return;
    }
    const KeyCode code = XKeysymToKeycode(x_.display(), keysym);
    if (code == 0) {
        return;  // the keyboard map has no such key
    }
    XTestFakeKeyEvent(x_.display(), code, press ? True : False, CurrentTime);
    XFlush(x_.display());
}

void X11Input::KeyDown(int virtual_key) {
    Key(virtual_key, true);
}

void X11Input::KeyUp(int virtual_key) {
    Key(virtual_key, false);
}

Point X11Input::PointerPosition() const {
    return QueryPointer(x_).position;
}

void X11Input::SetPointerPosition(Point p) {
    XWarpPointer(x_.display(), None, x_.root(), 0, 0, 0, 0, p.x, p.y);
    XFlush(x_.display());
}

bool X11Input::IsButtonHeld(MouseButton button) const {
    unsigned char map[32] = {};
    const int count = XGetPointerMapping(x_.display(), map, 32);
    const unsigned int physical = PhysicalButton(button);
    unsigned int logical = physical;
    if (static_cast<int>(physical) <= count) {
        logical = map[physical - 1];
    }
    if (logical < 1 || logical > 5) {
        return false;  // disabled, or beyond the buttons the mask reports
    }
    return (QueryPointer(x_).button_mask & (Button1Mask << (logical - 1))) != 0;
}

bool X11Input::ButtonsSwapped() const {
    unsigned char map[32] = {};
    const int count = XGetPointerMapping(x_.display(), map, 32);
    return count >= 3 && map[0] == 3 && map[2] == 1;
}

ScreenSize X11Input::PrimaryScreenSize() const {
    return {x_.screen_width(), x_.screen_height()};
}

}  // namespace tresmic::x11
