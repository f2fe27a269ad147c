// The X11 desktop with no window manager: the root's own stacking order, plain raise and
// focus, and screen captures pixel for pixel against the pictures the windows show.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "X11Fixture.h"
#include "platform/x11/X11Capture.h"
#include "platform/x11/X11Connection.h"
#include "platform/x11/X11Desktop.h"
#include "vision/Capture.h"

namespace tresmic::testing {
namespace {

using x11::CaptureMethod;
using x11::X11Capture;

class X11BareServerTest : public X11Fixture {
  protected:
    void SetUp() override { Connect(WindowManager::Bare); }

    std::vector<WindowHandle> OrderOf(const std::vector<WindowHandle>& ours) const {
        std::vector<WindowHandle> order;
        for (const WindowRecord& r : desktop->TopLevelWindows()) {
            if (std::find(ours.begin(), ours.end(), r.handle) != ours.end()) {
                order.push_back(r.handle);
            }
        }
        return order;
    }
};

TEST_F(X11BareServerTest, StackingComesFromTheRootsChildren) {
    ASSERT_EQ(connection->WindowManagerCheck(), 0UL);
    WindowPlan s;
    s.title = "one";
    const WindowHandle one = app->Create(s);
    s.title = "two";
    const WindowHandle two = app->Create(s);
    s.title = "three";
    const WindowHandle three = app->Create(s);
    s.title = "popup";
    s.override_redirect = true;
    const WindowHandle popup = app->Create(s);

    EXPECT_EQ(OrderOf({one, two, three, popup}), (std::vector<WindowHandle>{three, two, one}))
        << "newest on top; a window that bypasses the window manager is left out";
    XRaiseWindow(app->display(), one);
    app->Flush();
    EXPECT_EQ(OrderOf({one, two, three}), (std::vector<WindowHandle>{one, three, two}));
    for (const WindowRecord& r : desktop->TopLevelWindows()) {
        if (r.handle == two) {
            EXPECT_EQ(r.title, "two");
            EXPECT_TRUE(r.visible);
            EXPECT_FALSE(r.minimised);
        }
    }
    // Unmapped without a window manager: hidden, not minimised.
    XUnmapWindow(app->display(), two);
    app->Flush();
    EXPECT_FALSE(desktop->IsVisible(two));
    EXPECT_FALSE(desktop->IsMinimised(two));
}

TEST_F(X11BareServerTest, ActivationRaisesAndFocusesTheWindowItself) {
    WindowPlan s;
    s.title = "left";
    const WindowHandle left = app->Create(s);
    s.title = "right";
    s.x = 200;
    const WindowHandle right = app->Create(s);
    EXPECT_TRUE(desktop->ActivateWindow(left));
    EXPECT_EQ(desktop->ForegroundWindow(), left);
    EXPECT_EQ(OrderOf({left, right}), (std::vector<WindowHandle>{left, right}));
    // Focus on a child window still names the top-level window.
    const unsigned long child = app->CreateChild(right, 1, 1, 10, 10);
    XSetInputFocus(app->display(), child, RevertToParent, CurrentTime);
    app->Flush();
    EXPECT_EQ(desktop->ForegroundWindow(), right);
}

TEST_F(X11BareServerTest, OuterRectangleIncludesTheBorder) {
    WindowPlan s;
    s.title = "bordered";
    s.x = 40;
    s.y = 50;
    s.width = 460;
    s.height = 410;
    s.border = 3;
    const WindowHandle w = app->Create(s);
    EXPECT_EQ(desktop->WindowRect(w), (Rect{40, 50, 40 + 460 + 6, 50 + 410 + 6}));
    const unsigned long child = app->CreateChild(w, 10, 10, 30, 30);
    EXPECT_TRUE(desktop->ActivateWindow(w));
    EXPECT_EQ(desktop->WindowFromPoint({40 + 3 + 15, 50 + 3 + 15}), child);
    EXPECT_EQ(desktop->ParentWindow(child), w);
    EXPECT_EQ(desktop->ParentWindow(w), kNoWindow);
}

class X11CaptureTest : public X11BareServerTest,
                       public ::testing::WithParamInterface<CaptureMethod> {};

TEST_P(X11CaptureTest, CapturesWhatTheScreenShowsPixelForPixel) {
    const PixelBuffer backdrop = PatternPicture(1280, 1024, 1);
    app->SetRootPicture(backdrop);
    const PixelBuffer picture = PatternPicture(320, 240, 7);
    WindowPlan s;
    s.title = "picture";
    s.x = 333;
    s.y = 211;
    s.width = 320;
    s.height = 240;
    s.pattern = &picture;
    const WindowHandle w = app->Create(s);
    ASSERT_TRUE(desktop->ActivateWindow(w));
    app->Flush();

    X11Capture reader(*connection, GetParam());
    const PixelBuffer shot = reader.CaptureScreen({333, 211, 333 + 319, 211 + 239});
    EXPECT_EQ(reader.last_used_shm(), GetParam() == CaptureMethod::Auto && connection->has_shm());
    ASSERT_EQ(shot.width(), 320);
    ASSERT_EQ(shot.height(), 240);
    EXPECT_TRUE(shot == picture);

    // One pixel, and a rectangle that straddles the window's edge onto the backdrop.
    EXPECT_EQ(reader.CaptureScreen({340, 220, 340, 220}).pixel(0, 0), picture.pixel(7, 9));
    const PixelBuffer edge = reader.CaptureScreen({323, 201, 342, 220});
    EXPECT_EQ(edge.pixel(0, 0), backdrop.pixel(323, 201));
    EXPECT_EQ(edge.pixel(19, 19), picture.pixel(9, 9));
    // Widths that are not a multiple of the four pixels converted at a time.
    for (const int width : {3, 5, 7, 318}) {
        SCOPED_TRACE(width);
        EXPECT_TRUE(reader.CaptureScreen({334, 212, 334 + width - 1, 214}) ==
                    CutArea(picture, 1, 1, width, 3));
    }
}

TEST_P(X11CaptureTest, APartBeyondTheScreenComesBackBlack) {
    const PixelBuffer backdrop = PatternPicture(1280, 1024, 2);
    app->SetRootPicture(backdrop);
    X11Capture reader(*connection, GetParam());
    struct Case {
        Rect rect;
    };
    const Case cases[] = {
        {{1270, 1000, 1289, 1033}},  // past the right and bottom edges
        {{-5, -3, 4, 6}},            // before the left and top edges
        {{-10, 500, 1290, 500}},     // wider than the screen
    };
    for (const Case& c : cases) {
        const PixelBuffer shot = reader.CaptureScreen(c.rect);
        ASSERT_EQ(shot.width(), c.rect.right - c.rect.left + 1);
        ASSERT_EQ(shot.height(), c.rect.bottom - c.rect.top + 1);
        for (int y = 0; y < shot.height(); ++y) {
            for (int x = 0; x < shot.width(); ++x) {
                const int sx = c.rect.left + x;
                const int sy = c.rect.top + y;
                const bool on_screen = sx >= 0 && sy >= 0 && sx < 1280 && sy < 1024;
                ASSERT_EQ(shot.pixel(x, y), on_screen ? backdrop.pixel(sx, sy) : 0u)
                    << "at " << sx << "," << sy;
            }
        }
    }
    EXPECT_TRUE(reader.CaptureScreen({2000, 2000, 2009, 2009}) == PixelBuffer(10, 10));
    EXPECT_TRUE(reader.CaptureScreen({10, 10, 9, 10}).empty());
}

std::string MethodName(const ::testing::TestParamInfo<CaptureMethod>& method) {
    return method.param == CaptureMethod::Auto ? "SharedMemory" : "GetImage";
}

INSTANTIATE_TEST_SUITE_P(Methods, X11CaptureTest,
                         ::testing::Values(CaptureMethod::Auto, CaptureMethod::PlainGetImage),
                         MethodName);

}  // namespace
}  // namespace tresmic::testing
