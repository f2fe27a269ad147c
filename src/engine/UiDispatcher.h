#pragma once
// The way other threads reach the user-interface thread: calls queued to its event loop.
#include <functional>

namespace tresmic {

class UiDispatcher {
  public:
    virtual ~UiDispatcher() = default;
    // Queues call to run once on the user-interface thread; may be called from any thread. A
    // dispatcher whose thread is gone may drop it. Running it at once is allowed only when the
    // caller is itself on the user-interface thread.
    virtual void Post(std::function<void()> call) = 0;
};

}  // namespace tresmic
