#pragma once
// The desktop of an X display as the finder sees it: the applications' client windows (not the
// window manager's frames), stacked topmost first, with their EWMH traits.
#include "platform/Desktop.h"
#include "platform/x11/X11Connection.h"

namespace tresmic::x11 {

class X11Desktop final : public Desktop {
  public:
    // The connection must outlive the desktop.
    explicit X11Desktop(X11Connection& connection);

    WindowSystem System() const override { return WindowSystem::X11; }
    // The root window.
    WindowHandle DesktopWindow() const override;
    // The client's rectangle grown by its border and the window manager's _NET_FRAME_EXTENTS.
    std::optional<Rect> WindowRect(WindowHandle window) const override;
    // The four answers of IsWindow, IsVisible, IsMinimised and WindowRect from one set of
    // requests.
    WindowState StateOf(WindowHandle window) const override;
    // From _NET_CLIENT_LIST_STACKING, else the root's children; docks, desktops, menus,
    // tooltips and notifications left out.
    std::vector<WindowRecord> TopLevelWindows() const override;
    bool IsWindow(WindowHandle window) const override;
    bool IsVisible(WindowHandle window) const override;
    // _NET_WM_STATE_HIDDEN or an iconic WM_STATE.
    bool IsMinimised(WindowHandle window) const override;
    // WM_CLASS as "instance.Class".
    std::string ClassName(WindowHandle window) const override;
    // _NET_WM_NAME, else WM_NAME, as UTF-8.
    std::string Title(WindowHandle window) const override;
    // _NET_ACTIVE_WINDOW, else the top-level window holding the input focus.
    WindowHandle ForegroundWindow() const override;
    // Asks the window manager by _NET_ACTIVE_WINDOW, else raises and focuses the window itself.
    bool ActivateWindow(WindowHandle window) override;
    // The deepest window under the point inside a client; the client itself over its frame.
    WindowHandle WindowFromPoint(Point screen_point) const override;
    // The X parent up to the client; kNoWindow for a client or anything outside one.
    WindowHandle ParentWindow(WindowHandle window) const override;
    std::vector<TitledWindow> DescendantTitles(WindowHandle window) const override;
    // Xft.dpi from the root's RESOURCE_MANAGER (what desktops set and browsers follow), else
    // the screen's size in millimetres; the same for every window of the screen.
    std::optional<double> ScaleHint(WindowHandle window) const override;
    // The RandR monitors of the screen, all at one density (X draws every monitor at the
    // screen's one scale); none without RandR 1.5, when the screen itself is the whole screen.
    MonitorList Monitors() const override;

    // The client window inside a child of the root: the one that carries WM_STATE, else the
    // window itself.
    XWindow ClientOf(XWindow root_child) const;

  private:
    // The outer rectangle of a client whose inside starts at (x, y) on the root.
    Rect OuterRect(XWindow window, int x, int y, int width, int height, int border) const;
    // _NET_WM_STATE_HIDDEN or an iconic WM_STATE.
    bool MinimisedByProperties(XWindow window) const;
    // Whether the window is a client or lies inside one (not in a frame's decoration).
    bool InsideClient(XWindow window) const;
    bool HasWmState(XWindow window) const;
    bool IsExcludedType(XWindow window) const;
    std::vector<XWindow> StackedClients() const;
    XWindow TopLevelOf(XWindow window) const;

    X11Connection& x_;
};

}  // namespace tresmic::x11
