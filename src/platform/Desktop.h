#pragma once
// The top-level windows of the platform's desktop.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/WindowHandle.h"
#include "base/Monitors.h"
#include "base/PixelBuffer.h"

namespace tresmic {

// Which window system the desktop is; the finder picks its table of browser window classes
// by it.
enum class WindowSystem { Windows, X11 };

// The finder's platform-free view of one top-level window.
struct WindowRecord {
    WindowHandle handle = kNoWindow;
    std::string title;       // at most 249 characters
    std::string class_name;  // at most 99 characters
    bool visible = false;
    bool minimised = false;
    Rect rect;  // outer rectangle in screen coordinates; right and bottom exclusive
};

// What the monitoring pass needs to know of a window, asked all at once: the separate
// questions cost a round trip each on some window systems, and answers taken at different
// moments can disagree while the window changes.
struct WindowState {
    bool exists = false;
    bool visible = false;
    bool minimised = false;
    Rect rect{0, 0, 0, 0};  // as WindowRect gives it; all 0 for a window that does not exist

    // Shown on the screen: the game can be read and clicked in it.
    bool Usable() const { return exists && visible && !minimised; }
};

// A descendant window and its title.
struct TitledWindow {
    WindowHandle handle = kNoWindow;
    std::string title;
};

class Desktop {
  public:
    virtual ~Desktop() = default;

    // The window system, for the browser class table.
    virtual WindowSystem System() const { return WindowSystem::Windows; }
    // The window that stands for the whole screen; its rectangle is the screen's.
    virtual WindowHandle DesktopWindow() const = 0;
    // The window's outer rectangle (frame and caption included) in screen coordinates, with
    // right and bottom one past its last column and row; none for a window that does not exist.
    virtual std::optional<Rect> WindowRect(WindowHandle window) const = 0;
    // Waits up to timeout_ms until the window's own thread has handled what was sent to it
    // before this call: under Windows a move or resize another program asks for takes effect
    // only then, and is handled before any input queued meanwhile. False when it did not
    // answer in time. A window system whose server places windows at once needs no wait.
    virtual bool WindowCaughtUp(WindowHandle window, std::uint32_t timeout_ms) const {
        (void)window;
        (void)timeout_ms;
        return true;
    }
    // The window has parts its own program has yet to paint anew (it was resized and has not
    // repainted yet): a picture of it now may still show its old layout. A window system that
    // cannot tell answers false.
    virtual bool WindowRepaintPending(WindowHandle window) const {
        (void)window;
        return false;
    }
    // Whether the window exists, is visible and is minimised, and its outer rectangle, in one
    // query; the same answers IsWindow, IsVisible, IsMinimised and WindowRect give.
    virtual WindowState StateOf(WindowHandle window) const = 0;
    // Every top-level window that may hold an application's content, topmost first.
    virtual std::vector<WindowRecord> TopLevelWindows() const = 0;
    // Whether the handle names an existing window.
    virtual bool IsWindow(WindowHandle window) const = 0;
    // Whether the window is shown (mapped) on screen; false for an unknown window.
    virtual bool IsVisible(WindowHandle window) const = 0;
    // Whether the window is minimised (iconic); false for an unknown window.
    virtual bool IsMinimised(WindowHandle window) const = 0;
    // The window's class name, at most 99 characters; empty for an unknown window.
    virtual std::string ClassName(WindowHandle window) const = 0;
    // The window's title, at most 249 characters; empty for an unknown window.
    virtual std::string Title(WindowHandle window) const = 0;
    // The window that receives the user's keyboard input now, kNoWindow when none.
    virtual WindowHandle ForegroundWindow() const = 0;
    // Makes the window the foreground window, raising it; false when that failed.
    virtual bool ActivateWindow(WindowHandle window) = 0;
    // The window shown at the screen point, kNoWindow when none.
    virtual WindowHandle WindowFromPoint(Point screen_point) const = 0;
    // The window's parent or owner, kNoWindow for a top-level window.
    virtual WindowHandle ParentWindow(WindowHandle window) const = 0;
    // Every descendant of the window with its title, in the platform's enumeration order.
    virtual std::vector<TitledWindow> DescendantTitles(WindowHandle window) const = 0;
    // Every monitor of the desktop in desktop pixels, with its density; empty when the platform
    // does not say (the primary screen of the input is then the whole screen).
    virtual MonitorList Monitors() const { return {}; }
    // The display scale that the desktop's DPI setting asks of the window's content (1.5 at 144
    // DPI); none when the platform does not say.
    virtual std::optional<double> ScaleHint(WindowHandle window) const {
        (void)window;
        return std::nullopt;
    }
};

}  // namespace tresmic
