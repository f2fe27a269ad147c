#pragma once
// Starting the ticker from a window: the download runs on the ticker's own thread; the items
// come back as a message posted to the window, which then calls Deliver, and the strip is made
// over the host control as it stands at that moment.
#include <windows.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "ticker/StatusBarTicker.h"
#include "ticker/TickerDownloader.h"
#include "ticker/TickerHandOver.h"

namespace tresmic::win32ui {

class TickerLauncher {
  public:
    // window is sent message when the items have come; the strip covers its control host_id.
    // Takes ticker's configuration as it stands (after Setup).
    TickerLauncher(HWND window, UINT message, int host_id, const StatusBarTicker& ticker,
                   std::shared_ptr<const Clock> clock);
    // Items that come later are dropped; a run that delivered nothing ends as having had no
    // window.
    ~TickerLauncher() = default;
    TickerLauncher(const TickerLauncher&) = delete;
    TickerLauncher& operator=(const TickerLauncher&) = delete;

    // Starts ticker's thread with downloader. False when the ticker is off (no source), was
    // started before, or has no downloader or clock.
    bool Start(StatusBarTicker& ticker, std::shared_ptr<TickerDownloader> downloader);
    // On the window's thread, on message: makes the strip; its handle, or null when nothing
    // came or the strip cannot be made (the run then ends with the reason).
    HWND Deliver();

  private:
    // The items between the ticker's thread and the window's message.
    struct Slot {
        std::mutex mutex;
        std::optional<std::vector<TickerItem>> items;
    };

    HWND window_;
    UINT message_;
    int hostId_;
    std::vector<std::string> keys_;
    std::uint32_t textColour_;
    std::uint32_t backgroundColour_;
    std::shared_ptr<const Clock> clock_;
    std::shared_ptr<TickerOutcome> outcome_;
    std::shared_ptr<Slot> slot_ = std::make_shared<Slot>();
    TickerHandOver handOver_;  // last: it goes first, before what its posts use
};

}  // namespace tresmic::win32ui
