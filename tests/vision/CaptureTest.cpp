/*
 * Tests window snapshots and area captures against FakeDesktop, a simulated screen whose windows
 * are stacked in z-order. The fixture passes the fake in both slots of SetPlatform and clears the
 * platform in TearDown. TakeSnapshot reads the screen once, which screen_reads counts, and
 * CaptureArea then cuts regions from that frozen frame in window coordinates. Wherever the frame
 * has no pixels, a capture comes back as 0.
 */
#include "vision/Capture.h"

#include <gtest/gtest.h>

#include "platform/Platform.h"
#include "platform/fake/FakeDesktop.h"

namespace tresmic {
namespace {

// Three distinct colours, so every checked pixel shows which source it came from.
constexpr Colour kBackground = 0x00FF00;
constexpr Colour kGame = 0x0000FF;
constexpr Colour kCover = 0xFF0000;

PixelBuffer Filled(int width, int height, Colour c) {
    PixelBuffer image(width, height);
    image.fill(c);
    return image;
}

class CaptureOnFakeDesktop : public ::testing::Test {
  protected:
    void SetUp() override { SetPlatform({&desktop_, &desktop_}); }
    void TearDown() override { SetPlatform({}); }

    // A 200 x 100 screen filled with kBackground.
    FakeDesktop desktop_{200, 100, kBackground};
};

TEST_F(CaptureOnFakeDesktop, SnapshotHasOneColumnAndOneRowMoreThanTheWindow) {
    // A 30 x 15 window at screen (20, 10). The snapshot's origin stays (0, 0) because it is in
    // window coordinates, not screen coordinates.
    const WindowHandle game = desktop_.AddWindow(20, 10, Filled(30, 15, kGame));
    const std::optional<WindowSnapshot> shot = TakeSnapshot(game);
    ASSERT_TRUE(shot.has_value());
    EXPECT_EQ(shot->width(), 31);
    EXPECT_EQ(shot->height(), 16);
    EXPECT_EQ(shot->origin, (Point{0, 0}));
    EXPECT_EQ(shot->Lines(), nullptr);
    EXPECT_EQ(shot->pixels.pixel(0, 0), kGame);
    EXPECT_EQ(shot->pixels.pixel(29, 14), kGame);
    // The extra column and row show what lies right of and below the window.
    EXPECT_EQ(shot->pixels.pixel(30, 0), kBackground);
    EXPECT_EQ(shot->pixels.pixel(0, 15), kBackground);
    EXPECT_EQ(desktop_.screen_reads(), 1);
}

TEST_F(CaptureOnFakeDesktop, SnapshotShowsWhatCoversTheWindowAndBlackOffScreen) {
    // The window starts 5 rows above the screen and runs 10 columns past its right edge. Window
    // row 5 is therefore screen row 0, and window column 19 is screen column 199. The cover at
    // screen (185, 0) lands on window (5, 5).
    const WindowHandle game = desktop_.AddWindow(180, -5, Filled(30, 15, kGame));
    desktop_.AddWindow(185, 0, Filled(5, 5, kCover));
    std::optional<WindowSnapshot> shot = TakeSnapshot(game);
    ASSERT_TRUE(shot.has_value());
    const PixelBuffer& p = shot->pixels;
    ASSERT_EQ(p.width(), 31);
    EXPECT_EQ(p.pixel(0, 0), 0u);      // above the screen
    EXPECT_EQ(p.pixel(0, 5), kGame);   // screen row 0
    EXPECT_EQ(p.pixel(5, 5), kCover);  // the covering window on top
    EXPECT_EQ(p.pixel(19, 9), kGame);  // screen column 199
    EXPECT_EQ(p.pixel(20, 9), 0u);     // right of the screen
    desktop_.RaiseWindow(game);
    const std::optional<WindowSnapshot> again = TakeSnapshot(game);
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->pixels.pixel(5, 5), kGame);
    // p still refers to the first snapshot, which keeps the pixels captured while the cover was on
    // top.
    EXPECT_EQ(p.pixel(5, 5), kCover);  // the first frame is a value of its own
}

TEST_F(CaptureOnFakeDesktop, UnknownWindowGivesNoSnapshotAndAnEmptyFrameCapturesBlack) {
    const WindowHandle game = desktop_.AddWindow(0, 0, Filled(4, 4, kGame));
    ASSERT_TRUE(TakeSnapshot(game).has_value());
    ASSERT_TRUE(desktop_.CloseWindow(game));
    EXPECT_FALSE(TakeSnapshot(game).has_value());
    // Area captures of an empty frame come back black, of the asked size.
    const PixelBuffer area = CaptureArea(WindowSnapshot{}, 0, 0, 2, 1);
    EXPECT_EQ(area.width(), 3);
    EXPECT_EQ(area.height(), 2);
    EXPECT_EQ(area.pixel(2, 1), 0u);
}

TEST_F(CaptureOnFakeDesktop, AreasOfAWindowAreCutFromTheFrozenSnapshot) {
    PixelBuffer image = Filled(100, 50, kGame);
    image.setPixel(10, 10, 0x123456);
    const WindowHandle game = desktop_.AddWindow(50, 20, std::move(image));
    const std::optional<WindowSnapshot> shot = TakeSnapshot(game);
    ASSERT_TRUE(shot.has_value());
    desktop_.SetWindowImage(game, Filled(100, 50, kCover));  // the game animates meanwhile

    // A rectangle from (10, 10) to (10, 10) is one pixel. It must come from the snapshot, not from
    // the red image set afterwards.
    const PixelBuffer pixel = CaptureArea(*shot, 10, 10, 10, 10);
    ASSERT_EQ(pixel.width(), 1);
    ASSERT_EQ(pixel.height(), 1);
    EXPECT_EQ(pixel.pixel(0, 0), 0x123456u);
    const PixelBuffer whole = CaptureArea(*shot, 0, 0, 99, 49);
    EXPECT_EQ(whole.width(), 100);
    EXPECT_EQ(whole.height(), 50);
    EXPECT_EQ(whole.pixel(99, 49), kGame);
    EXPECT_EQ(desktop_.screen_reads(), 1);  // only the snapshot read the screen
}

TEST_F(CaptureOnFakeDesktop, AFrameOfPartOfTheWindowIsAddressedInWindowCoordinates) {
    PixelBuffer image = Filled(100, 50, kGame);
    image.setPixel(40, 30, 0x123456);
    WindowSnapshot part;
    // The part covers window (30, 20) to (59, 39). With origin (30, 20), window point (40, 30)
    // maps to part pixel (10, 10).
    part.pixels = CutArea(image, 30, 20, 59, 39);
    part.origin = {30, 20};
    EXPECT_EQ(part.Bounds(), (Rect{30, 20, 59, 39}));
    EXPECT_EQ(CaptureArea(part, 40, 30, 40, 30).pixel(0, 0), 0x123456u);
    // Outside the part is black, as outside a whole window.
    EXPECT_EQ(CaptureArea(part, 29, 20, 29, 20).pixel(0, 0), 0u);
    EXPECT_EQ(CaptureArea(part, 60, 39, 60, 39).pixel(0, 0), 0u);
}

TEST_F(CaptureOnFakeDesktop, ScreenAreasAreReadLiveAndClippedToTheScreen) {
    const WindowHandle game = desktop_.AddWindow(50, 20, Filled(10, 10, kGame));
    ASSERT_TRUE(TakeSnapshot(game).has_value());
    desktop_.MoveWindow(game, 0, 0);
    // The rectangle from (-2, -1) to (11, 3) gives 14 x 5, and area pixel (2, 1) is screen (0, 0).
    // This read plus the earlier snapshot make two screen reads.
    const WindowSnapshot live = CaptureScreenArea({-2, -1, 11, 3});
    const PixelBuffer area = CaptureArea(live, -2, -1, 11, 3);
    ASSERT_EQ(area.width(), 14);
    ASSERT_EQ(area.height(), 5);
    EXPECT_EQ(area.pixel(0, 0), 0u);            // off the screen
    EXPECT_EQ(area.pixel(2, 1), kGame);         // screen (0, 0)
    EXPECT_EQ(area.pixel(12, 1), kBackground);  // screen (10, 0)
    EXPECT_EQ(desktop_.screen_reads(), 2);
    const std::optional<Rect> screen = desktop_.WindowRect(desktop_.DesktopWindow());
    ASSERT_TRUE(screen.has_value());
    // WindowRect's right and bottom lie one past the last pixel (0 + 200), while capture
    // rectangles include both ends.
    EXPECT_EQ(*screen, (Rect{0, 0, 200, 100}));
}

TEST(FakeDesktop, KeepsWindowsInZOrderTopmostFirst) {
    FakeDesktop desktop(50, 50);
    // Each new window goes on top, so c is topmost. Screen point (9, 9) lies inside all three
    // windows and shows whichever is highest.
    const WindowHandle a = desktop.AddWindow(0, 0, Filled(10, 10, 1));
    const WindowHandle b = desktop.AddWindow(5, 5, Filled(10, 10, 2));
    const WindowHandle c = desktop.AddWindow(8, 8, Filled(10, 10, 3));
    EXPECT_EQ(desktop.WindowsInZOrder(), (std::vector<WindowHandle>{c, b, a}));
    EXPECT_EQ(desktop.CaptureScreen({9, 9, 9, 9}).pixel(0, 0), 3u);
    EXPECT_TRUE(desktop.RaiseWindow(a));
    EXPECT_EQ(desktop.WindowsInZOrder(), (std::vector<WindowHandle>{a, c, b}));
    EXPECT_EQ(desktop.CaptureScreen({9, 9, 9, 9}).pixel(0, 0), 1u);
    // Closing c a second time, and any other call on its handle, fails. Screen (16, 16) was
    // covered only by c and now reads 0.
    EXPECT_TRUE(desktop.CloseWindow(c));
    EXPECT_FALSE(desktop.CloseWindow(c));
    EXPECT_FALSE(desktop.RaiseWindow(c));
    EXPECT_FALSE(desktop.MoveWindow(c, 1, 1));
    EXPECT_FALSE(desktop.WindowRect(c).has_value());
    EXPECT_EQ(desktop.WindowsInZOrder(), (std::vector<WindowHandle>{a, b}));
    EXPECT_EQ(desktop.CaptureScreen({16, 16, 16, 16}).pixel(0, 0), 0u);
    // b spans 5 to 14 in both directions, so its right and bottom edges are stored as 15.
    EXPECT_EQ(desktop.WindowRect(b), (Rect{5, 5, 15, 15}));
}

TEST(Platform, WithoutABackendThereAreNoWindowsAndCapturesAreBlack) {
    SetPlatform({});
    EXPECT_FALSE(CurrentDesktop().WindowRect(0x100).has_value());
    EXPECT_FALSE(TakeSnapshot(0x100).has_value());
    // With no backend, captures still come back at the requested size, 4 x 3 for (0, 0) to (3, 2).
    // A width of 1 << 20 instead gives an empty buffer.
    const PixelBuffer area = CurrentCapture().CaptureScreen({0, 0, 3, 2});
    EXPECT_EQ(area.width(), 4);
    EXPECT_EQ(area.height(), 3);
    EXPECT_TRUE(CurrentCapture().CaptureScreen({0, 0, 1 << 20, 2}).empty());
}

}  // namespace
}  // namespace tresmic
