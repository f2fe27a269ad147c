#pragma once
// Window rectangles a test places by hand.
#include <map>

#include "input/WindowGeometry.h"

namespace tresmic {

class FakeWindowGeometry : public WindowGeometry {
  public:
    std::optional<Rect> WindowRect(WindowHandle window) const override {
        const auto it = rects_.find(window);
        if (it == rects_.end()) {
            return std::nullopt;
        }
        return it->second;
    }
    // Places the window; right and bottom are one past its last column and row.
    void Place(WindowHandle window, Rect outer) { rects_[window] = outer; }
    // The window closes.
    void Remove(WindowHandle window) { rects_.erase(window); }

  private:
    std::map<WindowHandle, Rect> rects_;
};

}  // namespace tresmic
