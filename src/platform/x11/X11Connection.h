#pragma once
// One connection to an X display: the atoms the backend reads, property access, and the
// containment of X errors so that a window that vanished fails a call instead of ending the
// program. Xlib's own header stays out of here; its handles are plain XIDs.
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct _XDisplay;

namespace tresmic::x11 {

using XWindow = unsigned long;
using XAtom = unsigned long;

enum class AtomName : int {
    NetClientListStacking,
    NetClientList,
    NetWmName,
    Utf8String,
    WmState,
    NetWmState,
    NetWmStateHidden,
    NetFrameExtents,
    NetActiveWindow,
    NetSupported,
    NetSupportingWmCheck,
    NetWmWindowType,
    NetWmWindowTypeDock,
    NetWmWindowTypeDesktop,
    NetWmWindowTypeMenu,
    NetWmWindowTypeDropdownMenu,
    NetWmWindowTypePopupMenu,
    NetWmWindowTypeTooltip,
    NetWmWindowTypeNotification,
    Count
};

class X11Connection {
  public:
    // Connects to the display (empty: $DISPLAY); null, with the reason in problem, when the
    // display cannot be reached.
    static std::unique_ptr<X11Connection> Open(const std::string& display_name,
                                               std::string& problem);
    ~X11Connection();
    X11Connection(const X11Connection&) = delete;
    X11Connection& operator=(const X11Connection&) = delete;

    _XDisplay* display() const { return display_; }
    XWindow root() const { return root_; }
    int screen() const { return screen_; }
    XAtom atom(AtomName name) const { return atoms_[static_cast<int>(name)]; }
    // The display's name as Xlib resolved it, for messages.
    const std::string& name() const { return name_; }
    bool has_xtest() const { return has_xtest_; }
    bool has_shm() const { return has_shm_; }
    // The screen's size in pixels.
    int screen_width() const;
    int screen_height() const;

    // The 32-bit items of a window property of the given type (Xlib hands them over as longs);
    // none when the property is absent, of another type or the window is gone.
    std::optional<std::vector<unsigned long>> Property32(XWindow window, XAtom property,
                                                         XAtom type) const;
    // The bytes of an 8-bit window property of the given type; none when absent.
    std::optional<std::string> PropertyBytes(XWindow window, XAtom property, XAtom type) const;
    // The window that an EWMH window manager names as its own, when one runs now.
    XWindow WindowManagerCheck() const;
    // Whether a running window manager lists the atom in _NET_SUPPORTED.
    bool WindowManagerSupports(AtomName name) const;

  private:
    X11Connection() = default;

    _XDisplay* display_ = nullptr;
    XWindow root_ = 0;
    int screen_ = 0;
    std::string name_;
    bool has_xtest_ = false;
    bool has_shm_ = false;
    XAtom atoms_[static_cast<int>(AtomName::Count)] = {};
};

// Notes the X errors of the requests made while it lives. Errors never end the program: the
// backend's handler only counts them.
class ErrorTrap {
  public:
    explicit ErrorTrap(_XDisplay* display);
    ErrorTrap(const ErrorTrap&) = delete;
    ErrorTrap& operator=(const ErrorTrap&) = delete;

    // Whether a request since construction failed; waits until the server has answered them.
    bool Failed();

  private:
    _XDisplay* display_;
    unsigned long errors_at_start_;
};

// X errors counted since the program started, for tests.
unsigned long XErrorCount();

}  // namespace tresmic::x11
