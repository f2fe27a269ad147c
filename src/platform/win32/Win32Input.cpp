/*
 * Synthesises mouse and keyboard events through SendInput and reads the real pointer and buttons
 * through USER. Each injection builds one INPUT with MouseInput or KeyInput and goes through Send,
 * which records the error of a refused event and sets a flag that TakeInjectionRefusal reads and
 * clears, so a caller can check once after a run of events. A normalised move inside 0 ...
 * kNormalisedPointerMax uses the primary screen's absolute coordinates; any other point is
 * converted onto the virtual desktop with helpers from Win32Capture.
 */
#include "platform/win32/Win32Input.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <algorithm>

#include "platform/win32/Win32Capture.h"

namespace tresmic::win32 {

namespace {

// An enum value outside the three cases gives 0, a mouse event that carries no button flags.
DWORD ButtonFlags(MouseButton button, bool press) {
    switch (button) {
        case MouseButton::Left:
            return press ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
        case MouseButton::Right:
            return press ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_RIGHTUP;
        case MouseButton::Middle:
            return press ? MOUSEEVENTF_MIDDLEDOWN : MOUSEEVENTF_MIDDLEUP;
    }
    return 0;
}

INPUT MouseInput(DWORD flags, LONG dx = 0, LONG dy = 0) {
    INPUT in = {};
    in.type = INPUT_MOUSE;
    in.mi.dx = dx;
    in.mi.dy = dy;
    in.mi.dwFlags = flags;
    return in;
}

INPUT KeyInput(int virtual_key, bool press) {
    INPUT in = {};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = static_cast<WORD>(virtual_key);
    // KEYEVENTF_SCANCODE is not set, so wVk still chooses the key; wScan only carries the matching
    // scan code along in the event.
    in.ki.wScan = static_cast<WORD>(MapVirtualKeyW(static_cast<UINT>(virtual_key), MAPVK_VK_TO_VSC));
    in.ki.dwFlags = press ? 0 : KEYEVENTF_KEYUP;
    return in;
}

}  // namespace

void Win32Input::Send(void* input) {
    // One event per call: a refused injection is remembered, never retried here.
    if (SendInput(1, static_cast<INPUT*>(input), sizeof(INPUT)) == 1) {
        last_injection_error_ = 0;
    } else {
        last_injection_error_ = GetLastError();
        if (last_injection_error_ == 0) {
            last_injection_error_ = ERROR_ACCESS_DENIED;  // blocked without saying why
        }
        // refused_ stays set until TakeInjectionRefusal clears it, even when a later event
        // succeeds and resets last_injection_error_ to 0.
        refused_ = true;
    }
}

// Reports a refusal once: the flag is read and cleared in one call.
bool Win32Input::TakeInjectionRefusal() {
    const bool refused = refused_;
    refused_ = false;
    return refused;
}

void Win32Input::MovePointerNormalised(int x, int y) {
    // For example (32768, 32768) lies inside the range and is sent as is, while x = -100 or x =
    // 70000 falls outside and takes the virtual-desktop path below.
    const bool on_primary = x >= 0 && x <= kNormalisedPointerMax && y >= 0 &&
                            y <= kNormalisedPointerMax;
    if (on_primary) {
        INPUT in = MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, x, y);
        Send(&in);
        return;
    }
    // A point on another monitor: absolute coordinates reach only the primary one, so the
    // move goes over the whole virtual screen instead.
    const VirtualScreen v = TheVirtualScreen();
    const ScreenSize primary = PrimaryScreenSize();
    INPUT in = MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK,
                          VirtualDeskCoordinate(x, primary.width, v.left, v.width),
                          VirtualDeskCoordinate(y, primary.height, v.top, v.height));
    Send(&in);
}

void Win32Input::ButtonDown(MouseButton button) {
    // No MOUSEEVENTF_MOVE and zero dx, dy: the press or release happens wherever the pointer is
    // now.
    INPUT in = MouseInput(ButtonFlags(button, true));
    Send(&in);
}

void Win32Input::ButtonUp(MouseButton button) {
    INPUT in = MouseInput(ButtonFlags(button, false));
    Send(&in);
}

void Win32Input::KeyDown(int virtual_key) {
    INPUT in = KeyInput(virtual_key, true);
    Send(&in);
}

void Win32Input::KeyUp(int virtual_key) {
    INPUT in = KeyInput(virtual_key, false);
    Send(&in);
}

Point Win32Input::PointerPosition() const {
    POINT p = {};
    // A failed read gives a default Point, not an error the caller can tell apart from a real
    // position.
    if (!GetCursorPos(&p)) {
        return {};
    }
    return {p.x, p.y};
}

void Win32Input::SetPointerPosition(Point p) {
    // Moves the pointer directly rather than through SendInput, so it never sets refused_ or
    // last_injection_error_.
    SetCursorPos(p.x, p.y);
}

bool Win32Input::IsButtonHeld(MouseButton button) const {
    // GetAsyncKeyState reads the physical buttons, before any swap.
    const int key = button == MouseButton::Left    ? VK_LBUTTON
                    : button == MouseButton::Right ? VK_RBUTTON
                                                   : VK_MBUTTON;
    // The high bit of GetAsyncKeyState means the button is down now; casting to unsigned short
    // before masking keeps the sign of the short out of the test.
    return (static_cast<unsigned short>(GetAsyncKeyState(key)) & 0x8000U) != 0;
}

bool Win32Input::ButtonsSwapped() const {
    return GetSystemMetrics(SM_SWAPBUTTON) != 0;
}

ScreenSize Win32Input::PrimaryScreenSize() const {
    return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

}  // namespace tresmic::win32
