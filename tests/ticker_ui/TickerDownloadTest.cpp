/*
 * Runs the whole ticker start against a local HTTPS server through CurlTickerDownloader. The test
 * waits on the Qt event loop until the TickerStrip child appears or the ticker reports an exit
 * code other than kRunning. It then joins the ticker's thread and reads the exit code, status and
 * shown text. Cases also check that no downloaded file stays in the download directory and, for a
 * slow server, that the event loop kept running. A FakeClock at 9:00 keeps the items' 8:00 to
 * 10:00 period current, except in the settings test, where the real clock runs.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <string>

#include "TickerUiSupport.h"
#include "net/CurlTickerDownloader.h"
#include "platform/fake/FakeClock.h"
#include "settings/Config.h"
#include "ticker/StatusBarTicker.h"
#include "ticker/TickerSource.h"
#include "tickerui/TickerStart.h"
#include "tickerui/TickerStrip.h"

namespace tresmic {
namespace {

using testing::Certificate;
using testing::HttpsServer;
using testing::ScratchDir;
using testing::ServerOptions;

// The FakeClock time in milliseconds, inside every item's period below.
constexpr std::int64_t kJune1At9_ms = 1559379600LL * 1000;
// The rectangle the strip is laid over; it fits inside the fixture's 227 by 328 parent.
const QRect kOver(152, 311, 71, 14);

std::string Item(const std::string& text) {
    // Each record is start, end, duration, key and text, each line ended by CRLF. Duration 100 is
    // far more rebuilds than a test sees.
    return "6/1/2019 8:00 AM\r\n6/1/2019 10:00 AM\r\n100\r\nHANGMAN\r\n" + text + "\r\n";
}

// The longest gap between two ticks of a 10 ms timer while it runs: how long the event loop
// was kept from running.
class LoopWatch {
  public:
    LoopWatch() {
        clock_.start();
        // last_ms_ starts at 0, so the first gap is measured from when the clock started.
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            const qint64 now = clock_.elapsed();
            max_gap_ms_ = std::max(max_gap_ms_, now - last_ms_);
            last_ms_ = now;
        });
        timer_.start(10);
    }
    qint64 max_gap_ms() const { return max_gap_ms_; }

  private:
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 last_ms_ = 0;
    qint64 max_gap_ms_ = 0;
};

class TickerDownloadTest : public ::testing::Test {
  protected:
    // The certificates are made once and shared by every test. Only the trusted one is given to
    // the downloader as its CA file.
    static void SetUpTestSuite() {
        certs = new ScratchDir;
        trusted = testing::MakeCertificate(*certs, "trusted");
        untrusted = testing::MakeCertificate(*certs, "untrusted");
    }
    static void TearDownTestSuite() { delete certs; }

    void SetUp() override {
        parent = new QWidget;
        parent->resize(227, 328);
        parent->show();
    }
    // parent is a QPointer, so if a test already deleted the window, data() is null and the delete
    // does nothing.
    void TearDown() override { delete parent.data(); }

    struct Result {
        int exitCode;
        std::string status;
        std::string text;  // of the strip, empty without one
        qint64 max_gap_ms;
        qint64 elapsed_ms;
    };

    // Runs the ticker against server until the strip shows or the ticker stops.
    Result Run(const HttpsServer& server, long total_timeout_ms = 5000) {
        // A port of 0 means the server never wrote its port file.
        EXPECT_NE(server.port(), 0);
        TickerDownloadLimits limits;
        limits.caFile = trusted.cert;
        limits.total_timeout_ms = total_timeout_ms;
        // Downloads go to this test's own directory, so the emptiness checks see only this run's
        // files.
        limits.tempDir = downloads.path().string();
        StatusBarTicker ticker;
        ticker.Setup(1010, TickerSourceUrl(server.host()), {"ALL", "HANGMAN", "WORD", "POGO"},
                     0xFFFFFF, 0x0000FF);
        // The watch starts before StartTicker, so its largest gap covers the whole download.
        LoopWatch watch;
        QElapsedTimer elapsed;
        elapsed.start();
        EXPECT_TRUE(StartTicker(ticker, parent, kOver,
                                std::make_shared<CurlTickerDownloader>(limits), clock));
        // Waits up to 15 s while the event loop runs. A strip, or any exit code other than
        // kRunning, ends the wait.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return Strip() != nullptr || ticker.ExitCode() != TickerOutcome::kRunning; },
            15000));
        const qint64 took = elapsed.elapsed();
        // Joins the ticker's thread, so the download has finished before the result is read.
        ticker.WaitForThread();
        TickerStrip* strip = Strip();
        return Result{ticker.ExitCode(), ticker.StatusText(),
                      strip != nullptr ? strip->state().text() : "", watch.max_gap_ms(), took};
    }
    TickerStrip* Strip() const {
        return parent ? parent->findChild<TickerStrip*>("TickerStrip") : nullptr;
    }

    static ScratchDir* certs;
    static Certificate trusted;
    static Certificate untrusted;
    ScratchDir downloads;
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>(0, kJune1At9_ms);
    QPointer<QWidget> parent;
};

ScratchDir* TickerDownloadTest::certs = nullptr;
Certificate TickerDownloadTest::trusted;
Certificate TickerDownloadTest::untrusted;

TEST_F(TickerDownloadTest, GoodFileShowsTheStripAndAsksPastAnyCache) {
    HttpsServer server(trusted, {Item("Good news") + Item("More news")});
    const Result r = Run(server);
    EXPECT_EQ(r.text, "Good news ... More news");
    EXPECT_EQ(r.status, "");
    EXPECT_EQ(r.exitCode, TickerOutcome::kRunning);  // the strip runs
    // The request must ask for the fixed path and carry Cache-Control: no-cache.
    const std::string log = server.log();
    EXPECT_NE(log.find("GET /tickertext/ticker.txt HTTP/1.1"), std::string::npos) << log;
    EXPECT_NE(log.find("Cache-Control: no-cache"), std::string::npos) << log;
    EXPECT_TRUE(downloads.entries().empty()) << "the downloaded file stayed";
}

TEST_F(TickerDownloadTest, FileOfExactlyTheSizeLimitIsRead) {
    std::string body = Item("Just fits");
    // Newlines pad the body to exactly 64 KiB, the size limit. The blank lines after the item add
    // no items.
    body.append(64 * 1024 - body.size(), '\n');
    HttpsServer server(trusted, {body});
    EXPECT_EQ(Run(server).text, "Just fits");
}

TEST_F(TickerDownloadTest, BadFilesAndBadAnswersStopTheTickerQuietly) {
    // One item plus 64 KiB of newlines is over the limit, whatever the item's length.
    const std::string big = Item("Too big") + std::string(64 * 1024, '\n');
    const struct {
        const char* what;
        ServerOptions options;
        const char* status;
    } cases[] = {
        {"malformed", {"6/1/2019\r\n" + Item("never")}, "Ticker file is empty"},
        {"empty", {""}, "Ticker file is empty"},
        {"blank lines", {"\r\n\r\n\r\n"}, "Ticker file is empty"},
        {"over the limit", {big}, "Failed to download ticker file"},
        {"over the limit, no length", {big, 0, true}, "Failed to download ticker file"},
        {"not found", {Item("x"), 0, false, 404}, "Failed to download ticker file"},
    };
    // A body that yields no items ends with "Ticker file is empty". An oversized body, with or
    // without Content-Length, or a 404 gives "Failed to download ticker file". Every case exits
    // with 1, shows no strip and leaves no file behind.
    for (const auto& c : cases) {
        HttpsServer server(trusted, c.options);
        const Result r = Run(server);
        EXPECT_EQ(r.exitCode, 1) << c.what;
        EXPECT_EQ(r.status, c.status) << c.what;
        EXPECT_EQ(r.text, "") << c.what;
        EXPECT_TRUE(downloads.entries().empty()) << c.what;
    }
}

TEST_F(TickerDownloadTest, MalformedLineAfterAGoodItemKeepsTheItem) {
    // Reading stops at the malformed record but keeps the item read before it.
    HttpsServer server(trusted, {Item("Kept") + "6/1/2019\r\n" + Item("Lost")});
    EXPECT_EQ(Run(server).text, "Kept");
}

TEST_F(TickerDownloadTest, UntrustedCertificateIsRejected) {
    HttpsServer server(untrusted, {Item("Forged news")});
    const Result r = Run(server);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.status, "Failed to download ticker file");
    EXPECT_EQ(r.text, "");
    // An empty log means the server never received a request line.
    EXPECT_EQ(server.log(), "") << "a request went to an unverified server";
}

TEST_F(TickerDownloadTest, SlowServerTimesOutWhileTheWindowKeepsRunning) {
    ServerOptions slow{Item("Late news")};
    // The server waits 6 s before answering, longer than the 1.5 s total limit passed to Run.
    slow.delay_s = 6;
    HttpsServer server(trusted, slow);
    const Result r = Run(server, 1500);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.status, "Failed to download ticker file");
    EXPECT_LT(r.elapsed_ms, 5000) << "the time limit did not hold";
    // A window blocked by the download would miss its timers for the whole 1.5 s.
    EXPECT_LT(r.max_gap_ms, 1000);
    // Printed for information; the expectations above decide the result.
    std::printf("slow server: gave up after %lld ms; longest event-loop gap %lld ms\n",
                static_cast<long long>(r.elapsed_ms), static_cast<long long>(r.max_gap_ms));
}

// Uses the real downloader and clock, with the settings path set as the main window would have it.
// SetupTicker reads the host, and the path is set again around StartTicker, which is called
// without a downloader.
TEST_F(TickerDownloadTest, MainWindowStartFromTheSettings) {
    // The system clock runs here: a period around today.
    HttpsServer server(
        trusted, {"1/1/2000 0:00\r\n12/31/2099 11:59 PM\r\n100\r\nWORD\r\nFrom the settings\r\n"});
    StatusBarTicker ticker;
    ScratchDir settings;
    testing::WriteBytes(
        settings.file("Korvane.ini"),
        "[GENERAL]\r\nTickerURL:=" + server.host() + "\r\nTickerCAFile:=" + trusted.cert + "\r\n");
    SetSettingsFilePath(settings.file("Korvane.ini"));
    SetupTicker(ticker);
    SetSettingsFilePath("");
    EXPECT_EQ(ticker.statusBarId(), 1010);
    EXPECT_EQ(ticker.sourceUrl(), "https://" + server.host() + "/tickertext/ticker.txt");
    SetSettingsFilePath(settings.file("Korvane.ini"));
    // Without a downloader argument, StartTicker builds its own from the settings, so this runs
    // the same path as the main window.
    ASSERT_TRUE(StartTicker(ticker, parent, kOver));
    SetSettingsFilePath("");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return Strip() != nullptr || ticker.ExitCode() != TickerOutcome::kRunning; }, 15000));
    EXPECT_EQ(ticker.StatusText(), "");
    ASSERT_NE(Strip(), nullptr);
    EXPECT_EQ(Strip()->state().text(), "From the settings");
    EXPECT_TRUE(Strip()->isVisible());
}

}  // namespace
}  // namespace tresmic
