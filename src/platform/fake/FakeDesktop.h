#pragma once
// A scripted desktop for tests and simulation: top-level windows with pixel images, stacked in
// Z order over a plain background, and a screen composed from them.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Capture.h"
#include "platform/Desktop.h"

namespace tresmic {

// What a fake window says about itself.
struct FakeWindowTraits {
    std::string title;
    std::string class_name;
    bool visible = true;
    bool minimised = false;
};

class FakeDesktop final : public Desktop, public Capture {
  public:
    // The handle of the window that stands for the whole screen.
    static constexpr WindowHandle kDesktopHandle = 0x10;

    // A screen of screen_width x screen_height pixels showing background and no window.
    FakeDesktop(int screen_width, int screen_height, Colour background = 0x000000);

    using Traits = FakeWindowTraits;

    // Opens a window on top of all others, its outer rectangle at (left, top) in screen
    // coordinates and of the image's size; returns its new handle. A visible window that is not
    // minimised is shown on the screen.
    WindowHandle AddWindow(int left, int top, PixelBuffer image, Traits traits = {});
    // Adds a child window with a title; area, in the parent's window coordinates (inclusive),
    // is where WindowFromPoint finds it (none when empty). Returns its handle.
    WindowHandle AddChild(WindowHandle parent, std::string title, Rect area = {0, 0, -1, -1});
    // Changes what a window says about itself; false for an unknown top-level window.
    bool SetTraits(WindowHandle window, Traits traits);
    // The traits of a top-level window; none when unknown.
    std::optional<Traits> TraitsOf(WindowHandle window) const;
    // The user activates a window (or kNoWindow: the desktop); it does not raise it.
    void SetForeground(WindowHandle window) { foreground_ = window; }
    void SetSystem(WindowSystem system) { system_ = system; }
    // The display scale the desktop reports for every window; none: it says nothing.
    void SetScaleHint(std::optional<double> hint) { scaleHint_ = hint; }
    // The monitors the desktop reports; none (the default) leaves the input's primary screen
    // as the whole screen.
    void SetMonitors(MonitorList monitors) { monitors_ = std::move(monitors); }
    // How many times a window was activated through ActivateWindow.
    int activations() const { return activations_; }
    // Moves a window's top-left corner to (left, top); false for an unknown window.
    bool MoveWindow(WindowHandle window, int left, int top);
    // Replaces a window's picture; its rectangle takes the new image's size. False if unknown.
    bool SetWindowImage(WindowHandle window, PixelBuffer image);
    // Puts a window on top of all others; false for an unknown window.
    bool RaiseWindow(WindowHandle window);
    // Removes a window; false for an unknown window.
    bool CloseWindow(WindowHandle window);
    // The open windows, topmost first.
    std::vector<WindowHandle> WindowsInZOrder() const;

    void SetBackground(Colour background) { background_ = background; }
    int screen_width() const { return screen_width_; }
    int screen_height() const { return screen_height_; }
    // How many times the screen has been read, to check that a pass reads it only once.
    int screen_reads() const { return screen_reads_; }
    // How many times a window's state was asked at once (StateOf), and how many times one of
    // its parts alone (IsWindow, IsVisible, IsMinimised, WindowRect).
    int state_queries() const { return state_queries_; }
    int single_queries() const { return single_queries_; }

    WindowSystem System() const override { return system_; }
    WindowHandle DesktopWindow() const override { return kDesktopHandle; }
    std::optional<Rect> WindowRect(WindowHandle window) const override;
    // Runs the catch-up hook (a change another program asked for, carried out now) and gives
    // its answer; true without one.
    bool WindowCaughtUp(WindowHandle window, std::uint32_t timeout_ms) const override;
    void SetCatchUp(std::function<bool(WindowHandle, std::uint32_t)> catch_up) {
        catchUp_ = std::move(catch_up);
    }
    // A repaint pending in every window while set (a program slow to handle its resize).
    bool WindowRepaintPending(WindowHandle) const override { return repaintPending_; }
    void SetRepaintPending(bool pending) { repaintPending_ = pending; }
    WindowState StateOf(WindowHandle window) const override;
    std::vector<WindowRecord> TopLevelWindows() const override;
    bool IsWindow(WindowHandle window) const override;
    bool IsVisible(WindowHandle window) const override;
    bool IsMinimised(WindowHandle window) const override;
    std::string ClassName(WindowHandle window) const override;
    std::string Title(WindowHandle window) const override;
    WindowHandle ForegroundWindow() const override { return foreground_; }
    // Raises and activates a known top-level window.
    bool ActivateWindow(WindowHandle window) override;
    WindowHandle WindowFromPoint(Point screen_point) const override;
    WindowHandle ParentWindow(WindowHandle window) const override;
    std::vector<TitledWindow> DescendantTitles(WindowHandle window) const override;
    PixelBuffer CaptureScreen(const Rect& screen_rect) override;
    std::optional<double> ScaleHint(WindowHandle window) const override;
    MonitorList Monitors() const override { return monitors_; }

  private:
    MonitorList monitors_;
    std::function<bool(WindowHandle, std::uint32_t)> catchUp_;
    bool repaintPending_ = false;
    struct FakeWindow {
        WindowHandle handle = kNoWindow;
        int left = 0;
        int top = 0;
        PixelBuffer image;
        Traits traits;
    };
    struct ChildWindow {
        WindowHandle handle = kNoWindow;
        WindowHandle parent = kNoWindow;
        std::string title;
        Rect area;
    };
    static bool Shown(const FakeWindow& w) { return w.traits.visible && !w.traits.minimised; }
    WindowHandle TopLevelOf(WindowHandle window) const;
    bool IsDescendant(WindowHandle window, WindowHandle ancestor) const;
    FakeWindow* Find(WindowHandle window);
    const FakeWindow* Find(WindowHandle window) const;

    int screen_width_;
    int screen_height_;
    Colour background_;
    std::vector<FakeWindow> windows_;    // topmost first
    std::vector<ChildWindow> children_;  // in creation order
    WindowHandle foreground_ = kNoWindow;
    WindowSystem system_ = WindowSystem::Windows;
    int activations_ = 0;
    WindowHandle next_handle_ = 0x100;
    int screen_reads_ = 0;
    std::optional<double> scaleHint_;
    mutable int state_queries_ = 0;
    mutable int single_queries_ = 0;
};

}  // namespace tresmic
