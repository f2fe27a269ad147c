#pragma once
// A private X server for the tests: Xvfb on a display number it picks itself, optionally with
// openbox as the window manager, both stopped by their process ids when the object goes.
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace tresmic::testing {

enum class WindowManager { Bare, Openbox };

class XServer {
  public:
    // Starts Xvfb with one screen of width x height at 24 bits and waits until it answers, then
    // the window manager and waits until it has taken the screen. Null, with the reason in
    // problem, when that fails.
    static std::unique_ptr<XServer> Start(WindowManager wm, std::string& problem, int width = 1280,
                                          int height = 1024);
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    // ":N"
    const std::string& name() const { return name_; }
    // Stops the server now, leaving its clients to find it gone.
    void Kill();

  private:
    XServer() = default;

    std::string name_;
    pid_t server_ = -1;
    pid_t window_manager_ = -1;
};

// Polls condition every 10 ms until it holds or limit passes.
bool WaitUntil(const std::function<bool()>& condition,
               std::chrono::milliseconds limit = std::chrono::seconds(5));

// Starts program with args (argv[0] included) and DISPLAY set to display, its output thrown
// away; -1 when it cannot be started.
pid_t Spawn(const std::string& display, const char* const* argv);
// Ends a process this test started and reaps it.
void Stop(pid_t& pid);

}  // namespace tresmic::testing
