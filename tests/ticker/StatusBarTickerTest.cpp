/*
 * Drives StatusBarTicker end to end with fake downloaders. A ticker is set up with a status bar
 * id, URL, keys and colours, and StartTicker runs a thread that downloads, reads and hands items
 * to a callback. The run then leaves an exit code and status text behind. The tests check the
 * status of each early stop and that the downloaded file is gone afterwards. They also check that
 * starting is refused without a source or while already started, that Setup copies its input, that
 * the first End of a TickerOutcome counts, and that destruction cancels a hanging download.
 */
#include "ticker/StatusBarTicker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "../common/ScratchDir.h"

namespace tresmic {
namespace {

using testing::ScratchDir;
using testing::WriteBytes;
namespace fs = std::filesystem;

const std::vector<std::string> kKeys = {"ALL", "HANGMAN", "WORD", "POGO"};
// One well-formed item of five CRLF-ended lines: start, end, duration, key and text. Tests repeat
// it to build files with several items.
const std::string kItem = "6/1/2019 9:00 AM\r\n6/30/2019 11:59 PM\r\n600\r\nHANGMAN\r\nNews\r\n";

// Hands out a file of the scratch folder, or nothing; remembers what it was asked.
class FakeDownloader : public TickerDownloader {
  public:
    // Set by each case before the run and read by DownloadToTempFile.
    std::optional<std::string> body;  // none: the download fails
    bool pathWithoutFile = false;     // "downloads" to a path where no file is
    // Records the URL it was asked for, so tests can check that Setup's URL reached the
    // downloader.
    std::string askedUrl;
    std::string path;

    explicit FakeDownloader(const ScratchDir& scratch) : path(scratch.file("download.tmp")) {}

    // Answers at once, so the cancel flag is never looked at. Unless told to hand out a path with
    // no file, it returns an empty path when body is unset, or writes body into the scratch folder
    // and returns that path.
    std::string DownloadToTempFile(const std::string& url, const std::atomic<bool>&) override {
        askedUrl = url;
        if (pathWithoutFile) {
            return path;
        }
        if (!body) {
            return {};
        }
        WriteBytes(path, *body);
        return path;
    }
};

struct TickerRun {
    int exitCode;
    std::string status;
    bool ready;
    std::vector<TickerItem> items;
};

// Blocks on WaitForThread so the exit code and status are read only after the ticker thread has
// finished. `ready` shows whether the item callback fired at all.
TickerRun RunWith(const std::shared_ptr<FakeDownloader>& downloader) {
    StatusBarTicker ticker;
    ticker.Setup(1010, "https://example.invalid/tickertext/ticker.txt", kKeys, 0xFFFFFF, 0x0000FF);
    TickerRun run{0, "", false, {}};
    EXPECT_TRUE(ticker.StartTicker(downloader, [&run](std::vector<TickerItem> items) {
        run.ready = true;
        run.items = std::move(items);
    }));
    ticker.WaitForThread();
    run.exitCode = ticker.ExitCode();
    run.status = ticker.StatusText();
    return run;
}

// Every body here yields no complete item, so each run ends with "Ticker file is empty". The cases
// cover blank lines only, a four-line item, a leading zero byte that cuts all the text, and a
// first start time with no clock part.
TEST(StatusBarTicker, EachEarlyStopLeavesItsReason) {
    using namespace std::string_literals;
    const struct {
        std::optional<std::string> body;
        bool pathWithoutFile;
        const char* status;
    } cases[] = {
        {std::nullopt, false, "Failed to download ticker file"},
        {std::nullopt, true, "Failed to open ticker file"},
        {""s, false, "Ticker file is empty"},
        {"\r\n\n\n"s, false, "Ticker file is empty"},
        {"6/1/2019 9:00\n6/2/2019 9:00\n5\nALL\n"s, false, "Ticker file is empty"},
        {"\0"s + kItem, false, "Ticker file is empty"},
        {"6/1/2019\n"s + kItem, false, "Ticker file is empty"},
    };
    for (const auto& c : cases) {
        ScratchDir scratch;
        auto downloader = std::make_shared<FakeDownloader>(scratch);
        downloader->body = c.body;
        downloader->pathWithoutFile = c.pathWithoutFile;
        const TickerRun run = RunWith(downloader);
        EXPECT_EQ(run.exitCode, 1) << c.status;
        EXPECT_EQ(run.status, c.status);
        EXPECT_FALSE(run.ready);
        EXPECT_EQ(downloader->askedUrl, "https://example.invalid/tickertext/ticker.txt");
        // The file the fake wrote must be removed even when the run stops early.
        EXPECT_TRUE(scratch.entries().empty()) << "the downloaded file stayed";
    }
}

TEST(StatusBarTicker, HandsTheItemsOnAndDeletesTheFile) {
    ScratchDir scratch;
    auto downloader = std::make_shared<FakeDownloader>(scratch);
    // The third item's start line has no time, so reading stops there with two items, and the run
    // still hands those two on.
    downloader->body = kItem + kItem + "6/1/2019\n" + kItem;
    const TickerRun run = RunWith(downloader);
    EXPECT_TRUE(run.ready);
    ASSERT_EQ(run.items.size(), 2u);  // the malformed line ended the reading
    EXPECT_EQ(run.items[1].text, "News");
    EXPECT_EQ(run.status, "");
    // The strip's side decides how the run ends.
    EXPECT_EQ(run.exitCode, TickerOutcome::kRunning);
    EXPECT_TRUE(scratch.entries().empty());
}

TEST(StatusBarTicker, StartsOnceAndNotWithoutASource) {
    ScratchDir scratch;
    auto downloader = std::make_shared<FakeDownloader>(scratch);
    downloader->body = kItem;
    StatusBarTicker ticker;
    // Without Setup there is no URL to download. After Setup, a null downloader and an empty URL
    // each still refuse to start.
    EXPECT_FALSE(ticker.StartTicker(downloader, [](std::vector<TickerItem>) {}));
    ticker.Setup(1010, "https://h/tickertext/ticker.txt", kKeys, 0xFFFFFF, 0x0000FF);
    EXPECT_FALSE(ticker.StartTicker(nullptr, [](std::vector<TickerItem>) {}));
    ticker.Setup(1010, "", kKeys, 0xFFFFFF, 0x0000FF);
    EXPECT_FALSE(ticker.StartTicker(downloader, [](std::vector<TickerItem>) {}));
    ticker.Setup(1010, "https://h/tickertext/ticker.txt", kKeys, 0xFFFFFF, 0x0000FF);
    int calls = 0;
    EXPECT_TRUE(ticker.StartTicker(downloader, [&calls](std::vector<TickerItem>) { ++calls; }));
    // A second start while the first is running is refused, so the callback fires once.
    EXPECT_FALSE(ticker.StartTicker(downloader, [&calls](std::vector<TickerItem>) { ++calls; }));
    ticker.WaitForThread();
    EXPECT_EQ(calls, 1);
}

TEST(StatusBarTicker, SetupStoresACopyAndEmptiesTheStatus) {
    std::vector<std::string> keys = kKeys;
    StatusBarTicker ticker;
    // The outcome is ended first so the test can see Setup empty the status text.
    ticker.outcome()->End(1, kTickerNoWindow);
    ticker.Setup(1010, "https://h/tickertext/ticker.txt", keys, 0xFFFFFF, 0x0000FF);
    // Clearing the caller's vector after Setup shows the ticker kept its own copy of the keys.
    keys.clear();
    EXPECT_EQ(ticker.keys(), kKeys);
    EXPECT_EQ(ticker.statusBarId(), 1010);
    EXPECT_EQ(ticker.textColour(), 0xFFFFFFu);
    EXPECT_EQ(ticker.backgroundColour(), 0x0000FFu);
    EXPECT_EQ(ticker.StatusText(), "");
}

TEST(TickerOutcome, TheFirstEndCounts) {
    TickerOutcome outcome;
    EXPECT_EQ(outcome.ExitCode(), TickerOutcome::kRunning);
    // Only the first End counts: the later End(1, kTickerNoWindow) leaves exit code 0 and an empty
    // status, and a null status reads as "".
    outcome.End(0, nullptr);
    outcome.End(1, kTickerNoWindow);
    EXPECT_EQ(outcome.ExitCode(), 0);
    EXPECT_EQ(outcome.StatusText(), "");
}

TEST(RunTicker, NullTickerEndsWithOne) {
    EXPECT_EQ(RunTicker(nullptr), 1);
}

// Blocks until asked to stop, as a download hanging on a silent server would.
class HangingDownloader : public TickerDownloader {
  public:
    std::atomic<bool> entered{false};
    // Polls the cancel flag every 5 ms and returns an empty path once it is set.
    std::string DownloadToTempFile(const std::string&, const std::atomic<bool>& cancel) override {
        entered = true;
        while (!cancel.load()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return {};
    }
};

TEST(StatusBarTicker, DestructionStopsAHangingDownloadAndWaits) {
    auto downloader = std::make_shared<HangingDownloader>();
    bool ready = false;
    {
        StatusBarTicker ticker;
        ticker.Setup(1010, "https://h/tickertext/ticker.txt", kKeys, 0xFFFFFF, 0x0000FF);
        ASSERT_TRUE(
            ticker.StartTicker(downloader, [&ready](std::vector<TickerItem>) { ready = true; }));
        // Waits until the thread is inside the download, so the destructor has to cancel a
        // download already in progress.
        while (!downloader->entered) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // The destructor has returned, so it waited for the thread. The cancelled download yielded no
    // items, so the callback never ran.
    EXPECT_FALSE(ready);
}

}  // namespace
}  // namespace tresmic
