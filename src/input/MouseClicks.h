#pragma once
// Clicks the way a user would: move the real pointer onto a window point, press and release a
// button, and put the pointer back.
#include <cstdint>
#include <functional>

#include "platform/Clock.h"
#include "platform/Desktop.h"
#include "platform/Input.h"
#include "platform/MessagePump.h"
#include "base/WindowHandle.h"
#include "base/PixelBuffer.h"

namespace tresmic {

enum class RestorePointer : bool { No = false, Yes = true };
enum class ClickCount : int { Single = 1, Double = 2 };

// The normalised absolute-move coordinate of screen pixel `pixel` on a screen `extent` pixels
// across: truncate(65535 / (extent - 1) * pixel); 0 on a screen one pixel or less across.
int NormalisedPointerCoordinate(int pixel, int extent);

class MouseClicks {
  public:
    // Gives a fresh non-negative pseudo-random number on each call.
    using RandomSource = std::function<int()>;

    // random defaults to the standard library's rand().
    MouseClicks(Input& input, Clock& clock, MessagePump& pump, const Desktop& desktop,
                RandomSource random = {});

    // Clicks the window point; false (and nothing sent) when the window no longer exists or the
    // point lies outside the screen.
    bool ClickPoint(WindowHandle window, Point window_point, MouseButton button,
                    RestorePointer restore, ClickCount count, std::uint32_t restore_delay_ms,
                    std::uint32_t settle_delay_ms);
    // Clicks a pseudo-random point of the inclusive rectangle, right column and bottom row
    // excluded; as ClickPoint otherwise.
    bool ClickInRect(WindowHandle window, Rect window_rect, MouseButton button,
                     RestorePointer restore, ClickCount count, std::uint32_t restore_delay_ms,
                     std::uint32_t settle_delay_ms);
    // Sends one absolute pointer move to the screen pixel.
    void MoveMouseAbsolute(Point screen_point);
    // The window point in screen coordinates: the window's outer top-left corner added.
    Point WindowPointToScreen(WindowHandle window, Point window_point) const;
    // Whether the point lies in the window's snapshot, last column and row included.
    bool IsPointInWindow(WindowHandle window, Point window_point) const;
    // Waits duration_ms while handling the thread's messages every millisecond.
    void WaitPumping(std::uint32_t duration_ms);
    // Handles every waiting message.
    void PumpMessages();
    // Whether the user holds the primary mouse button now.
    bool PrimaryButtonDown() const { return IsPrimaryButtonDown(input_); }

  private:
    bool Click(WindowHandle window, Point window_point, MouseButton button, RestorePointer restore,
               ClickCount count, std::uint32_t restore_delay_ms, std::uint32_t settle_delay_ms);
    void PressAndRelease(MouseButton physical);
    // Waits up to kPointerArrivalMs for the pointer to stand on target (within a pixel),
    // sending the move again now and then; false when it never does.
    bool PointerArrived(Point target);
    // Whether the window, once it has handled what was sent to it, still has the size of
    // `decided` and puts window_point on target; nothing is pressed otherwise.
    bool LayoutKept(WindowHandle window, Point window_point, const Rect& decided,
                    Point target) const;

    Input& input_;
    Clock& clock_;
    MessagePump& pump_;
    const Desktop& desktop_;
    RandomSource random_;
};

}  // namespace tresmic
