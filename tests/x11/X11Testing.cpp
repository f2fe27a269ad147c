/*
 * Sets up the X11 test fixtures: one shared server per window-manager choice, a patterned test
 * picture, and a TestApp client that opens its own Xlib connection. TestApp creates top-level
 * windows, child windows and pixmaps, tracks the windows and pixmaps it made, and frees them when
 * it is destroyed. After a change it calls XSync, so a test can inspect the server's state
 * straight away. NextEvent polls through WaitUntil, so events of other types or windows stay
 * queued.
 */
#include "X11Testing.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <cstring>
#include <map>
#include <stdexcept>
#include <thread>

namespace tresmic::testing {

namespace {

// The server for one window-manager choice, or null with the reason in problem; tried records that
// a start was attempted.
struct Shared {
    std::unique_ptr<XServer> server;
    std::string problem;
    bool tried = false;
};

// Starts at most one server per choice for the whole run. Because tried is set before the attempt,
// a failed start is not retried: later calls return the same null server and the same problem. The
// servers live in a function-local static until the program exits.
Shared& SharedFor(WindowManager wm) {
    static std::map<WindowManager, Shared> shared;
    Shared& s = shared[wm];
    if (!s.tried) {
        s.tried = true;
        s.server = XServer::Start(wm, s.problem);
    }
    return s;
}

// Packs the channels into a 0xRRGGBB pixel; for example red 0x12, green 0x34 and blue 0x56 give
// 0x123456.
unsigned long XPixelOf(Colour c) {
    return (static_cast<unsigned long>(RedOf(c)) << 16) |
           (static_cast<unsigned long>(GreenOf(c)) << 8) | BlueOf(c);
}

}  // namespace

XServer* SharedServer(WindowManager wm) {
    return SharedFor(wm).server.get();
}

const std::string& SharedServerProblem(WindowManager wm) {
    return SharedFor(wm).problem;
}

// Each channel is cut to 8 bits, so it wraps modulo 256. For example, at x = 40 with seed 0, red
// is 280 - 256 = 24.
PixelBuffer PatternPicture(int width, int height, int seed) {
    PixelBuffer p(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            p.setPixel(x, y,
                       MakeColour(static_cast<uint8_t>(x * 7 + seed),
                                  static_cast<uint8_t>(y * 13 + seed * 3),
                                  static_cast<uint8_t>((x ^ y) * 5 + seed * 11)));
        }
    }
    return p;
}

TestApp::TestApp(const std::string& display) : display_(XOpenDisplay(display.c_str())) {
    if (display_ == nullptr) {
        // Unlike most members, which go on after X requests fail, construction throws, so a
        // TestApp always holds an open connection.
        throw std::runtime_error("test client cannot open " + display);
    }
}

TestApp::~TestApp() {
    // Windows removed by Destroy are no longer listed here, so they are not destroyed a second
    // time.
    for (const unsigned long w : windows_) {
        XDestroyWindow(display_, w);
    }
    for (const unsigned long p : pixmaps_) {
        XFreePixmap(display_, p);
    }
    XCloseDisplay(display_);
}

unsigned long TestApp::root() const {
    return DefaultRootWindow(display_);
}

void TestApp::Flush() {
    XSync(display_, 0);
}

unsigned long TestApp::Pixmap(const PixelBuffer& picture) {
    const int screen = DefaultScreen(display_);
    const auto w = static_cast<unsigned int>(picture.width());
    const auto h = static_cast<unsigned int>(picture.height());
    const ::Pixmap pixmap = XCreatePixmap(display_, root(), w, h, 24);
    // Four bytes per pixel, row after row with no padding. For example, in a picture 10 wide,
    // pixel (2, 1) starts at byte (1 * 10 + 2) * 4 = 48.
    std::vector<char> data(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const unsigned long v = XPixelOf(picture.pixel(x, y));
            std::memcpy(&data[(static_cast<size_t>(y) * w + static_cast<size_t>(x)) * 4], &v, 4);
        }
    }
    // With bitmap_pad 32 and bytes_per_line 0, Xlib works out the row length itself, which matches
    // the packed buffer above.
    XImage* image = XCreateImage(display_, DefaultVisual(display_, screen), 24, ZPixmap, 0,
                                 data.data(), w, h, 32, 0);
    GC gc = XCreateGC(display_, pixmap, 0, nullptr);
    XPutImage(display_, pixmap, gc, image, 0, 0, 0, 0, w, h);
    XFreeGC(display_, gc);
    // The pixel data belongs to the vector, so the pointer is cleared first; otherwise
    // XDestroyImage would free memory it does not own.
    image->data = nullptr;
    XDestroyImage(image);
    pixmaps_.push_back(pixmap);
    return pixmap;
}

unsigned long TestApp::Create(const WindowPlan& plan) {
    XSetWindowAttributes attributes{};
    attributes.background_pixel = XPixelOf(plan.colour);
    attributes.border_pixel = 0x00FF00;
    attributes.override_redirect = plan.override_redirect ? 1 : 0;
    attributes.event_mask = plan.event_mask;
    const Window w =
        XCreateWindow(display_, root(), plan.x, plan.y, static_cast<unsigned int>(plan.width),
                      static_cast<unsigned int>(plan.height), plan.border, 24, InputOutput,
                      DefaultVisual(display_, DefaultScreen(display_)),
                      CWBackPixel | CWBorderPixel | CWOverrideRedirect | CWEventMask, &attributes);
    windows_.push_back(w);
    // The pixmap set here takes the place of the plain background colour set above.
    if (plan.pattern != nullptr) {
        XSetWindowBackgroundPixmap(display_, w, Pixmap(*plan.pattern));
    }
    XSizeHints hints{};
    // User-specified position and size ask a window manager to keep the plan's placement.
    hints.flags = USPosition | USSize;
    hints.x = plan.x;
    hints.y = plan.y;
    hints.width = plan.width;
    hints.height = plan.height;
    XSetWMNormalHints(display_, w, &hints);
    // By default the title is set twice, as UTF-8 _NET_WM_NAME and as WM_NAME. With wm_name_only,
    // only WM_NAME is set, so a reader has to fall back to it.
    if (!plan.wm_name_only) {
        const Atom net_name = XInternAtom(display_, "_NET_WM_NAME", 0);
        const Atom utf8 = XInternAtom(display_, "UTF8_STRING", 0);
        XChangeProperty(display_, w, net_name, utf8, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(plan.title.data()),
                        static_cast<int>(plan.title.size()));
    }
    XChangeProperty(display_, w, XA_WM_NAME, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(plan.title.data()),
                    static_cast<int>(plan.title.size()));
    // XSetClassHint takes non-const strings, but it only reads them here; the plan's strings
    // outlive the call.
    XClassHint class_hint{const_cast<char*>(plan.instance.c_str()),
                          const_cast<char*>(plan.klass.c_str())};
    XSetClassHint(display_, w, &class_hint);
    if (!plan.type.empty()) {
        const Atom type = XInternAtom(display_, plan.type.c_str(), 0);
        XChangeProperty(display_, w, XInternAtom(display_, "_NET_WM_WINDOW_TYPE", 0), XA_ATOM, 32,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(&type), 1);
    }
    XMapWindow(display_, w);
    // The window is mapped once the server has handled this request, though a window manager may
    // still be framing it.
    XSync(display_, 0);
    return w;
}

unsigned long TestApp::CreateChild(unsigned long parent, int x, int y, int width, int height,
                                   const std::string& title) {
    const Window w = XCreateSimpleWindow(display_, parent, x, y, static_cast<unsigned int>(width),
                                         static_cast<unsigned int>(height), 0, 0, 0x3030C0);
    if (!title.empty()) {
        XStoreName(display_, w, title.c_str());
    }
    XMapWindow(display_, w);
    XSync(display_, 0);
    return w;
}

void TestApp::Destroy(unsigned long window) {
    XDestroyWindow(display_, window);
    // Drops the window from windows_ so the destructor does not destroy it again.
    std::erase(windows_, window);
    XSync(display_, 0);
}

TestApp::Geometry TestApp::OnScreen(unsigned long window) const {
    XWindowAttributes a{};
    XGetWindowAttributes(display_, window, &a);
    int x = 0;
    int y = 0;
    Window child = 0;
    // Window (0, 0) is the inside corner, inside the border, so x and y are the inside's screen
    // position.
    XTranslateCoordinates(display_, window, root(), 0, 0, &x, &y, &child);
    return {x, y, a.width, a.height};
}

unsigned long TestApp::RootChildOf(unsigned long window) const {
    Window w = window;
    while (true) {
        Window root_return = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        // Walks up the tree until the parent is the root. The window reached is the top-level
        // frame, or the window itself when nothing has reparented it. It returns 0 when a query
        // fails.
        if (XQueryTree(display_, w, &root_return, &parent, &children, &count) == 0) {
            return 0;
        }
        if (children != nullptr) {
            XFree(children);
        }
        if (parent == root_return) {
            return w;
        }
        w = parent;
    }
}

void TestApp::SetRootPicture(const PixelBuffer& picture) {
    XSetWindowBackgroundPixmap(display_, root(), Pixmap(picture));
    // The root window is repainted with its new background.
    XClearWindow(display_, root());
    XSync(display_, 0);
}

bool TestApp::NextEvent(unsigned long window, int type, XEvent& event,
                        std::chrono::milliseconds limit) {
    // XCheckTypedWindowEvent does not block, so it is tried every 10 ms until the limit passes.
    return WaitUntil([&] { return XCheckTypedWindowEvent(display_, window, type, &event) != 0; },
                     limit);
}

}  // namespace tresmic::testing
