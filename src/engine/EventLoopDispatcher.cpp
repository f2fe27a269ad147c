/*
 * Any thread fills a mutex-guarded deque through Post, which wakes the pumping thread; PumpFor and
 * RunPending drain it there, popping one call at a time under the lock and running it with the
 * lock released.
 */
#include "engine/EventLoopDispatcher.h"

#include <utility>

namespace tresmic {

EventLoopDispatcher::~EventLoopDispatcher() {
    std::deque<std::function<void()>> dropped;
    {
        const std::lock_guard lock(mutex_);
        // Swapped out under the lock, the dropped calls and their captures are destroyed after it
        // is released.
        dropped.swap(queue_);
    }
}

void EventLoopDispatcher::Post(std::function<void()> call) {
    {
        const std::lock_guard lock(mutex_);
        queue_.push_back(std::move(call));
    }
    posted_.notify_one();
}

bool EventLoopDispatcher::RunOne(std::unique_lock<std::mutex>& lock) {
    if (queue_.empty()) {
        return false;
    }
    std::function<void()> call = std::move(queue_.front());
    queue_.pop_front();
    // Calls run unlocked: they may post again, and the poster waits for them elsewhere.
    lock.unlock();
    call();
    lock.lock();
    return true;
}

size_t EventLoopDispatcher::PumpFor(std::chrono::milliseconds duration) {
    const auto deadline = std::chrono::steady_clock::now() + duration;
    size_t ran = 0;
    std::unique_lock lock(mutex_);
    while (true) {
        while (RunOne(lock)) {
            ++ran;
        }
        // False only when the deadline passes with the queue empty; calls posted meanwhile wake
        // the wait and are drained first.
        if (!posted_.wait_until(lock, deadline, [&] { return !queue_.empty(); })) {
            return ran;
        }
    }
}

size_t EventLoopDispatcher::RunPending() {
    size_t ran = 0;
    std::unique_lock lock(mutex_);
    // Counting down from the size at entry leaves calls posted by running calls for a later pump.
    for (size_t n = queue_.size(); n > 0 && RunOne(lock); --n) {
        ++ran;
    }
    return ran;
}

size_t EventLoopDispatcher::QueuedCount() const {
    const std::lock_guard lock(mutex_);
    return queue_.size();
}

}  // namespace tresmic
