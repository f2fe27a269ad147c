#pragma once
// Hands the downloaded items from the ticker's thread to the window that shows them. The window
// may go first: then the items are dropped, and the run ends as having had no window.
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "ticker/StatusBarTicker.h"
#include "ticker/TickerItem.h"

namespace tresmic {

class TickerHandOver {
  public:
    // Runs on the ticker's thread with the items; it must pass them on to the window's own
    // thread (a queued call) and return.
    using Post = std::function<void(std::vector<TickerItem>)>;

    TickerHandOver(std::shared_ptr<TickerOutcome> outcome, Post post);
    // Forgets the window: later items are dropped. Ends the run when nothing was delivered.
    ~TickerHandOver();
    TickerHandOver(const TickerHandOver&) = delete;
    TickerHandOver& operator=(const TickerHandOver&) = delete;

    // What StatusBarTicker::StartTicker is given: passes the items to Post while this lives.
    std::function<void(std::vector<TickerItem>)> Sink() const;
    // Nothing will come (the ticker did not start): going ends nothing.
    void Dismiss() { delivered_ = true; }

    // On the window's thread once the items arrived: whether the strip can be made, given that
    // the window it goes in still exists and the area it covers is not empty; else the run ends
    // with the reason.
    bool Arrived(bool window_exists, bool area_valid);

  private:
    struct Mailbox {
        std::mutex mutex;
        Post post;  // empty once the window went
    };
    std::shared_ptr<Mailbox> mailbox_;
    std::shared_ptr<TickerOutcome> outcome_;
    bool delivered_ = false;
};

}  // namespace tresmic
