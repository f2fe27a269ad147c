/*
 * Runs the ticker's one-shot background job and records how it ended. StartTicker stores a
 * downloader and a callback, then starts a thread that calls RunTicker, which downloads to a
 * temporary file, reads and deletes it, parses the items and hands them to the callback. Every
 * early stop goes through TickerOutcome::End, where only the first call counts, so the thread and
 * the strip can both report without overwriting each other. The destructor sets cancel_ and joins,
 * so the thread never works on a destroyed object.
 */
#include "ticker/StatusBarTicker.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

#include "ticker/TickerFile.h"

namespace tresmic {

std::vector<std::string> ProgramTickerKeys() {
    return {"ALL", "HANGMAN", "WORD", "POGO"};
}

void TickerOutcome::End(int exitCode, const char* statusText) {
    // exchange lets the first caller win: a later End, from the strip or the thread, leaves code
    // and text as they were.
    if (ended_.exchange(true, std::memory_order_acq_rel)) {
        return;
    }
    if (statusText != nullptr) {
        status_.store(statusText, std::memory_order_release);
    }
    exitCode_.store(exitCode, std::memory_order_release);
}

std::string TickerOutcome::StatusText() const {
    const char* text = status_.load(std::memory_order_acquire);
    return text != nullptr ? std::string(text) : std::string();
}

StatusBarTicker::~StatusBarTicker() {
    cancel_.store(true, std::memory_order_release);
    WaitForThread();
}

void StatusBarTicker::Setup(int statusBarId, std::string sourceUrl,
                            const std::vector<std::string>& keys, std::uint32_t textColour,
                            std::uint32_t backgroundColour) {
    statusBarId_ = statusBarId;
    sourceUrl_ = std::move(sourceUrl);
    keys_ = keys;
    textColour_ = textColour;
    backgroundColour_ = backgroundColour;
    // Only the text is cleared; an exit code already recorded stays.
    outcome_->ClearStatus();
}

bool StatusBarTicker::StartTicker(std::shared_ptr<TickerDownloader> downloader, ItemsReady ready) {
    if (started_ || sourceUrl_.empty() || !downloader) {
        return false;
    }
    // Set before the thread is created, so a failed creation also blocks a second start; that
    // failure ends the run with code 1 and no text.
    started_ = true;
    downloader_ = std::move(downloader);
    ready_ = std::move(ready);
    try {
        thread_ = std::thread([this] { RunTicker(this); });
    } catch (const std::system_error&) {
        outcome_->End(1, nullptr);
        return false;
    }
    return true;
}

void StatusBarTicker::WaitForThread() {
    if (thread_.joinable()) {
        thread_.join();
    }
}

int RunTicker(StatusBarTicker* ticker) {
    if (ticker == nullptr) {
        return 1;
    }
    TickerOutcome& outcome = *ticker->outcome_;
    const auto stop = [&outcome](const char* status) {
        outcome.End(1, status);
        return 1;
    };
    if (ticker->downloader_ == nullptr) {
        return stop(kTickerDownloadFailed);
    }
    // Passing cancel_ lets the destructor cut a slow download short.
    const std::string path =
        ticker->downloader_->DownloadToTempFile(ticker->sourceUrl_, ticker->cancel_);
    if (path.empty()) {
        return stop(kTickerDownloadFailed);
    }

    std::string bytes;
    {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            std::error_code ec;
            std::filesystem::remove(path, ec);  // our own temporary file: never leave it behind
            return stop(kTickerOpenFailed);
        }
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::error_code ec;
    std::filesystem::remove(path, ec);

    std::vector<TickerItem> items;
    // A malformed line ends the reading; the items before it still count.
    ParseTickerFile(CutAtZeroByte(bytes), items);
    if (items.empty()) {
        return stop(kTickerFileEmpty);
    }
    // Items parsed after a cancel, or with no callback, are dropped; the run still ends with code
    // 1 but without status text.
    if (ticker->cancel_.load(std::memory_order_acquire) || !ticker->ready_) {
        return stop(nullptr);
    }
    ticker->ready_(std::move(items));
    return 0;
}

}  // namespace tresmic
