/*
 * Timers fire through a message-only window made in the constructor, whose GWLP_USERDATA holds
 * this Win32Loop. TimerWindowProc reads that pointer back on WM_TIMER and calls Deliver, which
 * hands the timer id to the handler set with SetHandler. Arm and Kill do nothing when the window
 * could not be made. The destructor clears the pointer before destroying the window, so a message
 * that still arrives finds null rather than a destroyed loop.
 */
#include "platform/win32/Win32Loop.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace tresmic::win32 {

namespace {

constexpr wchar_t kClassName[] = L"TresmicTimerWindow";

LRESULT CALLBACK TimerWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_TIMER) {
        // Null before the constructor stores the pointer and after the destructor clears it; the
        // message is then dropped.
        auto* loop = reinterpret_cast<Win32Loop*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (loop != nullptr) {
            loop->Deliver(static_cast<int>(wparam));
        }
        return 0;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace

Win32Loop::Win32Loop() {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &TimerWindowProc;
    wc.hInstance = instance;
    wc.lpszClassName = kClassName;
    RegisterClassExW(&wc);  // fails harmlessly when a second loop registers it again
    // HWND_MESSAGE makes a window that is never shown and exists only to receive the timer
    // messages.
    HWND window = CreateWindowExW(0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  instance, nullptr);
    if (window != nullptr) {
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    window_ = window;
}

Win32Loop::~Win32Loop() {
    if (window_ != nullptr) {
        SetWindowLongPtrW(static_cast<HWND>(window_), GWLP_USERDATA, 0);
        DestroyWindow(static_cast<HWND>(window_));
    }
}

void Win32Loop::SetHandler(Handler handler) {
    handler_ = std::move(handler);
}

void Win32Loop::Arm(int timer_id, std::uint32_t period_ms) {
    if (window_ != nullptr) {
        // SetTimer on an armed id replaces it and restarts the countdown.
        SetTimer(static_cast<HWND>(window_), static_cast<UINT_PTR>(timer_id),
                 period_ms == 0 ? 1 : period_ms, nullptr);
    }
}

void Win32Loop::Kill(int timer_id) {
    if (window_ != nullptr) {
        KillTimer(static_cast<HWND>(window_), static_cast<UINT_PTR>(timer_id));
    }
}

void Win32Loop::PumpMessages() {
    MSG message;
    // A null window filter drains every message of this thread's queue, not only the timer's.
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void Win32Loop::Deliver(int timer_id) {
    if (handler_) {
        handler_(timer_id);
    }
}

}  // namespace tresmic::win32
