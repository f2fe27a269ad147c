/*
 * Starts and stops the processes the X tests need. Start runs Xvfb with its standard streams sent
 * to /dev/null, learns the display number Xvfb chose through a pipe, and waits until a connection
 * opens. For the Openbox choice it then runs openbox and waits until the root window shows that a
 * window manager is running. The resulting XServer holds both process ids and ends them through
 * Stop, window manager first, when killed or destroyed. WaitUntil is the polling loop that all of
 * these waits share.
 */
#include "XServer.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

extern char** environ;

namespace tresmic::testing {

namespace {

// Copies the environment minus any DISPLAY entry. DISPLAY is added back only when display is
// non-empty, so Xvfb itself starts with no DISPLAY.
std::vector<std::string> EnvironmentWith(const std::string& display) {
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        if (std::strncmp(*e, "DISPLAY=", 8) != 0) {
            env.emplace_back(*e);
        }
    }
    if (!display.empty()) {
        env.push_back("DISPLAY=" + display);
    }
    return env;
}

pid_t SpawnWith(const std::string& display, const char* const* argv, int keep_fd) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    (void)keep_fd;
    std::vector<std::string> env = EnvironmentWith(display);
    // envp points into env's strings, which stay alive until posix_spawnp has returned.
    std::vector<char*> envp;
    for (std::string& e : env) {
        envp.push_back(e.data());
    }
    envp.push_back(nullptr);
    pid_t pid = -1;
    const int rc =
        posix_spawnp(&pid, argv[0], &actions, nullptr, const_cast<char* const*>(argv), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

bool WindowManagerRuns(Display* display) {
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = 0;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const int rc = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False,
                                      XA_WINDOW, &type, &format, &items, &after, &data);
    // The property is present with one window only after an EWMH window manager has taken the
    // screen.
    const bool runs = rc == Success && type == XA_WINDOW && items == 1;
    if (data != nullptr) {
        XFree(data);
    }
    return runs;
}

}  // namespace

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // The condition is tried before the clock, so a limit of zero still gets one try. One more try
    // can also fall just after the deadline.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

pid_t Spawn(const std::string& display, const char* const* argv) {
    return SpawnWith(display, argv, -1);
}

void Stop(pid_t& pid) {
    if (pid <= 0) {
        return;
    }
    kill(pid, SIGTERM);
    // Allows about 2 s (100 x 20 ms) to exit after SIGTERM, then sends SIGKILL and waits for the
    // process without a time limit.
    for (int i = 0; i < 100; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            // Resetting to -1 makes repeated calls do nothing, so Kill followed by the destructor
            // is harmless.
            pid = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    pid = -1;
}

std::unique_ptr<XServer> XServer::Start(WindowManager wm, std::string& problem, int width,
                                        int height) {
    // Owned from the start, so every null return below destroys it, and the destructor stops any
    // process already spawned.
    std::unique_ptr<XServer> server(new XServer());
    int fds[2];
    if (pipe(fds) != 0) {
        problem = "no pipe";
        return nullptr;
    }
    // Xvfb writes the display number it picked to this descriptor: no race for a free number.
    const std::string fd = std::to_string(fds[1]);
    const std::string geometry = std::to_string(width) + "x" + std::to_string(height) + "x24";
    const char* argv[] = {"Xvfb",           "-displayfd", fd.c_str(), "-screen",  "0",
                          geometry.c_str(), "-nolisten",  "tcp",      "-noreset", nullptr};
    // Only Xvfb needs the pipe, so the read end is kept out of spawned programs.
    fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    server->server_ = SpawnWith("", argv, fds[1]);
    // The parent's copy of the write end is closed, so reading sees end of file if Xvfb exits
    // without writing.
    close(fds[1]);
    if (server->server_ < 0) {
        close(fds[0]);
        problem = "cannot start Xvfb (is the xvfb package installed?)";
        return nullptr;
    }
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    // Each read waits up to 15 s, and reading stops at the first newline. For example, "1\n" gives
    // the name ":1".
    while (number.find('\n') == std::string::npos && poll(&p, 1, 15000) > 0) {
        char buf[16];
        const ssize_t n = read(fds[0], buf, sizeof buf);
        if (n <= 0) {
            break;
        }
        number.append(buf, static_cast<size_t>(n));
    }
    close(fds[0]);
    if (number.empty() || number.find('\n') == std::string::npos) {
        problem = "Xvfb did not report its display number";
        return nullptr;
    }
    number.resize(number.find('\n'));
    server->name_ = ":" + number;

    Display* display = nullptr;
    WaitUntil([&] { return (display = XOpenDisplay(server->name_.c_str())) != nullptr; },
              std::chrono::seconds(10));
    if (display == nullptr) {
        problem = "Xvfb on " + server->name_ + " does not answer";
        return nullptr;
    }
    if (wm == WindowManager::Openbox) {
        const char* wm_argv[] = {"openbox", nullptr};
        server->window_manager_ = Spawn(server->name_, wm_argv);
        if (server->window_manager_ < 0 ||
            !WaitUntil([&] { return WindowManagerRuns(display); }, std::chrono::seconds(15))) {
            XCloseDisplay(display);
            problem = "openbox did not start on " + server->name_ +
                      " (is the openbox package installed?)";
            return nullptr;
        }
    }
    // This connection was only for probing; clients open their own.
    XCloseDisplay(display);
    return server;
}

void XServer::Kill() {
    Stop(window_manager_);
    Stop(server_);
}

XServer::~XServer() {
    Kill();
}

}  // namespace tresmic::testing
