/*
 * Maps integer timer ids to QTimers that are created on first Arm and owned by the map. Kill only
 * stops a timer, so its entry and timeout connection are kept for the next Arm. Every timeout goes
 * through Fire, which gives the window handler the first chance at the id and passes the rest to
 * the handler set with SetHandler.
 */
#include "ui/QtTimers.h"

#include <limits>

namespace tresmic::ui {

QtTimers::QtTimers(std::function<bool(int)> window_handler, QObject* parent)
    : QObject(parent), windowHandler_(std::move(window_handler)) {}

QtTimers::~QtTimers() = default;

void QtTimers::SetHandler(Handler handler) {
    handler_ = std::move(handler);
}

void QtTimers::Arm(int timer_id, std::uint32_t period_ms) {
    // operator[] inserts an empty pointer for an id seen for the first time; the next lines fill
    // it.
    std::unique_ptr<QTimer>& timer = timers_[timer_id];
    if (!timer) {
        timer = std::make_unique<QTimer>();
        timer->setTimerType(Qt::PreciseTimer);
        connect(timer.get(), &QTimer::timeout, this, [this, timer_id] { Fire(timer_id); });
    }
    // QTimer::start takes an int, so periods above INT_MAX are capped; 0xFFFFFFFF would otherwise
    // turn negative in the cast.
    const auto capped = std::min<std::uint32_t>(
        period_ms, static_cast<std::uint32_t>(std::numeric_limits<int>::max()));
    // start() on a running timer restarts its countdown with the new period.
    timer->start(static_cast<int>(capped));
}

void QtTimers::Kill(int timer_id) {
    const auto it = timers_.find(timer_id);
    if (it != timers_.end()) {
        // The entry stays, so IntervalMs still reports the last period while IsArmed is false.
        it->second->stop();
    }
}

bool QtTimers::IsArmed(int timer_id) const {
    const auto it = timers_.find(timer_id);
    return it != timers_.end() && it->second->isActive();
}

int QtTimers::IntervalMs(int timer_id) const {
    const auto it = timers_.find(timer_id);
    // -1 marks an id that was never armed.
    return it == timers_.end() ? -1 : it->second->interval();
}

void QtTimers::Fire(int timer_id) {
    // A timer killed by an earlier handler in the same round of events stays quiet.
    if (!IsArmed(timer_id)) {
        return;
    }
    // A true result ends the expiry here, so the general handler never sees ids the window claims.
    if (windowHandler_ && windowHandler_(timer_id)) {
        return;
    }
    if (handler_) {
        handler_(timer_id);
    }
}

}  // namespace tresmic::ui
