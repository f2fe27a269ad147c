#pragma once
// One browser window on a fake desktop with room around it, in the foreground and installed as
// the platform for as long as this object lives: what a test of the reader sets up around a
// picture of a page.
#include <string>
#include <utility>

#include "platform/Platform.h"
#include "platform/fake/FakeClock.h"
#include "platform/fake/FakeDesktop.h"
#include "platform/fake/FakeInput.h"

namespace tresmic::testing {

class BrowserOnFakeDesktop {
  public:
    BrowserOnFakeDesktop(PixelBuffer page, const std::string& title, int margin)
        : width_(page.width()),
          height_(page.height()),
          desktop(width_ + margin, height_ + margin),
          input({width_ + margin, height_ + margin}) {
        window = desktop.AddWindow(0, 0, std::move(page),
                                   FakeWindowTraits{title, "Chrome_WidgetWin_1"});
        desktop.SetForeground(window);
        SetPlatform({&desktop, &desktop});
    }
    ~BrowserOnFakeDesktop() { SetPlatform({}); }
    BrowserOnFakeDesktop(const BrowserOnFakeDesktop&) = delete;
    BrowserOnFakeDesktop& operator=(const BrowserOnFakeDesktop&) = delete;

    // The page's own size, without the room around it.
    int width() const { return width_; }
    int height() const { return height_; }

  private:
    int width_;
    int height_;

  public:
    FakeDesktop desktop;
    FakeInput input;
    FakeClock clock;
    WindowHandle window{};
};

}  // namespace tresmic::testing
