// The ticker's strip on a real window: the items of a downloaded ticker file come from the
// ticker's thread to the window, the strip lies over the host control, scrolls a text too wide
// for it and keeps one that fits still, goes when its items have run out, and the ticker's
// thread ends cleanly whenever the window closes.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "../common/ScratchDir.h"
#include "platform/SystemClock.h"
#include "ticker/StatusBarTicker.h"
#include "win32ui/Gdi.h"
#include "win32ui/TickerLauncher.h"
#include "win32ui/TickerStrip.h"

namespace tresmic::win32ui {
namespace {

using Clock = std::chrono::steady_clock;
constexpr UINT kItemsMessage = WM_APP + 9;
constexpr int kHostId = 1010;

// Serves a ticker file written into a folder of the test's; the ticker's thread deletes it.
class FileDownloader final : public TickerDownloader {
  public:
    FileDownloader(std::string folder, std::string content)
        : folder_(std::move(folder)), content_(std::move(content)) {}
    std::string DownloadToTempFile(const std::string&, const std::atomic<bool>&) override {
        const std::string path = folder_ + "\\ticker.txt";
        std::ofstream(path, std::ios::binary) << content_;
        return path;
    }

  private:
    std::string folder_;
    std::string content_;
};

// Never finishes by itself: only a cancel ends it.
class HangingDownloader final : public TickerDownloader {
  public:
    std::string DownloadToTempFile(const std::string&, const std::atomic<bool>& cancel) override {
        while (!cancel.load(std::memory_order_acquire)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        cancelled = true;
        return {};
    }
    std::atomic<bool> cancelled{false};
};

std::string Item(const std::string& key, int duration, const std::string& text) {
    return "1/1/2000 0:00 AM\r\n12/31/2099 11:59 PM\r\n" + std::to_string(duration) + "\r\n" +
           key + "\r\n" + text + "\r\n";
}

class TickerStripTest : public ::testing::Test {
  protected:
    // A window with the host control at (10, 40), host_width by 16. Not shown: under wine a
    // shown window takes seconds to go.
    void MakeWindow(int host_width, bool with_host = true) {
        parent_ = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 400, 100,
                                  nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(parent_, nullptr);
        if (with_host) {
            host_ = CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 10, 40, host_width, 16, parent_,
                                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(kHostId)),
                                    GetModuleHandleW(nullptr), nullptr);
            ASSERT_NE(host_, nullptr);
        }
        ticker_ = std::make_unique<StatusBarTicker>();
        ticker_->Setup(kHostId, "https://127.0.0.1/tickertext/ticker.txt", ProgramTickerKeys(),
                      kProgramTickerText, kProgramTickerBack);
        launcher_ = std::make_unique<TickerLauncher>(parent_, kItemsMessage, kHostId, *ticker_,
                                                     std::make_shared<SystemClock>());
    }
    // As the main window goes: the window, the launcher, then the ticker.
    void CloseWindow() {
        if (parent_ != nullptr && IsWindow(parent_)) {
            DestroyWindow(parent_);
        }
        launcher_.reset();
        ticker_.reset();
        parent_ = nullptr;
    }
    void TearDown() override {
        CloseWindow();
        Pump([] { return false; }, std::chrono::milliseconds(0));
    }
    // Runs the window's messages, handing the items message to the launcher as the main
    // window does, until done or the time is up; whether done came.
    bool Pump(const std::function<bool()>& done, Clock::duration limit) {
        const auto until = Clock::now() + limit;
        for (;;) {
            MSG msg;
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                if (msg.message == kItemsMessage && msg.hwnd == parent_ && launcher_) {
                    launcher_->Deliver();
                } else {
                    DispatchMessageW(&msg);
                }
            }
            if (done()) {
                return true;
            }
            if (Clock::now() >= until) {
                return false;
            }
            Sleep(10);
        }
    }
    HWND Strip() const {
        return parent_ != nullptr ? FindWindowExW(parent_, nullptr, kTickerStripClass, nullptr)
                                  : nullptr;
    }
    std::string StripText() const {
        wchar_t text[1024] = {};
        GetWindowTextW(Strip(), text, 1024);
        std::string bytes;
        for (const wchar_t* c = text; *c != 0; ++c) {
            bytes.push_back(static_cast<char>(*c));
        }
        return bytes;
    }
    bool StartWith(const std::string& file) {
        return launcher_->Start(*ticker_, std::make_shared<FileDownloader>(dir_.path().string(),
                                                                          file));
    }

    testing::ScratchDir dir_;
    std::unique_ptr<StatusBarTicker> ticker_;
    HWND parent_ = nullptr;
    HWND host_ = nullptr;
    std::unique_ptr<TickerLauncher> launcher_;
};

TEST_F(TickerStripTest, ShowsTheProgramsItemsOverTheHostAndScrollsOnlyWhatDoesNotFit) {
    const std::string longText(120, 'w');
    struct Case {
        const char* what;
        int hostWidth;
        bool scrolls;
    };
    const Case cases[] = {
        {"a strip narrower than the text", 150, true},
        {"a strip wider than the text", 390, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakeWindow(c.hostWidth);
        // Only the keys of this program count; a wide text for the narrow strip.
        const std::string text = c.scrolls ? "News: " + longText + " end" : "Short news";
        const auto began = Clock::now();
        ASSERT_TRUE(StartWith(Item("SOLITAIRE", 100, "not ours") + Item("ALL", 100, text)));
        ASSERT_TRUE(Pump([this] { return Strip() != nullptr; }, std::chrono::seconds(10)));
        std::printf("the strip came after %lld ms\n",
                    static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                               Clock::now() - began)
                                               .count()));
        const HWND strip = Strip();
        EXPECT_NE(GetWindowLongPtrW(strip, GWL_STYLE) & WS_VISIBLE, 0);
        RECT at{};
        GetWindowRect(strip, &at);
        MapWindowPoints(nullptr, parent_, reinterpret_cast<POINT*>(&at), 2);
        EXPECT_EQ(at.left, 10);
        EXPECT_EQ(at.top, 40);
        EXPECT_EQ(at.right - at.left, c.hostWidth);
        EXPECT_EQ(at.bottom - at.top, 16);
        EXPECT_EQ(StripText(), text);
        // Above the host and every other child.
        EXPECT_EQ(GetWindow(parent_, GW_CHILD), strip);

        Pump([] { return false; }, std::chrono::milliseconds(1'000));
        const std::string later = StripText();
        if (c.scrolls) {
            // One character per repaint, with a few repaints in a second even under load.
            const size_t moved = text.size() - later.size();
            EXPECT_GE(moved, 2u) << later;
            EXPECT_LE(moved, 10u) << later;
            EXPECT_EQ(later, text.substr(moved));
        } else {
            EXPECT_EQ(later, text);
        }
        EXPECT_EQ(ticker_->ExitCode(), TickerOutcome::kRunning);

        // The window goes and the strip with it: the run is over.
        DestroyWindow(parent_);
        EXPECT_EQ(ticker_->ExitCode(), 0);
        CloseWindow();
    }
}

TEST_F(TickerStripTest, GoesWhenItsItemsHaveRunOut) {
    MakeWindow(390);
    // Shown at the start and after the first rebuild, gone at the second.
    ASSERT_TRUE(StartWith(Item("WORD", 1, "Brief")));
    ASSERT_TRUE(Pump([this] { return Strip() != nullptr; }, std::chrono::seconds(10)));
    const auto shown = Clock::now();
    EXPECT_EQ(StripText(), "Brief");
    ASSERT_TRUE(Pump([this] { return Strip() == nullptr; }, std::chrono::seconds(10)));
    const auto lasted = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - shown);
    std::printf("the strip lasted %lld ms\n", static_cast<long long>(lasted.count()));
    EXPECT_GE(lasted, std::chrono::milliseconds(1'500));
    EXPECT_EQ(ticker_->ExitCode(), 0);
    EXPECT_TRUE(IsWindow(parent_));
}

TEST_F(TickerStripTest, NoStripWithoutTheHostOrWithAnEmptyOne) {
    struct Case {
        const char* what;
        bool withHost;
        const char* status;
    };
    const Case cases[] = {
        {"no host control", false, kTickerNoStatusBar},
        {"a host of no width", true, kTickerNoStatusBarSize},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakeWindow(0, c.withHost);
        ASSERT_TRUE(StartWith(Item("ALL", 100, "News")));
        EXPECT_TRUE(Pump([this] { return ticker_->ExitCode() != TickerOutcome::kRunning; },
                         std::chrono::seconds(10)));
        EXPECT_EQ(Strip(), nullptr);
        EXPECT_EQ(ticker_->ExitCode(), 1);
        EXPECT_EQ(ticker_->StatusText(), c.status);
        CloseWindow();
    }
}

// The window closes while the file is still coming: the download is cancelled and the ticker's
// thread ends; nothing is left to reach the window.
TEST(TickerStripClose, WindowClosedDuringTheDownloadEndsTheThread) {
    const HWND window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 400, 100, nullptr,
                                        nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(window, nullptr);
    CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 10, 40, 150, 16, window,
                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(kHostId)),
                    GetModuleHandleW(nullptr), nullptr);
    auto downloader = std::make_shared<HangingDownloader>();
    std::shared_ptr<TickerOutcome> outcome;
    Clock::duration stopping{};
    {
        auto ticker = std::make_unique<StatusBarTicker>();
        ticker->Setup(kHostId, "https://127.0.0.1/tickertext/ticker.txt", ProgramTickerKeys(),
                      kProgramTickerText, kProgramTickerBack);
        outcome = ticker->outcome();
        auto launcher = std::make_unique<TickerLauncher>(window, kItemsMessage, kHostId, *ticker,
                                                         std::make_shared<SystemClock>());
        ASSERT_TRUE(launcher->Start(*ticker, downloader));
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        // The main window's order: the window, the launcher, then the ticker.
        DestroyWindow(window);
        launcher.reset();
        const auto began = Clock::now();
        ticker.reset();  // asks the thread to stop and waits for it
        stopping = Clock::now() - began;
    }
    EXPECT_TRUE(downloader->cancelled);
    EXPECT_LT(stopping, std::chrono::seconds(2));
    EXPECT_EQ(outcome->ExitCode(), 1);
    EXPECT_EQ(outcome->StatusText(), kTickerNoStatusBar);
    // Nothing was posted to the window that went.
    MSG msg;
    EXPECT_FALSE(PeekMessageW(&msg, nullptr, kItemsMessage, kItemsMessage, PM_REMOVE));
}

}  // namespace
}  // namespace tresmic::win32ui
