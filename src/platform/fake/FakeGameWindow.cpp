#include "platform/fake/FakeGameWindow.h"

#include <algorithm>
#include <utility>

namespace tresmic {

FakeGameWindow::FakeGameWindow(FakeDesktop& desktop, FakeInput& input, int left, int top,
                               std::vector<Frame> frames, FakeWindowTraits traits, bool loop)
    : desktop_(desktop), input_(input), frames_(std::move(frames)), loop_(loop) {
    if (frames_.empty()) {
        frames_.push_back(Frame{PixelBuffer(1, 1), Rect{}, "empty"});
    }
    handle_ = desktop_.AddWindow(left, top, frames_[0].image, std::move(traits));
    input_.SetListener([this](const FakeInput::Event& e) { OnInput(e); });
}

FakeGameWindow::~FakeGameWindow() {
    input_.SetListener({});
}

int FakeGameWindow::stray_clicks() const {
    return static_cast<int>(std::count_if(clicks_.begin(), clicks_.end(),
                                          [](const Click& c) { return !c.inside_window; }));
}

void FakeGameWindow::Show(int frame) {
    frame_ = frame;
    desktop_.SetWindowImage(handle_, frames_[static_cast<size_t>(frame)].image);
}

void FakeGameWindow::ShowFrame(int frame) {
    if (frame >= 0 && frame < static_cast<int>(frames_.size())) {
        Show(frame);
    }
}

void FakeGameWindow::OnInput(const FakeInput::Event& event) {
    if (event.kind != FakeInput::EventKind::ButtonDown) {
        return;
    }
    const std::optional<Rect> rect = desktop_.WindowRect(handle_);
    WindowHandle hit = desktop_.WindowFromPoint(event.screen);
    while (desktop_.ParentWindow(hit) != kNoWindow) {
        hit = desktop_.ParentWindow(hit);
    }
    const bool inside = rect && hit == handle_;
    const Point p =
        rect ? Point{event.screen.x - rect->left, event.screen.y - rect->top} : event.screen;
    clicks_.push_back(Click{p, frame_, inside});
    const Rect& target = frames_[static_cast<size_t>(frame_)].target;
    if (!inside || p.x < target.left || p.x > target.right || p.y < target.top ||
        p.y > target.bottom) {
        return;
    }
    const int next = frame_ + 1;
    if (next < static_cast<int>(frames_.size())) {
        Show(next);
    } else if (loop_) {
        Show(0);
    }
}

}  // namespace tresmic
