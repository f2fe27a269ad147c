#pragma once
// The window timers of the user-interface thread as one QTimer per id.
#include <QObject>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>

#include "platform/Timers.h"

namespace tresmic::ui {

class QtTimers final : public QObject, public Timers {
    Q_OBJECT
  public:
    // window_handler sees every expiry first and returns true for the ids it handles itself
    // (the tray timer); the rest go to the handler set with SetHandler.
    explicit QtTimers(std::function<bool(int timer_id)> window_handler = {},
                      QObject* parent = nullptr);
    ~QtTimers() override;

    void SetHandler(Handler handler) override;
    void Arm(int timer_id, std::uint32_t period_ms) override;
    void Kill(int timer_id) override;

    // Whether timer_id is armed, and its period.
    bool IsArmed(int timer_id) const;
    int IntervalMs(int timer_id) const;

  private:
    void Fire(int timer_id);

    std::function<bool(int)> windowHandler_;
    Handler handler_;
    std::map<int, std::unique_ptr<QTimer>> timers_;
};

}  // namespace tresmic::ui
