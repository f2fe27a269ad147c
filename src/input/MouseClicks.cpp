#include "input/MouseClicks.h"

#include <cstdlib>
#include <limits>
#include <optional>

#include "platform/ScreenMonitors.h"

namespace tresmic {

namespace {

// How many times a click follows a window that moved under the settling pointer.
constexpr int kFollowAttempts = 3;
// How long a press waits for the pointer to stand on its target, and how often the move is
// sent again meanwhile.
constexpr std::uint32_t kPointerArrivalMs = 200;
constexpr std::uint32_t kPointerResendMs = 20;
// How long a press waits for the game's window to handle what was sent to it; a game busier
// than that is pressed on a later step.
constexpr std::uint32_t kCatchUpMs = 50;

MouseButton PhysicalButton(const Input& input, MouseButton logical) {
    if (!input.ButtonsSwapped()) {
        return logical;
    }
    switch (logical) {
        case MouseButton::Left:
            return MouseButton::Right;
        case MouseButton::Right:
            return MouseButton::Left;
        case MouseButton::Middle:
            break;
    }
    return logical;
}

// Offset of a pseudo-random column or row in [0, span - 1]; a rectangle without width or
// height (span 0 or less) is hit on its first edge instead of dividing by zero.
int RandomOffset(int random, int span) {
    return span > 0 ? random % span : 0;
}

}  // namespace

int NormalisedPointerCoordinate(int pixel, int extent) {
    if (extent <= 1) {
        return 0;
    }
    const double scaled = static_cast<double>(kNormalisedPointerMax) / (extent - 1) * pixel;
    // Far-off points (a window beyond every screen) must not overflow the conversion.
    constexpr double kMax = std::numeric_limits<int>::max();
    constexpr double kMin = std::numeric_limits<int>::min();
    if (scaled >= kMax) {
        return std::numeric_limits<int>::max();
    }
    if (scaled <= kMin) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(scaled);
}

MouseClicks::MouseClicks(Input& input, Clock& clock, MessagePump& pump, const Desktop& desktop,
                         RandomSource random)
    : input_(input), clock_(clock), pump_(pump), desktop_(desktop), random_(std::move(random)) {
    if (!random_) {
        random_ = [] { return std::rand(); };
    }
}

bool MouseClicks::ClickPoint(WindowHandle window, Point window_point, MouseButton button,
                             RestorePointer restore, ClickCount count,
                             std::uint32_t restore_delay_ms, std::uint32_t settle_delay_ms) {
    return Click(window, window_point, button, restore, count, restore_delay_ms, settle_delay_ms);
}

bool MouseClicks::ClickInRect(WindowHandle window, Rect window_rect, MouseButton button,
                              RestorePointer restore, ClickCount count,
                              std::uint32_t restore_delay_ms, std::uint32_t settle_delay_ms) {
    const int r1 = random_();
    const int r2 = random_();
    const Point point{window_rect.left + RandomOffset(r1, window_rect.right - window_rect.left),
                      window_rect.top + RandomOffset(r2, window_rect.bottom - window_rect.top)};
    return Click(window, point, button, restore, count, restore_delay_ms, settle_delay_ms);
}

bool MouseClicks::Click(WindowHandle window, Point window_point, MouseButton button,
                        RestorePointer restore, ClickCount count, std::uint32_t restore_delay_ms,
                        std::uint32_t settle_delay_ms) {
    const MouseButton physical = PhysicalButton(input_, button);
    // The point belongs to the layout of a window of this size: a game lays itself out anew
    // when resized, often without its corner moving.
    const std::optional<Rect> decided = desktop_.WindowRect(window);
    if (!decided) {
        return false;
    }
    // The absolute move reaches only the monitors: a point past their edges (or in a gap
    // between two of different sizes) would be pressed at an edge, on whatever lies there.
    Point target = WindowPointToScreen(window, window_point);
    const MonitorList monitors = ScreenMonitors(desktop_, input_);
    const auto on_screen = [&monitors](Point p) { return PointOnMonitors(monitors, p); };
    if (!on_screen(target)) {
        return false;
    }
    Point remembered;
    if (restore == RestorePointer::Yes) {
        remembered = input_.PointerPosition();
    }
    MoveMouseAbsolute(target);
    clock_.Sleep(settle_delay_ms);
    // The user may move the window while the pointer settles: a press on the old spot would
    // land on whatever is there now. Follow the window a few times, then give up unpressed.
    bool on_target = false;
    for (int attempt = 0; attempt < kFollowAttempts; ++attempt) {
        if (!desktop_.WindowRect(window)) {
            break;
        }
        const Point now = WindowPointToScreen(window, window_point);
        if (now == target) {
            on_target = true;
            break;
        }
        if (!on_screen(now)) {
            break;
        }
        target = now;
        MoveMouseAbsolute(target);
        clock_.Sleep(settle_delay_ms);
    }
    if (!on_target || !PointerArrived(target) || !LayoutKept(window, window_point, *decided, target)) {
        if (restore == RestorePointer::Yes) {
            MoveMouseAbsolute(remembered);
        }
        return false;
    }
    PressAndRelease(physical);
    if (count == ClickCount::Double) {
        clock_.Sleep(10);
        PressAndRelease(physical);
    }
    if (restore == RestorePointer::Yes) {
        clock_.Sleep(restore_delay_ms);
        MoveMouseAbsolute(remembered);
    }
    return true;
}

// Checked as late as possible, just before the press: a resize another program asked for
// before now is carried out first (the game handles it before queued input, so a press sent
// now would be hit-tested in the new layout), and the window must still have the size the
// point was worked out for and stand where the pointer is.
bool MouseClicks::LayoutKept(WindowHandle window, Point window_point, const Rect& decided,
                             Point target) const {
    if (!desktop_.WindowCaughtUp(window, kCatchUpMs)) {
        return false;
    }
    const std::optional<Rect> now = desktop_.WindowRect(window);
    return now && now->right - now->left == decided.right - decided.left &&
           now->bottom - now->top == decided.bottom - decided.top &&
           WindowPointToScreen(window, window_point) == target;
}

// The button events carry no position: they press wherever the pointer stands when the system
// takes them. Under load the move may not have reached the pointer yet, or a late report of an
// earlier position (the last click's restore) may have put it back there; a press then lands
// beside the game's button. The absolute move may round by a pixel.
bool MouseClicks::PointerArrived(Point target) {
    const std::uint32_t start = clock_.TickCount();
    std::uint32_t last_move = start;
    for (;;) {
        const Point now = input_.PointerPosition();
        if (std::abs(now.x - target.x) <= 1 && std::abs(now.y - target.y) <= 1) {
            return true;
        }
        const std::uint32_t tick = clock_.TickCount();
        if (tick - start >= kPointerArrivalMs) {
            return false;
        }
        if (tick - last_move >= kPointerResendMs) {
            MoveMouseAbsolute(target);
            last_move = tick;
        }
        clock_.Sleep(1);
    }
}

void MouseClicks::PressAndRelease(MouseButton physical) {
    input_.ButtonDown(physical);
    // 8 to 15 ms: a press held for the same time on every click would look machine-made.
    clock_.Sleep(8 + static_cast<std::uint32_t>(random_() % 8));
    input_.ButtonUp(physical);
}

void MouseClicks::MoveMouseAbsolute(Point screen_point) {
    const ScreenSize screen = input_.PrimaryScreenSize();
    input_.MovePointerNormalised(NormalisedPointerCoordinate(screen_point.x, screen.width),
                                 NormalisedPointerCoordinate(screen_point.y, screen.height));
}

Point MouseClicks::WindowPointToScreen(WindowHandle window, Point window_point) const {
    const std::optional<Rect> rect = desktop_.WindowRect(window);
    if (!rect) {
        return window_point;
    }
    return {rect->left + window_point.x, rect->top + window_point.y};
}

bool MouseClicks::IsPointInWindow(WindowHandle window, Point window_point) const {
    const std::optional<Rect> rect = desktop_.WindowRect(window);
    if (!rect) {
        return false;
    }
    const long long width = static_cast<long long>(rect->right) - rect->left;
    const long long height = static_cast<long long>(rect->bottom) - rect->top;
    return window_point.x >= 0 && window_point.x <= width && window_point.y >= 0 &&
           window_point.y <= height;
}

void MouseClicks::WaitPumping(std::uint32_t duration_ms) {
    const std::uint32_t start = clock_.TickCount();
    while (clock_.TickCount() - start < duration_ms) {
        PumpMessages();
        clock_.Sleep(1);
    }
}

void MouseClicks::PumpMessages() {
    pump_.PumpMessages();
}

}  // namespace tresmic
