#include "platform/fake/FakeInput.h"

#include <algorithm>
#include <cmath>

namespace tresmic {

namespace {

// The pixel a normalised coordinate lands on: the nearest one, clamped to the screen as
// absolute moves are.
int PixelOf(int normalised, int extent) {
    if (extent <= 1) {
        return 0;
    }
    // Past 0 ... 65535 the move reaches another monitor of the virtual desktop, as on Windows;
    // far off every screen it stops at a bound.
    constexpr double kFarOff = 1 << 24;
    const double pixel =
        std::round(static_cast<double>(normalised) * (extent - 1) / kNormalisedPointerMax);
    return static_cast<int>(std::clamp(pixel, -kFarOff, kFarOff));
}

}  // namespace

FakeInput::FakeInput(ScreenSize screen, const Clock* clock) : screen_(screen), clock_(clock) {}

void FakeInput::Log(Event event) {
    event.tick = clock_ != nullptr ? clock_->TickCount() : 0;
    log_.push_back(event);
    if (listener_) {
        listener_(event);
    }
}

bool FakeInput::Refused() {
    if (refusing_) {
        refused_ = true;
        ++refused_events_;
    }
    return refusing_;
}

bool FakeInput::TakeInjectionRefusal() {
    const bool refused = refused_;
    refused_ = false;
    return refused;
}

void FakeInput::MovePointerNormalised(int x, int y) {
    if (Refused()) {
        return;
    }
    pointer_ = {PixelOf(x, screen_.width), PixelOf(y, screen_.height)};
    Log({EventKind::Move, pointer_, {x, y}});
}

void FakeInput::ButtonDown(MouseButton button) {
    if (Refused()) {
        return;
    }
    injected_held_[Index(button)] = true;
    Log({EventKind::ButtonDown, pointer_, {-1, -1}, button});
}

void FakeInput::ButtonUp(MouseButton button) {
    if (Refused()) {
        return;
    }
    injected_held_[Index(button)] = false;
    Log({EventKind::ButtonUp, pointer_, {-1, -1}, button});
}

void FakeInput::KeyDown(int virtual_key) {
    if (Refused()) {
        return;
    }
    Log({EventKind::KeyDown, pointer_, {-1, -1}, MouseButton::Left, virtual_key});
}

void FakeInput::KeyUp(int virtual_key) {
    if (Refused()) {
        return;
    }
    Log({EventKind::KeyUp, pointer_, {-1, -1}, MouseButton::Left, virtual_key});
}

void FakeInput::SetPointerPosition(Point screen_point) {
    pointer_ = screen_point;
    Log({EventKind::SetPointer, pointer_});
}

bool FakeInput::IsButtonHeld(MouseButton button) const {
    ++button_queries_;
    return user_held_[Index(button)] || injected_held_[Index(button)];
}

void FakeInput::UserHoldsButton(MouseButton button, bool held) {
    user_held_[Index(button)] = held;
}

std::vector<FakeInput::Event> FakeInput::EventsOf(EventKind kind) const {
    std::vector<Event> out;
    std::copy_if(log_.begin(), log_.end(), std::back_inserter(out),
                 [kind](const Event& e) { return e.kind == kind; });
    return out;
}

std::vector<Point> FakeInput::PressPoints(Point origin) const {
    std::vector<Point> out;
    for (const Event& e : log_) {
        if (e.kind == EventKind::ButtonDown) {
            out.push_back({e.screen.x - origin.x, e.screen.y - origin.y});
        }
    }
    return out;
}

}  // namespace tresmic
