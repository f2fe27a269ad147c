#include "ui/QtEventLoop.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace tresmic::ui {

void QtMessagePump::PumpMessages() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void QtUiDispatcher::Post(std::function<void()> call) {
    // The target outlives every worker: the window shuts the engine down before it goes.
    if (target_ == nullptr) {
        return;
    }
    QMetaObject::invokeMethod(target_, std::move(call), Qt::QueuedConnection);
}

}  // namespace tresmic::ui
