#pragma once
// The located monitoring pass against its own floor and its predecessor, in one run on one
// desktop: the capture of the game area alone, the pass that captures that area (the screen
// unchanged, so the read is reused; and, where the screen can be changed between passes, a
// pass that reads anew), and the pass that captures and reads the whole window.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/BoardValues.h"
#include "platform/Platform.h"
#include "screen/GameScreen.h"
#include "vision/Capture.h"

namespace tresmic::bench {

// Milliseconds per call of run, over calls calls.
inline double MsPerCall(int calls, const std::function<void()>& run) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < calls; ++i) {
        run();
    }
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
               .count() /
           calls;
}

// change, when set, alters a pixel inside the game area that no read looks at (its argument
// counts the passes); it is not timed.
inline void LocatedPassFigures(benchmark::State& state, Desktop& desktop, Capture& capture,
                               Input& input, Clock& clock, WindowHandle window,
                               const std::function<void(int)>& change = {}) {
    SetPlatform({&desktop, &capture});
    GameScreen area(desktop, input, clock);
    GameScreen whole(desktop, input, clock);
    whole.SetWholeWindowReads(true);
    for (int i = 0; i < 7 && !area.IsGameLocated(); ++i) {
        area.LocateGameArea();
    }
    for (int i = 0; i < 7 && !whole.IsGameLocated(); ++i) {
        whole.LocateGameArea();
    }
    // A new game window's zoom reset is due a few seconds after it is found, and until then
    // every pass asks for the foreground window: the figures are for the passes after it.
    const auto warm_up = std::chrono::steady_clock::now();
    const std::uint32_t ticks = clock.TickCount();
    while ((area.ZoomResetPending() || whole.ZoomResetPending()) &&
           std::chrono::steady_clock::now() - warm_up < std::chrono::seconds(5)) {
        area.ReadBoard();
        whole.ReadBoard();
        if (clock.TickCount() == ticks &&
            std::chrono::steady_clock::now() - warm_up > std::chrono::milliseconds(50)) {
            break;  // manual time, where it never falls due
        }
    }
    if (!area.IsGameLocated() || !whole.IsGameLocated()) {
        state.SkipWithError("the board was not located");
        SetPlatform({});
        return;
    }
    const std::string expected = whole.ReadBoard().BoardState;
    const std::vector<std::string> words = whole.LastRead().WordPatterns;
    if (area.ReadBoard().BoardState != expected || whole.LastRead().WordPatterns != words ||
        whole.LastRead().WordPatterns.empty()) {
        state.SkipWithError("the area pass did not read the board the whole pass read");
        SetPlatform({});
        return;
    }
    const Rect game = area.Frame()->Bounds();
    const Rect at = desktop.WindowRect(window).value_or(Rect{});
    const Rect on_screen{at.left + game.left, at.top + game.top, at.left + game.right,
                         at.top + game.bottom};
    const double area_px = static_cast<double>(area.Frame()->width()) * area.Frame()->height();
    constexpr int kCalls = 10;
    double capture_ms = 0, snapshot_ms = 0, area_ms = 0, changed_ms = 0, whole_ms = 0;
    int pass = 0;
    long rounds = 0;
    for (auto _ : state) {
        capture_ms += MsPerCall(kCalls, [&] {
            PixelBuffer piece = capture.CaptureScreen(on_screen);
            benchmark::DoNotOptimize(piece.data());
        });
        snapshot_ms += MsPerCall(kCalls, [&] { benchmark::DoNotOptimize(TakeSnapshot(window)); });
        area_ms +=
            MsPerCall(kCalls, [&] { benchmark::DoNotOptimize(area.ReadBoard().BoardState); });
        for (int i = 0; change && i < kCalls; ++i) {
            change(++pass);
            changed_ms +=
                MsPerCall(1, [&] { benchmark::DoNotOptimize(area.ReadBoard().BoardState); }) /
                kCalls;
        }
        whole_ms +=
            MsPerCall(kCalls, [&] { benchmark::DoNotOptimize(whole.ReadBoard().BoardState); });
        ++rounds;
    }
    if (area.searchPhase() != 7 || whole.searchPhase() != 7 || area.unchangedReads() == 0) {
        state.SkipWithError("the passes did not stay located");
    }
    const double n = static_cast<double>(rounds);
    state.counters["area_px"] = area_px;
    state.counters["capture_ms"] = capture_ms / n;
    state.counters["snapshot_ms"] = snapshot_ms / n;
    state.counters["pass_ms"] = area_ms / n;
    state.counters["pass_to_capture"] = area_ms / capture_ms;
    if (change) {
        state.counters["changed_ms"] = changed_ms / n;
        state.counters["changed_to_capture"] = changed_ms / capture_ms;
    }
    state.counters["whole_ms"] = whole_ms / n;
    state.counters["whole_to_pass"] = whole_ms / area_ms;
    SetPlatform({});
}

}  // namespace tresmic::bench
