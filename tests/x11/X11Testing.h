#pragma once
// What the X11 tests share: the two private servers (one with openbox, one bare), a test
// application that opens windows on them with Xlib, and waiting for the server to catch up.
#include <X11/Xlib.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "XServer.h"
#include "platform/x11/X11Connection.h"
#include "base/PixelBuffer.h"

namespace tresmic::testing {

// The server of the whole test run for a window manager choice; null with problem() when it
// could not start.
XServer* SharedServer(WindowManager wm);
const std::string& SharedServerProblem(WindowManager wm);

struct WindowPlan {
    int x = 100;
    int y = 100;
    int width = 300;
    int height = 200;
    std::string title;          // set as _NET_WM_NAME (UTF-8) and WM_NAME
    bool wm_name_only = false;  // title as Latin-1 WM_NAME only
    std::string instance = "tresmic-test";
    std::string klass = "TresmicTest";
    Colour colour = 0x808080;              // background, 0x00BBGGRR
    const PixelBuffer* pattern = nullptr;  // background picture instead of the colour
    std::string type;                      // _NET_WM_WINDOW_TYPE_... atom name, or empty
    unsigned int border = 0;
    bool override_redirect = false;
    long event_mask = 0;
};

// One X client, as another program would be.
class TestApp {
  public:
    explicit TestApp(const std::string& display);
    ~TestApp();
    TestApp(const TestApp&) = delete;
    TestApp& operator=(const TestApp&) = delete;

    Display* display() const { return display_; }
    unsigned long root() const;
    // Creates and maps a top-level window.
    unsigned long Create(const WindowPlan& plan);
    // A mapped child window of parent at (x, y) in it.
    unsigned long CreateChild(unsigned long parent, int x, int y, int width, int height,
                              const std::string& title = {});
    void Destroy(unsigned long window);
    // The window's inside (border excluded) on the screen.
    struct Geometry {
        int x, y, width, height;
    };
    Geometry OnScreen(unsigned long window) const;
    // The child of the root that holds the window (its frame under a window manager).
    unsigned long RootChildOf(unsigned long window) const;
    // Sets the root window's background to the picture, tiled from the top-left corner.
    void SetRootPicture(const PixelBuffer& picture);
    // The next event of a type for the window within the limit; false when none came.
    bool NextEvent(unsigned long window, int type, XEvent& event,
                   std::chrono::milliseconds limit = std::chrono::seconds(3));
    void Flush();
    // The top-level windows this client has open.
    const std::vector<unsigned long>& windows() const { return windows_; }

  private:
    unsigned long Pixmap(const PixelBuffer& picture);

    Display* display_;
    std::vector<unsigned long> windows_;
    std::vector<unsigned long> pixmaps_;
};

// A picture in which every pixel differs from its neighbours, so that an offset by one pixel
// shows.
PixelBuffer PatternPicture(int width, int height, int seed);

}  // namespace tresmic::testing
