// Screen reads on a real X server (a private Xvfb with openbox): a 1280 x 1024 window through
// XShmGetImage against plain XGetImage, one monitoring pass of the game screen reader on the
// X11 desktop beside the same pass on the fake desktop, and the located pass on the game area
// beside that area's capture and the pass over the whole window.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "X11Testing.h"
#include "codec/PngCodec.h"
#include "platform/Platform.h"
#include "platform/SystemClock.h"
#include "platform/fake/FakeClock.h"
#include "platform/fake/FakeDesktop.h"
#include "platform/fake/FakeInput.h"
#include "platform/x11/X11Capture.h"
#include "platform/x11/X11Connection.h"
#include "platform/x11/X11Desktop.h"
#include "platform/x11/X11Input.h"
#include "screen/GameScreen.h"
#include "vision/Capture.h"

#include "LocatedPassFigures.h"

namespace tresmic {
namespace {

using testing::TestApp;
using testing::WindowPlan;

constexpr int kWindowW = 1280;
constexpr int kWindowH = 1024;

// The practice game's board (an 800 x 600 browser screenshot) in the middle of a larger window.
PixelBuffer BoardWindow() {
    PixelBuffer shot;
    std::string error;
    const std::string path =
        std::string(TRESMIC_SOURCE_DIR) + "/tests/data/practice/board-rows.png";
    if (!ReadPngFile(path, shot, &error)) {
        std::fprintf(stderr, "cannot read %s: %s\n", path.c_str(), error.c_str());
        std::exit(1);
    }
    PixelBuffer window(kWindowW, kWindowH);
    window.fill(0xE8E2DE);
    PastePixels(shot, window, 240, 212);
    return window;
}

// One X server for the whole run, with the board window open on it.
struct Session {
    Session() {
        std::string problem;
        server = testing::XServer::Start(testing::WindowManager::Openbox, problem, 1600, 1200);
        if (!server) {
            std::fprintf(stderr, "%s\n", problem.c_str());
            std::exit(1);
        }
        connection = x11::X11Connection::Open(server->name(), problem);
        desktop = std::make_unique<x11::X11Desktop>(*connection);
        input = std::make_unique<x11::X11Input>(*connection);
        app = std::make_unique<TestApp>(server->name());
        WindowPlan plan;
        plan.title = "Hangman - Chromium";
        plan.instance = "chromium";
        plan.klass = "Chromium";
        plan.x = 0;
        plan.y = 0;
        plan.width = kWindowW;
        plan.height = kWindowH;
        plan.pattern = &picture;
        window = app->Create(plan);
        testing::WaitUntil([&] { return desktop->IsVisible(window); });
        desktop->ActivateWindow(window);
        app->Flush();
    }
    Rect WindowArea() const {
        const Rect r = *desktop->WindowRect(window);
        return {r.left, r.top, r.right, r.bottom};  // inclusive, as a snapshot reads it
    }

    PixelBuffer picture = BoardWindow();
    std::unique_ptr<testing::XServer> server;
    std::unique_ptr<x11::X11Connection> connection;
    std::unique_ptr<x11::X11Desktop> desktop;
    std::unique_ptr<x11::X11Input> input;
    std::unique_ptr<TestApp> app;
    WindowHandle window = kNoWindow;
};

Session& TheSession() {
    static Session session;
    return session;
}

void CaptureWindow(benchmark::State& state, x11::CaptureMethod method) {
    Session& s = TheSession();
    x11::X11Capture capture(*s.connection, method);
    const Rect area = s.WindowArea();
    for (auto _ : state) {
        PixelBuffer shot = capture.CaptureScreen(area);
        benchmark::DoNotOptimize(shot.data());
    }
    state.counters["shm"] = capture.last_used_shm() ? 1 : 0;
    state.counters["MB/s"] = benchmark::Counter(
        static_cast<double>(area.right - area.left + 1) * (area.bottom - area.top + 1) * 4 / 1e6,
        benchmark::Counter::kIsIterationInvariantRate);
}

void BM_CaptureShmGetImage(benchmark::State& state) {
    CaptureWindow(state, x11::CaptureMethod::Auto);
}
BENCHMARK(BM_CaptureShmGetImage)->Unit(benchmark::kMillisecond);

void BM_CapturePlainGetImage(benchmark::State& state) {
    CaptureWindow(state, x11::CaptureMethod::PlainGetImage);
}
BENCHMARK(BM_CapturePlainGetImage)->Unit(benchmark::kMillisecond);

// LocateGameArea and ReadBoard once located, as the heartbeat runs them.
void LocatedPass(benchmark::State& state, Desktop& desktop, Capture& capture, Input& input,
                 Clock& clock) {
    SetPlatform({&desktop, &capture});
    {
        GameScreen screen(desktop, input, clock);
        for (int i = 0; i < 7 && !screen.IsGameLocated(); ++i) {
            screen.LocateGameArea();
        }
        if (!screen.IsGameLocated()) {
            state.SkipWithError("the board was not located");
        } else {
            for (auto _ : state) {
                screen.LocateGameArea();
                std::string board = screen.ReadBoard().BoardState;
                benchmark::DoNotOptimize(board);
            }
        }
    }
    SetPlatform({});
}

void BM_MonitoringPassX11(benchmark::State& state) {
    Session& s = TheSession();
    x11::X11Capture capture(*s.connection);
    SystemClock clock;
    LocatedPass(state, *s.desktop, capture, *s.input, clock);
}
BENCHMARK(BM_MonitoringPassX11)->Unit(benchmark::kMillisecond);

void BM_MonitoringPassFake(benchmark::State& state) {
    FakeDesktop desktop(1600, 1200);
    const WindowHandle w =
        desktop.AddWindow(0, 0, BoardWindow(), FakeWindowTraits{"Hangman - Chromium", "Chromium"});
    desktop.SetSystem(WindowSystem::X11);
    desktop.SetForeground(w);
    FakeInput input({1600, 1200});
    FakeClock clock;
    LocatedPass(state, desktop, desktop, input, clock);
}
BENCHMARK(BM_MonitoringPassFake)->Unit(benchmark::kMillisecond);

// The located pass on the X server: the game area's capture alone, the pass on that area (the
// board unchanged) and the pass over the whole window.
void BM_AreaPassX11(benchmark::State& state) {
    Session& s = TheSession();
    x11::X11Capture capture(*s.connection);
    SystemClock clock;
    bench::LocatedPassFigures(state, *s.desktop, capture, *s.input, clock, s.window);
}
BENCHMARK(BM_AreaPassX11)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
}  // namespace tresmic

BENCHMARK_MAIN();
