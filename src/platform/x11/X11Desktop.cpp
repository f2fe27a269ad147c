#include "platform/x11/X11Desktop.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xrandr.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/ScaleHint.h"

namespace tresmic::x11 {

namespace {

constexpr size_t kTitleLimit = 249;
constexpr size_t kClassLimit = 99;
// A bound on tree walks, against a client that nests windows without end.
constexpr int kMaxDepth = 64;
constexpr size_t kMaxDescendants = 10000;
// How long activation waits for the window manager to report the new active window.
constexpr auto kActivationWait = std::chrono::milliseconds(300);

// Cuts text to at most limit bytes without splitting a UTF-8 sequence.
std::string Truncated(std::string text, size_t limit) {
    if (text.size() <= limit) {
        return text;
    }
    size_t cut = limit;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
        --cut;
    }
    text.resize(cut);
    return text;
}

std::string Latin1ToUtf8(const std::string& latin1) {
    std::string out;
    out.reserve(latin1.size());
    for (const char ch : latin1) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x80) {
            out.push_back(ch);
        } else {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

struct Tree {
    Window parent = 0;
    std::vector<Window> children;  // bottom-most first, as the server stacks them
};

std::optional<Tree> QueryTree(Display* display, Window window) {
    ErrorTrap trap(display);
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    const Status ok = XQueryTree(display, window, &root, &parent, &children, &count);
    const bool failed = trap.Failed();
    Tree tree;
    if (ok != 0 && !failed) {
        tree.parent = parent;
        tree.children.assign(children, children + count);
    }
    if (children != nullptr) {
        XFree(children);
    }
    if (ok == 0 || failed) {
        return std::nullopt;
    }
    return tree;
}

std::optional<XWindowAttributes> Attributes(Display* display, Window window) {
    ErrorTrap trap(display);
    XWindowAttributes attributes{};
    const Status ok = XGetWindowAttributes(display, window, &attributes);
    if (ok == 0 || trap.Failed()) {
        return std::nullopt;
    }
    return attributes;
}

}  // namespace

X11Desktop::X11Desktop(X11Connection& connection) : x_(connection) {}

WindowHandle X11Desktop::DesktopWindow() const {
    return x_.root();
}

bool X11Desktop::HasWmState(XWindow window) const {
    const XAtom wm_state = x_.atom(AtomName::WmState);
    return x_.Property32(window, wm_state, wm_state).has_value();
}

XWindow X11Desktop::ClientOf(XWindow root_child) const {
    if (HasWmState(root_child)) {
        return root_child;
    }
    // A window manager reparents each client into a frame: look for WM_STATE below it,
    // breadth first, as the client sits just under the frame or its inner plate.
    std::vector<XWindow> level{root_child};
    for (int depth = 0; depth < 4 && !level.empty(); ++depth) {
        std::vector<XWindow> next;
        for (const XWindow w : level) {
            const auto tree = QueryTree(x_.display(), w);
            if (!tree) {
                continue;
            }
            for (auto it = tree->children.rbegin(); it != tree->children.rend(); ++it) {
                if (HasWmState(*it)) {
                    return *it;
                }
                next.push_back(*it);
            }
        }
        level = std::move(next);
    }
    return root_child;
}

bool X11Desktop::InsideClient(XWindow window) const {
    XWindow w = window;
    for (int depth = 0; depth < kMaxDepth && w != 0 && w != x_.root(); ++depth) {
        if (HasWmState(w)) {
            return true;
        }
        const auto tree = QueryTree(x_.display(), w);
        if (!tree) {
            return false;
        }
        if (tree->parent == x_.root()) {
            return ClientOf(w) == w;  // a client of no window manager, or a frame
        }
        w = tree->parent;
    }
    return false;
}

XWindow X11Desktop::TopLevelOf(XWindow window) const {
    XWindow w = window;
    for (int depth = 0; depth < kMaxDepth && w != 0 && w != x_.root(); ++depth) {
        if (HasWmState(w)) {
            return w;
        }
        const auto tree = QueryTree(x_.display(), w);
        if (!tree) {
            return 0;
        }
        if (tree->parent == x_.root()) {
            return ClientOf(w);
        }
        w = tree->parent;
    }
    return 0;
}

bool X11Desktop::IsExcludedType(XWindow window) const {
    const auto types = x_.Property32(window, x_.atom(AtomName::NetWmWindowType), XA_ATOM);
    if (!types) {
        return false;
    }
    static constexpr AtomName kExcluded[] = {
        AtomName::NetWmWindowTypeDock,         AtomName::NetWmWindowTypeDesktop,
        AtomName::NetWmWindowTypeMenu,         AtomName::NetWmWindowTypeDropdownMenu,
        AtomName::NetWmWindowTypePopupMenu,    AtomName::NetWmWindowTypeTooltip,
        AtomName::NetWmWindowTypeNotification,
    };
    for (const unsigned long type : *types) {
        for (const AtomName excluded : kExcluded) {
            if (type == x_.atom(excluded)) {
                return true;
            }
        }
    }
    return false;
}

std::vector<XWindow> X11Desktop::StackedClients() const {
    std::vector<XWindow> clients;
    if (x_.WindowManagerCheck() != 0) {
        const auto stacking =
            x_.Property32(x_.root(), x_.atom(AtomName::NetClientListStacking), XA_WINDOW);
        if (stacking) {
            // The list runs bottom to top.
            clients.assign(stacking->rbegin(), stacking->rend());
            return clients;
        }
    }
    const auto tree = QueryTree(x_.display(), x_.root());
    if (!tree) {
        return clients;
    }
    for (auto it = tree->children.rbegin(); it != tree->children.rend(); ++it) {
        const auto attributes = Attributes(x_.display(), *it);
        // Pop-ups that bypass the window manager and input-only windows hold no content.
        if (!attributes || attributes->override_redirect || attributes->c_class == InputOnly) {
            continue;
        }
        clients.push_back(ClientOf(*it));
    }
    return clients;
}

std::vector<WindowRecord> X11Desktop::TopLevelWindows() const {
    std::vector<WindowRecord> records;
    for (const XWindow w : StackedClients()) {
        if (IsExcludedType(w)) {
            continue;
        }
        const auto attributes = Attributes(x_.display(), w);
        const std::optional<Rect> rect = WindowRect(w);
        if (!attributes || !rect) {
            continue;  // closed meanwhile
        }
        WindowRecord r;
        r.handle = w;
        r.title = Title(w);
        r.class_name = ClassName(w);
        r.visible = attributes->map_state == IsViewable;
        r.minimised = IsMinimised(w);
        r.rect = *rect;
        records.push_back(std::move(r));
    }
    return records;
}

WindowState X11Desktop::StateOf(WindowHandle window) const {
    WindowState state;
    if (window == kNoWindow) {
        return state;
    }
    if (window == x_.root()) {
        return {true, true, false, Rect{0, 0, x_.screen_width(), x_.screen_height()}};
    }
    // Only requests with replies, each failing in its reply when the window has gone: the
    // whole answer costs their round trips and no synchronisation besides.
    Display* display = x_.display();
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, window, &attributes) == 0) {
        return state;
    }
    int x = 0;
    int y = 0;
    Window child = 0;
    if (XTranslateCoordinates(display, window, x_.root(), 0, 0, &x, &y, &child) == 0) {
        return state;
    }
    state.exists = true;
    state.visible = attributes.map_state == IsViewable;
    state.minimised = MinimisedByProperties(window);
    state.rect = OuterRect(window, x, y, attributes.width, attributes.height,
                           attributes.border_width);
    return state;
}

Rect X11Desktop::OuterRect(XWindow window, int x, int y, int width, int height,
                           int border) const {
    Rect r{x - border, y - border, x + width + border, y + height + border};
    const auto extents = x_.Property32(window, x_.atom(AtomName::NetFrameExtents), XA_CARDINAL);
    if (extents && extents->size() >= 4) {
        // left, right, top, bottom
        r.left -= static_cast<int>((*extents)[0]);
        r.right += static_cast<int>((*extents)[1]);
        r.top -= static_cast<int>((*extents)[2]);
        r.bottom += static_cast<int>((*extents)[3]);
    }
    return r;
}

bool X11Desktop::MinimisedByProperties(XWindow window) const {
    const auto state = x_.Property32(window, x_.atom(AtomName::NetWmState), XA_ATOM);
    if (state && std::find(state->begin(), state->end(), x_.atom(AtomName::NetWmStateHidden)) !=
                     state->end()) {
        return true;
    }
    const XAtom wm_state = x_.atom(AtomName::WmState);
    const auto icccm = x_.Property32(window, wm_state, wm_state);
    return icccm && !icccm->empty() && (*icccm)[0] == IconicState;
}

std::optional<Rect> X11Desktop::WindowRect(WindowHandle window) const {
    if (window == x_.root()) {
        return Rect{0, 0, x_.screen_width(), x_.screen_height()};
    }
    if (window == kNoWindow) {
        return std::nullopt;
    }
    const auto attributes = Attributes(x_.display(), window);
    if (!attributes) {
        return std::nullopt;
    }
    ErrorTrap trap(x_.display());
    int x = 0;
    int y = 0;
    Window child = 0;
    const Bool same_screen =
        XTranslateCoordinates(x_.display(), window, x_.root(), 0, 0, &x, &y, &child);
    if (trap.Failed() || same_screen == 0) {
        return std::nullopt;
    }
    return OuterRect(window, x, y, attributes->width, attributes->height,
                     attributes->border_width);
}

bool X11Desktop::IsWindow(WindowHandle window) const {
    return window != kNoWindow && Attributes(x_.display(), window).has_value();
}

bool X11Desktop::IsVisible(WindowHandle window) const {
    if (window == kNoWindow) {
        return false;
    }
    const auto attributes = Attributes(x_.display(), window);
    return attributes && attributes->map_state == IsViewable;
}

bool X11Desktop::IsMinimised(WindowHandle window) const {
    if (window == kNoWindow || window == x_.root()) {
        return false;
    }
    return MinimisedByProperties(window);
}

std::string X11Desktop::ClassName(WindowHandle window) const {
    if (window == kNoWindow) {
        return {};
    }
    const auto bytes = x_.PropertyBytes(window, XA_WM_CLASS, XA_STRING);
    if (!bytes) {
        return {};
    }
    // Two NUL-terminated strings: the instance name, then the class.
    const std::string& raw = *bytes;
    const size_t nul = raw.find('\0');
    std::string instance = raw.substr(0, nul);
    std::string klass;
    if (nul != std::string::npos) {
        klass = raw.substr(nul + 1);
        klass = klass.substr(0, klass.find('\0'));
    }
    std::string joined = instance;
    if (!klass.empty()) {
        joined += (joined.empty() ? "" : ".") + klass;
    }
    return Truncated(Latin1ToUtf8(joined), kClassLimit);
}

std::string X11Desktop::Title(WindowHandle window) const {
    if (window == kNoWindow) {
        return {};
    }
    const XAtom utf8 = x_.atom(AtomName::Utf8String);
    if (auto name = x_.PropertyBytes(window, x_.atom(AtomName::NetWmName), utf8)) {
        return Truncated(std::move(*name), kTitleLimit);
    }
    if (auto name = x_.PropertyBytes(window, XA_WM_NAME, XA_STRING)) {
        return Truncated(Latin1ToUtf8(*name), kTitleLimit);
    }
    if (auto name = x_.PropertyBytes(window, XA_WM_NAME, utf8)) {
        return Truncated(std::move(*name), kTitleLimit);
    }
    // Compound text and other encodings: let Xlib convert them.
    ErrorTrap trap(x_.display());
    XTextProperty property{};
    std::string title;
    if (XGetWMName(x_.display(), window, &property) != 0 && !trap.Failed() &&
        property.value != nullptr) {
        char** list = nullptr;
        int count = 0;
        if (Xutf8TextPropertyToTextList(x_.display(), &property, &list, &count) >= Success &&
            list != nullptr) {
            if (count > 0 && list[0] != nullptr) {
                title = list[0];
            }
            XFreeStringList(list);
        }
        XFree(property.value);
    }
    return Truncated(std::move(title), kTitleLimit);
}

WindowHandle X11Desktop::ForegroundWindow() const {
    if (x_.WindowManagerCheck() != 0) {
        const auto active = x_.Property32(x_.root(), x_.atom(AtomName::NetActiveWindow), XA_WINDOW);
        if (active) {
            return active->empty() ? kNoWindow : (*active)[0];
        }
    }
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(x_.display(), &focus, &revert);
    if (focus == None || focus == PointerRoot || focus == x_.root()) {
        return kNoWindow;
    }
    return TopLevelOf(focus);
}

bool X11Desktop::ActivateWindow(WindowHandle window) {
    if (!IsWindow(window) || window == x_.root()) {
        return false;
    }
    Display* d = x_.display();
    if (x_.WindowManagerSupports(AtomName::NetActiveWindow)) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = x_.atom(AtomName::NetActiveWindow);
        event.xclient.format = 32;
        event.xclient.data.l[0] = 2;  // source: a pager, which window managers obey
        event.xclient.data.l[1] = CurrentTime;
        event.xclient.data.l[2] = 0;
        ErrorTrap trap(d);
        XSendEvent(d, x_.root(), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
        if (trap.Failed()) {
            return false;
        }
        const auto deadline = std::chrono::steady_clock::now() + kActivationWait;
        while (true) {
            if (ForegroundWindow() == window) {
                return true;
            }
            if (std::chrono::steady_clock::now() >= deadline) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    // No window manager answers: raise the window and give it the focus ourselves.
    ErrorTrap trap(d);
    XMapRaised(d, window);
    XSync(d, False);
    XSetInputFocus(d, window, RevertToParent, CurrentTime);
    return !trap.Failed();
}

WindowHandle X11Desktop::WindowFromPoint(Point p) const {
    if (p.x < 0 || p.y < 0 || p.x >= x_.screen_width() || p.y >= x_.screen_height()) {
        return kNoWindow;
    }
    Display* d = x_.display();
    ErrorTrap trap(d);
    int x = 0;
    int y = 0;
    Window top = 0;
    XTranslateCoordinates(d, x_.root(), x_.root(), p.x, p.y, &x, &y, &top);
    if (trap.Failed()) {
        return kNoWindow;
    }
    if (top == None) {
        return x_.root();
    }
    const XWindow client = ClientOf(top);
    if (client != top) {
        // Over the frame's decoration the client is the answer, as a caption belongs to its
        // window.
        const auto attributes = Attributes(d, client);
        Window child = 0;
        ErrorTrap inside(d);
        XTranslateCoordinates(d, x_.root(), client, p.x, p.y, &x, &y, &child);
        if (inside.Failed() || !attributes || x < 0 || y < 0 || x >= attributes->width ||
            y >= attributes->height) {
            return client;
        }
    }
    XWindow hit = client;
    for (int depth = 0; depth < kMaxDepth; ++depth) {
        Window child = 0;
        ErrorTrap step(d);
        XTranslateCoordinates(d, x_.root(), hit, p.x, p.y, &x, &y, &child);
        if (step.Failed() || child == None) {
            break;
        }
        hit = child;
    }
    return hit;
}

WindowHandle X11Desktop::ParentWindow(WindowHandle window) const {
    if (window == kNoWindow || window == x_.root() || HasWmState(window)) {
        return kNoWindow;
    }
    const auto tree = QueryTree(x_.display(), window);
    if (!tree || tree->parent == x_.root() || tree->parent == 0) {
        return kNoWindow;
    }
    // A window inside a client climbs to it; the window manager's own frame parts have no
    // application parent.
    return InsideClient(tree->parent) ? tree->parent : kNoWindow;
}

std::vector<TitledWindow> X11Desktop::DescendantTitles(WindowHandle window) const {
    std::vector<TitledWindow> titles;
    if (window == kNoWindow) {
        return titles;
    }
    // Depth first, each window's children topmost first.
    std::vector<std::pair<XWindow, int>> pending;
    auto push_children = [&](XWindow w, int depth) {
        const auto tree = QueryTree(x_.display(), w);
        if (!tree || depth >= kMaxDepth) {
            return;
        }
        for (const Window child : tree->children) {  // bottom first, so topmost pops first
            pending.emplace_back(child, depth + 1);
        }
    };
    push_children(window, 0);
    while (!pending.empty() && titles.size() < kMaxDescendants) {
        const auto [w, depth] = pending.back();
        pending.pop_back();
        titles.push_back(TitledWindow{w, Title(w)});
        push_children(w, depth);
    }
    return titles;
}

std::optional<double> X11Desktop::ScaleHint(WindowHandle window) const {
    if (window == kNoWindow) {
        return std::nullopt;
    }
    // Read afresh: the copy Xlib takes when it connects misses a later change of the setting.
    const auto resources = x_.PropertyBytes(x_.root(), XA_RESOURCE_MANAGER, XA_STRING);
    if (resources) {
        if (const auto dpi = XftDpi(*resources)) {
            return ScaleFromDpi(*dpi);
        }
    }
    Display* display = x_.display();
    const auto dpi = DpiFromScreenSize(DisplayWidth(display, x_.screen()),
                                       DisplayWidthMM(display, x_.screen()));
    return dpi ? ScaleFromDpi(*dpi) : std::nullopt;
}

MonitorList X11Desktop::Monitors() const {
    Display* display = x_.display();
    int event_base = 0;
    int error_base = 0;
    int major = 0;
    int minor = 0;
    if (!XRRQueryExtension(display, &event_base, &error_base) ||
        !XRRQueryVersion(display, &major, &minor) || major < 1 || (major == 1 && minor < 5)) {
        return {};
    }
    int count = 0;
    XRRMonitorInfo* info = XRRGetMonitors(display, x_.root(), True, &count);
    MonitorList monitors;
    for (int i = 0; info != nullptr && i < count; ++i) {
        const XRRMonitorInfo& m = info[i];
        monitors.push_back({Rect{m.x, m.y, m.x + m.width, m.y + m.height}, 96});
    }
    if (info != nullptr) {
        XRRFreeMonitors(info);
    }
    return monitors;
}

}  // namespace tresmic::x11
