// Synthesised input on X: normalised moves land on the pixel they name, clicks reach the window
// under the pointer (through a window manager's frame), buttons and keys as the user's.
#include <gtest/gtest.h>

#include <string>

#include "X11Fixture.h"
#include "input/MouseClicks.h"
#include "platform/RealTimeLoop.h"
#include "platform/SystemClock.h"
#include "platform/x11/X11Connection.h"
#include "platform/x11/X11Desktop.h"
#include "platform/x11/X11Input.h"

#include <X11/keysym.h>

namespace tresmic::testing {
namespace {

TEST(PixelOfNormalised, InvertsTheNormalisedCoordinateOnEveryPixel) {
    for (const int extent : {2, 3, 640, 1024, 1080, 1280, 1920, 4096, 7680}) {
        for (int pixel = 0; pixel < extent; ++pixel) {
            ASSERT_EQ(x11::PixelOfNormalised(NormalisedPointerCoordinate(pixel, extent), extent),
                      pixel)
                << "extent " << extent;
        }
    }
    EXPECT_EQ(x11::PixelOfNormalised(-5, 1280), 0);
    EXPECT_EQ(x11::PixelOfNormalised(70000, 1280), 1279);
    EXPECT_EQ(x11::PixelOfNormalised(1234, 1), 0);
}

class X11InputTest : public X11Fixture {
  protected:
    void SetUp() override { Connect(WindowManager::Openbox); }

    WindowHandle OpenInFront(WindowPlan plan) {
        const WindowHandle w = app->Create(plan);
        EXPECT_TRUE(WaitUntil([&] { return desktop->IsVisible(w); }));
        desktop->ActivateWindow(w);
        EXPECT_TRUE(WaitUntil([&] { return desktop->ForegroundWindow() == w; }));
        return w;
    }
};

TEST_F(X11InputTest, NormalisedMovesLandOnTheNamedPixel) {
    const ScreenSize screen = input->PrimaryScreenSize();
    EXPECT_EQ(screen, (ScreenSize{1280, 1024}));
    const Point points[] = {{0, 0}, {1279, 1023}, {639, 511}, {1, 1022}, {1000, 3}, {517, 733}};
    for (const Point p : points) {
        input->MovePointerNormalised(NormalisedPointerCoordinate(p.x, screen.width),
                                     NormalisedPointerCoordinate(p.y, screen.height));
        EXPECT_TRUE(PointerReaches(p));
    }
    input->SetPointerPosition({77, 88});
    EXPECT_TRUE(PointerReaches(Point{77, 88}));
}

TEST_F(X11InputTest, AClickReachesTheWindowUnderThePointerAndThePointerGoesBack) {
    WindowPlan s;
    s.title = "Clickable";
    s.x = 250;
    s.y = 180;
    s.width = 500;
    s.height = 420;
    s.event_mask = ButtonPressMask | ButtonReleaseMask;
    const WindowHandle w = OpenInFront(s);
    const Rect outer = *desktop->WindowRect(w);
    const TestApp::Geometry client = app->OnScreen(w);
    input->SetPointerPosition({20, 30});

    SystemClock clock;
    RealTimeLoop loop(clock);
    MouseClicks clicks(*input, clock, loop, *desktop);
    // A window point counts from the outer corner, title bar included.
    const Point target{(client.x - outer.left) + 123, (client.y - outer.top) + 45};
    ASSERT_TRUE(clicks.ClickPoint(w, target, MouseButton::Left, RestorePointer::Yes,
                                  ClickCount::Single, 0, 0));
    XEvent press{};
    ASSERT_TRUE(app->NextEvent(w, ButtonPress, press));
    EXPECT_EQ(press.xbutton.button, 1u);
    EXPECT_EQ(press.xbutton.x, 123);
    EXPECT_EQ(press.xbutton.y, 45);
    XEvent release{};
    EXPECT_TRUE(app->NextEvent(w, ButtonRelease, release));
    EXPECT_TRUE(PointerReaches(Point{20, 30}));
    EXPECT_FALSE(input->IsButtonHeld(MouseButton::Left));
}

TEST_F(X11InputTest, HeldButtonsFollowThePointerMapping) {
    input->SetPointerPosition({5, 5});
    input->ButtonDown(MouseButton::Left);
    EXPECT_TRUE(input->IsButtonHeld(MouseButton::Left));
    EXPECT_FALSE(input->IsButtonHeld(MouseButton::Right));
    EXPECT_TRUE(IsPrimaryButtonDown(*input));
    input->ButtonUp(MouseButton::Left);
    EXPECT_FALSE(input->IsButtonHeld(MouseButton::Left));
    EXPECT_FALSE(input->ButtonsSwapped());

    // A left-handed user: physical buttons 1 and 3 exchanged.
    unsigned char original[32] = {};
    const int count = XGetPointerMapping(app->display(), original, 32);
    ASSERT_GE(count, 3);
    unsigned char swapped[32];
    std::copy(original, original + count, swapped);
    std::swap(swapped[0], swapped[2]);
    ASSERT_EQ(XSetPointerMapping(app->display(), swapped, count), MappingSuccess);
    app->Flush();
    EXPECT_TRUE(WaitUntil([&] { return input->ButtonsSwapped(); }));
    input->ButtonDown(MouseButton::Right);
    EXPECT_TRUE(input->IsButtonHeld(MouseButton::Right));
    EXPECT_FALSE(input->IsButtonHeld(MouseButton::Left));
    EXPECT_TRUE(IsPrimaryButtonDown(*input));
    input->ButtonUp(MouseButton::Right);
    EXPECT_FALSE(IsPrimaryButtonDown(*input));
    XSetPointerMapping(app->display(), original, count);
    app->Flush();
    EXPECT_TRUE(WaitUntil([&] { return !input->ButtonsSwapped(); }));
}

TEST_F(X11InputTest, KeysReachTheFocusedWindowAsTheirKeysyms) {
    WindowPlan s;
    s.title = "Typing";
    s.event_mask = KeyPressMask | KeyReleaseMask;
    const WindowHandle w = OpenInFront(s);
    // The window manager names the active window a moment before the server moves the focus.
    ASSERT_TRUE(WaitUntil([&] {
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(app->display(), &focus, &revert);
        return focus == w;
    }));
    struct Case {
        int virtual_key;
        KeySym keysym;
    };
    const Case cases[] = {{0x11, XK_Control_L}, {0x30, XK_0}, {0x41, XK_a}, {0x0D, XK_Return}};
    for (const Case& c : cases) {
        input->KeyDown(c.virtual_key);
        input->KeyUp(c.virtual_key);
        XEvent press{};
        ASSERT_TRUE(app->NextEvent(w, KeyPress, press)) << c.virtual_key;
        EXPECT_EQ(XLookupKeysym(&press.xkey, 0), c.keysym) << c.virtual_key;
        XEvent release{};
        EXPECT_TRUE(app->NextEvent(w, KeyRelease, release));
    }
    EXPECT_EQ(x11::KeysymOfVirtualKey(0xFF), 0UL);
}

}  // namespace
}  // namespace tresmic::testing
