/*
 * Hands parsed items from the ticker's thread to the window through a shared mailbox whose post
 * function is cleared under a mutex when the handover is destroyed. The sink lambda keeps the
 * mailbox alive, not the handover, so a late delivery finds post empty and drops the items.
 */
#include "ticker/TickerHandOver.h"

#include <utility>

namespace tresmic {

TickerHandOver::TickerHandOver(std::shared_ptr<TickerOutcome> outcome, Post post)
    : mailbox_(std::make_shared<Mailbox>()), outcome_(std::move(outcome)) {
    mailbox_->post = std::move(post);
}

TickerHandOver::~TickerHandOver() {
    {
        const std::lock_guard<std::mutex> lock(mailbox_->mutex);
        mailbox_->post = nullptr;
    }
    // delivered_ is set only by Arrived or Dismiss on the window's side.
    if (!delivered_) {
        outcome_->End(1, kTickerNoStatusBar);  // the window went before the file came
    }
}

std::function<void(std::vector<TickerItem>)> TickerHandOver::Sink() const {
    return [mailbox = mailbox_](std::vector<TickerItem> items) {
        // Held while posting, so that the window cannot go half-way.
        const std::lock_guard<std::mutex> lock(mailbox->mutex);
        if (mailbox->post) {
            mailbox->post(std::move(items));
        }
    };
}

bool TickerHandOver::Arrived(bool window_exists, bool area_valid) {
    delivered_ = true;
    if (!window_exists) {
        outcome_->End(1, kTickerNoStatusBar);
        return false;
    }
    if (!area_valid) {
        outcome_->End(1, kTickerNoStatusBarSize);
        return false;
    }
    return true;
}

}  // namespace tresmic
