#include "platform/Platform.h"

#include "base/ScreenSource.h"

namespace tresmic {

namespace {

// Without a backend there are no windows and the screen has no pixels; captures still have the
// requested size, like a failed screen copy on a real desktop.
class NoDesktop final : public Desktop, public Capture {
  public:
    WindowHandle DesktopWindow() const override { return kNoWindow; }
    std::optional<Rect> WindowRect(WindowHandle /*window*/) const override { return std::nullopt; }
    WindowState StateOf(WindowHandle /*window*/) const override { return {}; }
    std::vector<WindowRecord> TopLevelWindows() const override { return {}; }
    bool IsWindow(WindowHandle /*window*/) const override { return false; }
    bool IsVisible(WindowHandle /*window*/) const override { return false; }
    bool IsMinimised(WindowHandle /*window*/) const override { return false; }
    std::string ClassName(WindowHandle /*window*/) const override { return {}; }
    std::string Title(WindowHandle /*window*/) const override { return {}; }
    WindowHandle ForegroundWindow() const override { return kNoWindow; }
    bool ActivateWindow(WindowHandle /*window*/) override { return false; }
    WindowHandle WindowFromPoint(Point /*screen_point*/) const override { return kNoWindow; }
    WindowHandle ParentWindow(WindowHandle /*window*/) const override { return kNoWindow; }
    std::vector<TitledWindow> DescendantTitles(WindowHandle /*window*/) const override { return {}; }
    PixelBuffer CaptureScreen(const Rect& screen_rect) override {
        return BlankCapture(screen_rect);
    }
};

NoDesktop& StandIn() {
    static NoDesktop stand_in;
    return stand_in;
}

Desktop* g_desktop = nullptr;
Capture* g_capture = nullptr;

// The snapshot reads the screen through whatever platform is current at the time.
class CurrentScreen final : public ScreenSource {
  public:
    WindowHandle DesktopWindow() const override { return CurrentDesktop().DesktopWindow(); }
    std::optional<Rect> WindowRect(WindowHandle window) const override {
        return CurrentDesktop().WindowRect(window);
    }
    PixelBuffer CaptureScreen(const Rect& screen_rect) const override {
        return CurrentCapture().CaptureScreen(screen_rect);
    }
};

}  // namespace

void SetPlatform(const PlatformServices& services) {
    static const CurrentScreen current_screen;
    g_desktop = services.desktop;
    g_capture = services.capture;
    SetScreenSource(&current_screen);
}

Desktop& CurrentDesktop() {
    return g_desktop != nullptr ? *g_desktop : StandIn();
}

Capture& CurrentCapture() {
    return g_capture != nullptr ? *g_capture : StandIn();
}

}  // namespace tresmic
