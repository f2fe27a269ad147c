/*
 * Tests the strip widget and the ticker's start and end paths without a network. LocalDownloader
 * writes the body to a scratch file and returns its path; when gated, it waits until the test
 * releases it, so windows can be moved or deleted while the download is pending. Each test starts
 * the ticker over the fixture's shown parent. It then waits on the event loop for the TickerStrip
 * child or for an exit code, and checks geometry, painting, colours and the status for each way a
 * run can end.
 */
#include "tickerui/TickerStrip.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPointer>
#include <QTest>
#include <QWidget>
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "TickerUiSupport.h"
#include "platform/fake/FakeClock.h"
#include "ticker/StatusBarTicker.h"
#include "tickerui/TickerStart.h"

namespace tresmic {
namespace {

using testing::ScratchDir;

constexpr std::int64_t kJune1At9_ms = 1559379600LL * 1000;
const QRect kOver(152, 311, 71, 14);
// Too long to fit the 71-pixel strip, as the first test asserts with FitCount, so it scrolls.
const std::string kLong = "New word lists are out for every room of the game";

// The 8:00 to 10:00 period contains the FakeClock's 9:00; duration and key can be set per test.
std::string Item(const std::string& text, int duration = 100, const std::string& key = "HANGMAN") {
    return "6/1/2019 8:00 AM\r\n6/1/2019 10:00 AM\r\n" + std::to_string(duration) + "\r\n" + key +
           "\r\n" + text + "\r\n";
}

// Hands out the body as a fresh file at once, or after release when gated.
class LocalDownloader : public TickerDownloader {
  public:
    LocalDownloader(const ScratchDir& scratch, std::string body, bool gated = false)
        : path_(scratch.file("ticker.download")), body_(std::move(body)), gated_(gated) {}
    std::string DownloadToTempFile(const std::string&, const std::atomic<bool>& cancel) override {
        // When gated, this polls every 5 ms until release or cancel. The file is written and its
        // path returned either way.
        while (gated_ && !released && !cancel) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        testing::WriteBytes(path_, body_);
        return path_;
    }
    // Written by the test and read in DownloadToTempFile while it polls, so it is atomic.
    std::atomic<bool> released{false};

  private:
    std::string path_;
    std::string body_;
    bool gated_;
};

class TickerStripTest : public ::testing::Test {
  protected:
    void SetUp() override {
        parent = new QWidget;
        parent->resize(227, 328);
        parent->show();
        // The URL only has to be non-empty: LocalDownloader ignores it, and an empty source keeps
        // the ticker off.
        ticker.Setup(1010, "https://127.0.0.1/tickertext/ticker.txt",
                     {"ALL", "HANGMAN", "WORD", "POGO"}, 0xFFFFFF, 0x0000FF);
    }
    // parent is a QPointer, so a window a test already deleted gives null here and the delete does
    // nothing.
    void TearDown() override { delete parent.data(); }

    bool Start(std::shared_ptr<TickerDownloader> downloader, QRect over = kOver) {
        // Every start uses the fixture's FakeClock, which stays at 9:00 because no test here
        // advances it.
        return StartTicker(ticker, parent, over, std::move(downloader), clock);
    }
    bool Start(const std::string& body) {
        return Start(std::make_shared<LocalDownloader>(scratch, body));
    }
    TickerStrip* Strip() const {
        return parent ? parent->findChild<TickerStrip*>("TickerStrip") : nullptr;
    }
    bool WaitForStrip() {
        return QTest::qWaitFor([this] { return Strip() != nullptr; }, 5000);
    }
    bool WaitForEnd(int timeout_ms = 6000) {
        return QTest::qWaitFor([this] { return ticker.ExitCode() != TickerOutcome::kRunning; },
                               timeout_ms);
    }

    ScratchDir scratch;
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>(0, kJune1At9_ms);
    StatusBarTicker ticker;
    QPointer<QWidget> parent;
};

TEST_F(TickerStripTest, ShowsWhiteOnRedOverTheRectangleScrollsAndGoesWhenTheTextEnds) {
    // Duration 2 ends the text after a few rebuilds, so this test also sees the strip go.
    ASSERT_TRUE(Start(Item(kLong, 2)));
    ASSERT_TRUE(WaitForStrip());
    QPointer<TickerStrip> strip = Strip();
    EXPECT_EQ(strip->geometry(), kOver);
    EXPECT_TRUE(strip->isVisible());
    EXPECT_EQ(strip->state().text(), kLong);
    const QString text = QString::fromStdString(kLong);
    // The strip must not fit the whole text; otherwise it would not scroll.
    ASSERT_LT(strip->FitCount(text), static_cast<std::size_t>(text.size()));

    // Successive repaints start one character further each.
    qsizetype first = text.indexOf(strip->shownText());
    ASSERT_GE(first, 0);
    // Each change of the shown text must start one character further on. The wait is for the next
    // repaint, not a fixed time.
    for (qsizetype k = first + 1; k < first + 4; ++k) {
        const QString before = strip->shownText();
        ASSERT_TRUE(QTest::qWaitFor([&] { return strip->shownText() != before; }, 2000));
        EXPECT_EQ(strip->shownText(), text.mid(k));
    }

    const QImage image = strip->grab().toImage();
    ASSERT_EQ(image.size(), kOver.size());
    // 0x0000FF reads as pure red, the background expected at the top-right pixel.
    EXPECT_EQ(QColor(image.pixel(image.width() - 1, 0)), QColor(255, 0, 0));
    bool whiteInk = false;
    // Any near-white pixel counts as text ink, since glyph edges may blend with the red.
    for (int y = 0; y < image.height() && !whiteInk; ++y) {
        for (int x = 0; x < image.width() && !whiteInk; ++x) {
            const QColor c(image.pixel(x, y));
            whiteInk = c.red() > 220 && c.green() > 220 && c.blue() > 220;
        }
    }
    EXPECT_TRUE(whiteInk) << "no white text on the strip";

    // Duration 2: the first build and ticks 1 and 2 show it, tick 3 removes the strip.
    ASSERT_TRUE(WaitForEnd());
    // The strip may already be deleted, which the QPointer shows as null, or only hidden.
    EXPECT_TRUE(strip.isNull() || !strip->isVisible());
    // The text running out is a normal end: code 0 and no status.
    EXPECT_EQ(ticker.ExitCode(), 0);
    EXPECT_EQ(ticker.StatusText(), "");
    // A short wait lets any deferred deletion run before the strip's absence is checked.
    QTest::qWait(50);
    EXPECT_EQ(Strip(), nullptr);
}

TEST_F(TickerStripTest, ShortTextStaysPut) {
    ASSERT_TRUE(Start(Item("Hi")));
    ASSERT_TRUE(WaitForStrip());
    TickerStrip* strip = Strip();
    // The strip keeps repainting during the wait, but text that fits keeps offset 0.
    QTest::qWait(500);
    EXPECT_EQ(strip->shownText(), "Hi");
    EXPECT_EQ(strip->state().scrollOffset(), 0u);
}

TEST_F(TickerStripTest, EmptyFirstTextIsNeverShownAndEndsAtTheFirstRebuild) {
    // Neither item matches: OTHER is not a key, and "hangman" differs in case. So the first text
    // is empty.
    ASSERT_TRUE(Start(Item("elsewhere", 100, "OTHER") + Item("later", 100, "hangman")));
    ASSERT_TRUE(WaitForStrip());
    // The strip widget exists but stays hidden, and the first rebuild ends the run with code 0.
    EXPECT_FALSE(Strip()->isVisible());
    ASSERT_TRUE(WaitForEnd(3000));
    EXPECT_EQ(ticker.ExitCode(), 0);
    QTest::qWait(50);
    EXPECT_EQ(Strip(), nullptr);
}

TEST_F(TickerStripTest, ClosingTheWindowEndsTheRun) {
    ASSERT_TRUE(Start(Item(kLong)));
    ASSERT_TRUE(WaitForStrip());
    // Deleting the window while the strip runs sets exit code 0 at once, checked without waiting.
    delete parent.data();
    EXPECT_EQ(ticker.ExitCode(), 0);
}

TEST_F(TickerStripTest, WindowGoneBeforeTheFileArrives) {
    // Gated, so the window is gone before the file is handed over.
    auto downloader = std::make_shared<LocalDownloader>(scratch, Item(kLong), true);
    ASSERT_TRUE(Start(downloader));
    delete parent.data();
    downloader->released = true;
    // Joining the thread makes sure the downloader has returned, and the short wait lets the event
    // loop handle the outcome.
    ticker.WaitForThread();
    QTest::qWait(50);
    EXPECT_EQ(ticker.ExitCode(), 1);
    EXPECT_EQ(ticker.StatusText(), "Wrong resource ID or window handle");
}

TEST_F(TickerStripTest, NoWindowOrNoRectangleStopsWithItsReason) {
    {
        // A separate ticker, so the fixture's ticker is still free for the second start below.
        StatusBarTicker other;
        other.Setup(1010, "https://127.0.0.1/tickertext/ticker.txt", {"ALL"}, 0xFFFFFF, 0xFF);
        // StartTicker returns true even with a null window; the missing window is reported as the
        // outcome.
        ASSERT_TRUE(StartTicker(other, nullptr, kOver,
                                std::make_shared<LocalDownloader>(scratch, Item("x")), clock));
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return other.ExitCode() != TickerOutcome::kRunning; }, 5000));
        EXPECT_EQ(other.ExitCode(), 1);
        EXPECT_EQ(other.StatusText(), "Wrong resource ID or window handle");
    }
    // An empty QRect has no size, so the run fails with the size status and never makes a strip.
    ASSERT_TRUE(Start(std::make_shared<LocalDownloader>(scratch, Item("x")), QRect()));
    ASSERT_TRUE(WaitForEnd());
    EXPECT_EQ(ticker.ExitCode(), 1);
    EXPECT_EQ(ticker.StatusText(), "Failed to get size of the status bar");
    EXPECT_EQ(Strip(), nullptr);
}

TEST_F(TickerStripTest, LiesOverTheStatusBarControlAsItStandsWhenTheFileComes) {
    auto* control = new QWidget(parent);
    control->setGeometry(10, 10, 50, 10);
    control->hide();
    auto downloader = std::make_shared<LocalDownloader>(scratch, Item(kLong), true);
    // The overload taking a control reads the control's geometry only when the file arrives, as
    // the result shows.
    ASSERT_TRUE(StartTicker(ticker, control, downloader, clock));
    control->setGeometry(kOver);  // laid out after the start, before the file is read
    downloader->released = true;
    ASSERT_TRUE(WaitForStrip());
    EXPECT_EQ(Strip()->geometry(), kOver);
    EXPECT_TRUE(Strip()->isVisible());
}

TEST_F(TickerStripTest, StatusBarControlGoneBeforeTheFileComes) {
    auto* control = new QWidget(parent);
    control->setGeometry(kOver);
    auto downloader = std::make_shared<LocalDownloader>(scratch, Item(kLong), true);
    ASSERT_TRUE(StartTicker(ticker, control, downloader, clock));
    // Deleting the control before release ends the run with the window status and no strip.
    delete control;
    downloader->released = true;
    ASSERT_TRUE(WaitForEnd());
    EXPECT_EQ(ticker.ExitCode(), 1);
    EXPECT_EQ(ticker.StatusText(), "Wrong resource ID or window handle");
    QTest::qWait(50);
    EXPECT_EQ(Strip(), nullptr);
}

TEST_F(TickerStripTest, StaysOffWithoutASource) {
    // An empty source makes StartTicker return false, and the exit code stays at kRunning.
    ticker.Setup(1010, "", {"ALL"}, 0xFFFFFF, 0x0000FF);
    EXPECT_FALSE(Start(Item("x")));
    QTest::qWait(50);
    EXPECT_EQ(Strip(), nullptr);
    EXPECT_EQ(ticker.ExitCode(), TickerOutcome::kRunning);
}

TEST(TickerColour, ReadsBlueGreenRed) {
    // Colours are stored blue, green, red from the high byte down. 0x123456 gives red 0x56, green
    // 0x34 and blue 0x12.
    EXPECT_EQ(TickerColour(0x0000FF), QColor(255, 0, 0));
    EXPECT_EQ(TickerColour(0xFFFFFF), QColor(255, 255, 255));
    EXPECT_EQ(TickerColour(0x123456), QColor(0x56, 0x34, 0x12));
}

}  // namespace
}  // namespace tresmic
