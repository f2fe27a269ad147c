#pragma once
// A scripted game in a browser window of the fake desktop: it shows one frame after another,
// moving on when a click lands in the frame's target, as the game's screens do.
#include <string>
#include <vector>

#include "platform/fake/FakeDesktop.h"
#include "platform/fake/FakeInput.h"

namespace tresmic {

class FakeGameWindow {
  public:
    struct Frame {
        PixelBuffer image;
        // The window-coordinate area (inclusive) whose click shows the next frame; an empty
        // rectangle never advances.
        Rect target;
        std::string name;  // for messages
    };
    struct Click {
        Point window_point;  // where the press landed, in the window's coordinates
        int frame;           // the frame shown when it landed
        bool inside_window;  // the window was under the pointer
    };

    // Opens the window at (left, top) on the desktop, showing frames[0], and listens to the
    // presses of input. A click after the last frame's target wraps to the first frame when
    // loop is set.
    FakeGameWindow(FakeDesktop& desktop, FakeInput& input, int left, int top,
                   std::vector<Frame> frames, FakeWindowTraits traits, bool loop = false);
    ~FakeGameWindow();
    FakeGameWindow(const FakeGameWindow&) = delete;
    FakeGameWindow& operator=(const FakeGameWindow&) = delete;

    WindowHandle handle() const { return handle_; }
    int frame() const { return frame_; }
    const std::string& frame_name() const { return frames_[static_cast<size_t>(frame_)].name; }
    const std::vector<Click>& clicks() const { return clicks_; }
    // Shows a frame now, as a game does when it moves on by itself (a screen that lags behind
    // its click, then catches up).
    void ShowFrame(int frame);
    // Presses that landed outside the window (on another window or the desktop).
    int stray_clicks() const;

  private:
    void OnInput(const FakeInput::Event& event);
    void Show(int frame);

    FakeDesktop& desktop_;
    FakeInput& input_;
    std::vector<Frame> frames_;
    bool loop_;
    WindowHandle handle_;
    int frame_ = 0;
    std::vector<Click> clicks_;
};

}  // namespace tresmic
