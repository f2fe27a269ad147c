#include "platform/win32/Win32Backend.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <memory>

#include "platform/win32/Win32Capture.h"
#include "platform/win32/Win32Desktop.h"
#include "platform/win32/Win32Input.h"

namespace tresmic::win32 {

namespace {

// Declared here: older import libraries lack them, and Windows before 10 1607 lacks the calls,
// so they are looked up at run time.
using DpiContext = HANDLE;
using SetContextFn = BOOL(WINAPI*)(DpiContext);
using GetContextFn = DpiContext(WINAPI*)();
using AreEqualFn = BOOL(WINAPI*)(DpiContext, DpiContext);
const auto kPerMonitorV2 = reinterpret_cast<DpiContext>(static_cast<INT_PTR>(-4));
const auto kPerMonitor = reinterpret_cast<DpiContext>(static_cast<INT_PTR>(-3));

template <typename Fn>
Fn User32Function(const char* name) {
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    return user32 == nullptr ? nullptr
                             : reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(user32, name)));
}

struct Opened {
    std::unique_ptr<Win32Desktop> desktop;
    std::unique_ptr<Win32Capture> capture;
    std::unique_ptr<Win32Input> input;
    Backend backend;
};

Opened Open() {
    Opened o;
    MakeDpiAware();
    if (GetSystemMetrics(SM_CXSCREEN) <= 0 || GetSystemMetrics(SM_CYSCREEN) <= 0) {
        o.backend.problem = "there is no screen to see the game on (no interactive desktop)";
        return o;
    }
    o.desktop = std::make_unique<Win32Desktop>();
    o.capture = std::make_unique<Win32Capture>();
    o.input = std::make_unique<Win32Input>();
    o.backend.available = true;
    o.backend.desktop = o.desktop.get();
    o.backend.capture = o.capture.get();
    o.backend.input = o.input.get();
    return o;
}

}  // namespace

bool MakeDpiAware() {
    const auto set = User32Function<SetContextFn>("SetProcessDpiAwarenessContext");
    const auto get = User32Function<GetContextFn>("GetThreadDpiAwarenessContext");
    const auto equal = User32Function<AreEqualFn>("AreDpiAwarenessContextsEqual");
    if (set != nullptr) {
        set(kPerMonitorV2);  // fails with ERROR_INVALID_PARAMETER when already aware
    }
    if (get == nullptr || equal == nullptr) {
        return false;
    }
    const DpiContext now = get();
    return equal(now, kPerMonitorV2) || equal(now, kPerMonitor);
}

Backend OpenWin32Backend() {
    // Kept for the process's life: the core holds plain pointers to the objects.
    static Opened opened = Open();
    return opened.backend;
}

}  // namespace tresmic::win32
