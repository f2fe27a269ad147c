#pragma once
// The Windows desktop as the finder sees it, through USER's window functions. Titles and class
// names are read with the wide functions and handed on as UTF-8.
#include "platform/Desktop.h"

namespace tresmic::win32 {

class Win32Desktop final : public Desktop {
  public:
    WindowSystem System() const override { return WindowSystem::Windows; }
    WindowHandle DesktopWindow() const override;
    std::optional<Rect> WindowRect(WindowHandle window) const override;
    bool WindowCaughtUp(WindowHandle window, std::uint32_t timeout_ms) const override;
    // GetUpdateRect: an update region its program has not painted yet.
    bool WindowRepaintPending(WindowHandle window) const override;
    // GetWindowInfo: the rectangle and the style bits from one call.
    WindowState StateOf(WindowHandle window) const override;
    // EnumWindows order, which is the Z order, topmost first.
    std::vector<WindowRecord> TopLevelWindows() const override;
    bool IsWindow(WindowHandle window) const override;
    bool IsVisible(WindowHandle window) const override;
    // IsIconic or the minimised style bit.
    bool IsMinimised(WindowHandle window) const override;
    std::string ClassName(WindowHandle window) const override;
    std::string Title(WindowHandle window) const override;
    WindowHandle ForegroundWindow() const override;
    // Restores a minimised window, then SetForegroundWindow with this thread's input attached
    // to the foreground window's thread; when the foreground lock still refuses, once more
    // after a synthesised Alt tap, which lifts the lock. The window is raised either way.
    bool ActivateWindow(WindowHandle window) override;
    WindowHandle WindowFromPoint(Point screen_point) const override;
    // GetParent (parent or owner); kNoWindow for a top-level window.
    WindowHandle ParentWindow(WindowHandle window) const override;
    std::vector<TitledWindow> DescendantTitles(WindowHandle window) const override;
    // GetDpiForWindow where Windows has it (10 1607 on), else the screen's LOGPIXELSX.
    std::optional<double> ScaleHint(WindowHandle window) const override;
    // EnumDisplayMonitors, each with GetDpiForMonitor's effective density where Windows has it
    // (8.1 on), else the screen's LOGPIXELSX.
    MonitorList Monitors() const override;
};

}  // namespace tresmic::win32
