#pragma once
// Records every synthesised event in screen pixels and keeps the pointer and button state a
// test sets for the user.
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Clock.h"
#include "platform/Input.h"

namespace tresmic {

class FakeInput : public Input {
  public:
    enum class EventKind { Move, ButtonDown, ButtonUp, KeyDown, KeyUp, SetPointer };
    struct Event {
        EventKind kind;
        Point screen;                            // the pointer after the event
        Point normalised{-1, -1};                // Move only: the coordinates as sent
        MouseButton button = MouseButton::Left;  // ButtonDown and ButtonUp only
        int key = 0;                             // KeyDown and KeyUp only
        std::uint32_t tick = 0;                  // the clock's tick, 0 without a clock
    };

    // clock, when given, stamps every event.
    explicit FakeInput(ScreenSize screen = {1920, 1080}, const Clock* clock = nullptr);

    void MovePointerNormalised(int x, int y) override;
    void ButtonDown(MouseButton button) override;
    void ButtonUp(MouseButton button) override;
    void KeyDown(int virtual_key) override;
    void KeyUp(int virtual_key) override;
    Point PointerPosition() const override { return pointer_; }
    void SetPointerPosition(Point screen_point) override;
    bool IsButtonHeld(MouseButton button) const override;
    bool ButtonsSwapped() const override { return swapped_; }
    ScreenSize PrimaryScreenSize() const override { return screen_; }
    bool TakeInjectionRefusal() override;

    // The user moves the pointer (not logged).
    void UserMovesPointer(Point screen_point) { pointer_ = screen_point; }
    // The user presses or releases a physical button (not logged).
    void UserHoldsButton(MouseButton button, bool held);
    void SetButtonsSwapped(bool swapped) { swapped_ = swapped; }
    // While set, the system refuses every injected event, as Windows does when an elevated
    // window has the input: nothing moves or presses, nothing is logged, the refusal is kept.
    void SetRefusingInjection(bool refusing) { refusing_ = refusing; }
    // How many injected events were refused in all.
    int refused_events() const { return refused_events_; }
    // How many times a button's state was asked.
    int button_queries() const { return button_queries_; }
    // Called with every logged event right after it is logged, as an application would see
    // the input arrive; empty for none.
    void SetListener(std::function<void(const Event&)> listener) {
        listener_ = std::move(listener);
    }

    const std::vector<Event>& log() const { return log_; }
    void ClearLog() { log_.clear(); }
    // The logged events of one kind.
    std::vector<Event> EventsOf(EventKind kind) const;
    // Where each synthesised press landed, in screen pixels less origin.
    std::vector<Point> PressPoints(Point origin = {0, 0}) const;

  private:
    static size_t Index(MouseButton button) { return static_cast<size_t>(button); }
    void Log(Event event);
    // True when the event is refused, which is then counted.
    bool Refused();

    ScreenSize screen_;
    const Clock* clock_;
    Point pointer_{0, 0};
    bool swapped_ = false;
    std::array<bool, 3> user_held_{};
    std::array<bool, 3> injected_held_{};
    std::vector<Event> log_;
    bool refusing_ = false;
    bool refused_ = false;
    int refused_events_ = 0;
    mutable int button_queries_ = 0;
    std::function<void(const Event&)> listener_;
};

}  // namespace tresmic
