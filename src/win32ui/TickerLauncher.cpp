/*
 * Bridges the ticker's download thread and a window's thread. The hand-over's sink stores the
 * items in a shared slot under a mutex, then posts message to the window. Deliver, called on the
 * window's thread, takes the items out and builds a TickerStrip over the host control. The keys
 * and colours are copied from the ticker at construction, so later changes to the ticker do not
 * reach the strip.
 */
#include "win32ui/TickerLauncher.h"

#include <utility>

#include "win32ui/TickerStrip.h"

namespace tresmic::win32ui {

TickerLauncher::TickerLauncher(HWND window, UINT message, int host_id,
                               const StatusBarTicker& ticker, std::shared_ptr<const Clock> clock)
    : window_(window),
      message_(message),
      hostId_(host_id),
      keys_(ticker.keys()),
      textColour_(ticker.textColour()),
      backgroundColour_(ticker.backgroundColour()),
      clock_(std::move(clock)),
      outcome_(ticker.outcome()),
      handOver_(ticker.outcome(), [slot = slot_, window, message](std::vector<TickerItem> items) {
          {
              // The lambda holds its own copy of the slot pointer, which is set first because
              // slot_ is declared before handOver_, so the slot stays alive even if the thread
              // finishes after the launcher.
              const std::lock_guard<std::mutex> lock(slot->mutex);
              slot->items = std::move(items);
          }
          // A window gone by now takes no message; the items then stay in the slot.
          PostMessageW(window, message, 0, 0);
      }) {}

bool TickerLauncher::Start(StatusBarTicker& ticker, std::shared_ptr<TickerDownloader> downloader) {
    // Nothing can arrive without a source, a downloader or a clock, so the hand-over is dismissed
    // at once.
    if (ticker.sourceUrl().empty() || !downloader || !clock_) {
        handOver_.Dismiss();
        return false;
    }
    const bool started = ticker.StartTicker(std::move(downloader), handOver_.Sink());
    if (!started) {
        handOver_.Dismiss();
    }
    return started;
}

HWND TickerLauncher::Deliver() {
    std::optional<std::vector<TickerItem>> items;
    {
        const std::lock_guard<std::mutex> lock(slot_->mutex);
        // Swapping leaves the slot empty, so a second message for the same items returns null.
        items.swap(slot_->items);
    }
    if (!items) {
        return nullptr;
    }
    // The host's screen rectangle is mapped into the window's client coordinates, which is the
    // form Create expects.
    const HWND host = IsWindow(window_) ? GetDlgItem(window_, hostId_) : nullptr;
    RECT over{};
    if (host != nullptr) {
        GetWindowRect(host, &over);
        MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&over), 2);
    }
    // Arrived is told whether the host exists and has any area; when it returns false, no strip is
    // made.
    if (!handOver_.Arrived(host != nullptr, !IsRectEmpty(&over))) {
        return nullptr;
    }
    return TickerStrip::Create(window_, over, std::move(*items), keys_, textColour_,
                               backgroundColour_, clock_, outcome_);
}

}  // namespace tresmic::win32ui
