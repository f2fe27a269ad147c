#include "platform/x11/X11Connection.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace tresmic::x11 {

namespace {

std::atomic<unsigned long> g_error_count{0};

// Xlib's default handler ends the process on any error, which a window closing between two
// requests would trigger; a failed request shows up in the caller's ErrorTrap instead.
int CountError(Display* /*display*/, XErrorEvent* /*error*/) {
    g_error_count.fetch_add(1, std::memory_order_relaxed);
    return 0;
}

// Xlib cannot go on once the server is gone; end with a message rather than Xlib's abort.
int ConnectionLost(Display* display) {
    std::fflush(stdout);
    std::fprintf(stderr, "tresmic: lost the connection to the X display %s; ending\n",
                 display != nullptr ? DisplayString(display) : "");
    std::fflush(stderr);
    std::_Exit(1);
}

void InstallHandlers() {
    static std::once_flag once;
    std::call_once(once, [] {
        XSetErrorHandler(&CountError);
        XSetIOErrorHandler(&ConnectionLost);
    });
}

constexpr const char* kAtomNames[] = {
    "_NET_CLIENT_LIST_STACKING",
    "_NET_CLIENT_LIST",
    "_NET_WM_NAME",
    "UTF8_STRING",
    "WM_STATE",
    "_NET_WM_STATE",
    "_NET_WM_STATE_HIDDEN",
    "_NET_FRAME_EXTENTS",
    "_NET_ACTIVE_WINDOW",
    "_NET_SUPPORTED",
    "_NET_SUPPORTING_WM_CHECK",
    "_NET_WM_WINDOW_TYPE",
    "_NET_WM_WINDOW_TYPE_DOCK",
    "_NET_WM_WINDOW_TYPE_DESKTOP",
    "_NET_WM_WINDOW_TYPE_MENU",
    "_NET_WM_WINDOW_TYPE_DROPDOWN_MENU",
    "_NET_WM_WINDOW_TYPE_POPUP_MENU",
    "_NET_WM_WINDOW_TYPE_TOOLTIP",
    "_NET_WM_WINDOW_TYPE_NOTIFICATION",
};
static_assert(std::size(kAtomNames) == static_cast<size_t>(AtomName::Count));

}  // namespace

unsigned long XErrorCount() {
    return g_error_count.load(std::memory_order_relaxed);
}

ErrorTrap::ErrorTrap(_XDisplay* display)
    : display_(display), errors_at_start_(g_error_count.load(std::memory_order_relaxed)) {}

bool ErrorTrap::Failed() {
    XSync(display_, False);
    return g_error_count.load(std::memory_order_relaxed) != errors_at_start_;
}

std::unique_ptr<X11Connection> X11Connection::Open(const std::string& display_name,
                                                   std::string& problem) {
    InstallHandlers();
    Display* display = XOpenDisplay(display_name.empty() ? nullptr : display_name.c_str());
    if (display == nullptr) {
        const char* shown = display_name.empty() ? std::getenv("DISPLAY") : display_name.c_str();
        problem = std::string("cannot open the X display ") +
                  (shown != nullptr && *shown != '\0' ? shown : "(DISPLAY is not set)");
        return nullptr;
    }
    std::unique_ptr<X11Connection> c(new X11Connection());
    c->display_ = display;
    c->screen_ = DefaultScreen(display);
    c->root_ = RootWindow(display, c->screen_);
    c->name_ = DisplayString(display);
    int event_base = 0;
    int error_base = 0;
    int major = 0;
    int minor = 0;
    c->has_xtest_ = XTestQueryExtension(display, &event_base, &error_base, &major, &minor) != 0;
    c->has_shm_ = XShmQueryExtension(display) != 0;
    std::vector<char*> names;
    for (const char* n : kAtomNames) {
        names.push_back(const_cast<char*>(n));
    }
    Atom atoms[std::size(kAtomNames)] = {};
    XInternAtoms(display, names.data(), static_cast<int>(names.size()), False, atoms);
    std::copy(std::begin(atoms), std::end(atoms), c->atoms_);
    return c;
}

X11Connection::~X11Connection() {
    if (display_ != nullptr) {
        XCloseDisplay(display_);
    }
}

int X11Connection::screen_width() const {
    return DisplayWidth(display_, screen_);
}

int X11Connection::screen_height() const {
    return DisplayHeight(display_, screen_);
}

namespace {

// The whole property in one request: client lists and titles are far below this many longs.
constexpr long kPropertyLongs = 1L << 16;

struct PropertyReply {
    Atom type = 0;
    int format = 0;
    unsigned long items = 0;
    unsigned char* data = nullptr;
    ~PropertyReply() {
        if (data != nullptr) {
            XFree(data);
        }
    }
};

// The request has a reply, so an error (a window gone) comes back in its place and shows in
// the status: no further round trip to the server is needed to learn of it.
bool ReadProperty(Display* display, Window window, Atom property, PropertyReply& reply) {
    unsigned long bytes_after = 0;
    const int status =
        XGetWindowProperty(display, window, property, 0, kPropertyLongs, False, AnyPropertyType,
                           &reply.type, &reply.format, &reply.items, &bytes_after, &reply.data);
    return status == Success && reply.data != nullptr && reply.type != None;
}

}  // namespace

std::optional<std::vector<unsigned long>> X11Connection::Property32(XWindow window, XAtom property,
                                                                    XAtom type) const {
    PropertyReply reply;
    if (!ReadProperty(display_, window, property, reply) || reply.format != 32 ||
        reply.type != type) {
        return std::nullopt;
    }
    // Format 32 items arrive as an array of long, whatever the width of long.
    const auto* items = reinterpret_cast<const unsigned long*>(reply.data);
    return std::vector<unsigned long>(items, items + reply.items);
}

std::optional<std::string> X11Connection::PropertyBytes(XWindow window, XAtom property,
                                                        XAtom type) const {
    PropertyReply reply;
    if (!ReadProperty(display_, window, property, reply) || reply.format != 8 ||
        reply.type != type) {
        return std::nullopt;
    }
    return std::string(reinterpret_cast<const char*>(reply.data), reply.items);
}

XWindow X11Connection::WindowManagerCheck() const {
    // The check window names itself; a stale property left by a window manager that quit
    // points at a window that is gone or no longer names itself.
    const auto on_root = Property32(root_, atom(AtomName::NetSupportingWmCheck), XA_WINDOW);
    if (!on_root || on_root->empty() || (*on_root)[0] == 0) {
        return 0;
    }
    const XWindow check = (*on_root)[0];
    const auto on_check = Property32(check, atom(AtomName::NetSupportingWmCheck), XA_WINDOW);
    if (!on_check || on_check->empty() || (*on_check)[0] != check) {
        return 0;
    }
    return check;
}

bool X11Connection::WindowManagerSupports(AtomName name) const {
    if (WindowManagerCheck() == 0) {
        return false;
    }
    const auto supported = Property32(root_, atom(AtomName::NetSupported), XA_ATOM);
    return supported &&
           std::find(supported->begin(), supported->end(), atom(name)) != supported->end();
}

}  // namespace tresmic::x11
