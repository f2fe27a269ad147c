#pragma once
// A plain event loop for the user-interface thread of the command line and the tests: posted
// calls wait in a queue that the thread drains while it polls.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

#include "engine/UiDispatcher.h"

namespace tresmic {

class EventLoopDispatcher final : public UiDispatcher {
  public:
    EventLoopDispatcher() = default;
    // Drops the calls still queued without running them.
    ~EventLoopDispatcher() override;
    EventLoopDispatcher(const EventLoopDispatcher&) = delete;
    EventLoopDispatcher& operator=(const EventLoopDispatcher&) = delete;

    // Any thread: queues call for the thread that pumps.
    void Post(std::function<void()> call) override;
    // The pumping thread: runs queued calls as they arrive until duration has passed; returns
    // how many ran.
    size_t PumpFor(std::chrono::milliseconds duration);
    // The pumping thread: runs the calls queued now, without waiting; returns how many ran.
    size_t RunPending();
    // Number of calls waiting.
    size_t QueuedCount() const;

  private:
    bool RunOne(std::unique_lock<std::mutex>& lock);

    mutable std::mutex mutex_;
    std::condition_variable posted_;
    std::deque<std::function<void()>> queue_;
};

}  // namespace tresmic
