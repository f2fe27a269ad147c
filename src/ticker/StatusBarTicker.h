#pragma once
// The news ticker: its configuration, its thread (download, read, parse) and how it ended.
// The strip that shows the text belongs to the window system's side and reports back here.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ticker/TickerDownloader.h"
#include "ticker/TickerItem.h"

namespace tresmic {

// Why the ticker stopped early; nothing shows them to the user.
inline constexpr const char* kTickerDownloadFailed = "Failed to download ticker file";
inline constexpr const char* kTickerOpenFailed = "Failed to open ticker file";
inline constexpr const char* kTickerFileEmpty = "Ticker file is empty";
inline constexpr const char* kTickerNoStatusBar = "Wrong resource ID or window handle";
inline constexpr const char* kTickerNoStatusBarSize = "Failed to get size of the status bar";
inline constexpr const char* kTickerNoWindow = "Failed to create ticker window";

// The main window's ticker: the keys of the items meant for this program, in order, and the
// strip's colours (0xBBGGRR): white text on red.
std::vector<std::string> ProgramTickerKeys();
inline constexpr std::uint32_t kProgramTickerText = 0xFFFFFF;
inline constexpr std::uint32_t kProgramTickerBack = 0x0000FF;

// The run's end, shared by the ticker's thread and the strip, which may outlive each other.
class TickerOutcome {
  public:
    static constexpr int kRunning = -1;

    // Records the end of the run once: 0 after the strip ran and was removed, 1 when the
    // ticker stopped early; statusText is null or one of the texts above.
    void End(int exitCode, const char* statusText);
    void ClearStatus() { status_.store(nullptr, std::memory_order_release); }
    std::string StatusText() const;
    int ExitCode() const { return exitCode_.load(std::memory_order_acquire); }

  private:
    std::atomic<const char*> status_{nullptr};
    std::atomic<int> exitCode_{kRunning};
    std::atomic<bool> ended_{false};
};

class StatusBarTicker {
  public:
    // Called on the ticker's thread with the parsed items; it must hand them over to the
    // thread that owns the strip.
    using ItemsReady = std::function<void(std::vector<TickerItem>)>;

    StatusBarTicker() = default;
    // Asks a running download to stop and waits for the ticker's thread, so that the thread
    // never outlives the object it works on.
    virtual ~StatusBarTicker();
    StatusBarTicker(const StatusBarTicker&) = delete;
    StatusBarTicker& operator=(const StatusBarTicker&) = delete;

    // Stores the configuration (the keys are copied) and empties StatusText.
    void Setup(int statusBarId, std::string sourceUrl, const std::vector<std::string>& keys,
               std::uint32_t textColour, std::uint32_t backgroundColour);

    // Starts the ticker's thread, once per object. False when the ticker was started before,
    // has no source URL or downloader, or the thread cannot be created.
    bool StartTicker(std::shared_ptr<TickerDownloader> downloader, ItemsReady ready);
    // Waits until the ticker's thread has done its part.
    void WaitForThread();

    std::string StatusText() const { return outcome_->StatusText(); }
    // TickerOutcome::kRunning until the run ended, then its exit code.
    int ExitCode() const { return outcome_->ExitCode(); }
    const std::shared_ptr<TickerOutcome>& outcome() const { return outcome_; }

    int statusBarId() const { return statusBarId_; }
    const std::string& sourceUrl() const { return sourceUrl_; }
    const std::vector<std::string>& keys() const { return keys_; }
    // 0x00BBGGRR
    std::uint32_t textColour() const { return textColour_; }
    std::uint32_t backgroundColour() const { return backgroundColour_; }

  private:
    friend int RunTicker(StatusBarTicker* ticker);

    int statusBarId_ = 0;
    std::string sourceUrl_;
    std::vector<std::string> keys_;
    std::uint32_t textColour_ = 0;
    std::uint32_t backgroundColour_ = 0;

    std::shared_ptr<TickerOutcome> outcome_ = std::make_shared<TickerOutcome>();
    std::shared_ptr<TickerDownloader> downloader_;
    ItemsReady ready_;
    std::atomic<bool> cancel_{false};
    bool started_ = false;
    std::thread thread_;
};

// The ticker thread's work: download, read and delete the file, parse it and hand the items
// on. 1 when the ticker stopped early (StatusText tells why) or ticker is null, else 0.
int RunTicker(StatusBarTicker* ticker);

}  // namespace tresmic
