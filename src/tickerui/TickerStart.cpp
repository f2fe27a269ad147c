/*
 * Connects a ticker run to the window. Launch makes a launcher owned by the window and hands its
 * sink to StatusBarTicker::StartTicker. The launcher's callback, called from the ticker's thread,
 * posts the items to the user-interface thread. There Deliver picks the parent and the rectangle,
 * asks the hand-over whether the strip may be made, and creates it; the launcher deletes itself in
 * every case. The public StartTicker overloads only choose the downloader, the clock and the
 * placement.
 */
#include "tickerui/TickerStart.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <utility>
#include <vector>

#include "net/CurlTickerDownloader.h"
#include "platform/SystemClock.h"
#include "settings/TickerSettings.h"
#include "ticker/ProgramTicker.h"
#include "ticker/TickerHandOver.h"
#include "tickerui/TickerStrip.h"

namespace tresmic {
namespace {

// Lives on the user-interface thread and makes the strip when the items arrive; the hand-over
// brings them from the ticker's thread and forgets this launcher when it goes.
class TickerLauncher : public QObject {
  public:
    // Over `over` in parent, or, with a status bar given, over the status bar as it stands
    // when the file has come.
    TickerLauncher(QObject* owner, QWidget* parent, QRect over, QWidget* statusBar,
                   const StatusBarTicker& ticker, std::shared_ptr<const Clock> clock)
        : QObject(owner),
          handOver_(ticker.outcome(),
                    [this](std::vector<TickerItem> items) {
                        // A queued call runs the lambda on the launcher's own thread, the one it
                        // was made on, not the caller's; if the launcher is gone by then, Qt drops
                        // the call.
                        QMetaObject::invokeMethod(
                            this,
                            [this, items = std::move(items)]() mutable {
                                Deliver(std::move(items));
                            },
                            Qt::QueuedConnection);
                    }),
          parent_(parent),
          over_(over),
          statusBar_(statusBar),
          fromStatusBar_(statusBar != nullptr),
          keys_(ticker.keys()),
          textColour_(ticker.textColour()),
          backgroundColour_(ticker.backgroundColour()),
          clock_(std::move(clock)),
          outcome_(ticker.outcome()) {}

    TickerHandOver& handOver() { return handOver_; }

  private:
    void Deliver(std::vector<TickerItem> items) {
        // Deleted once control returns to the event loop, whichever way this call ends, so no
        // launcher outlives its one delivery.
        deleteLater();
        QWidget* parent = parent_.data();
        QRect over = over_;
        if (fromStatusBar_) {
            // The status bar's parent and geometry are read now, on arrival; QPointer reads null
            // once the widget is destroyed, which gives no parent and an invalid rectangle.
            parent = statusBar_.isNull() ? nullptr : statusBar_->parentWidget();
            over = parent != nullptr ? statusBar_->geometry() : QRect();
        }
        // When the hand-over refuses, no strip is made.
        if (!handOver_.Arrived(parent != nullptr, over.isValid())) {
            return;
        }
        // Parent owns the strip through Qt's parent chain; the strip reports its own end to
        // outcome_.
        new TickerStrip(parent, over, std::move(items), keys_, textColour_, backgroundColour_,
                        clock_, outcome_);
    }

    TickerHandOver handOver_;
    QPointer<QWidget> parent_;
    QRect over_;
    QPointer<QWidget> statusBar_;
    bool fromStatusBar_;
    std::vector<std::string> keys_;
    std::uint32_t textColour_;
    std::uint32_t backgroundColour_;
    std::shared_ptr<const Clock> clock_;
    std::shared_ptr<TickerOutcome> outcome_;
};

std::shared_ptr<TickerDownloader> SettingsDownloader() {
    TickerDownloadLimits limits;
    // Only the CA file comes from the settings; the other limits keep their defaults.
    limits.caFile = LoadTickerSettings().TickerCAFile;
    return std::make_shared<CurlTickerDownloader>(limits);
}

bool Launch(StatusBarTicker& ticker, QWidget* parent, QRect over, QWidget* statusBar,
            std::shared_ptr<TickerDownloader> downloader, std::shared_ptr<const Clock> clock) {
    // An empty source URL means the ticker is off.
    if (ticker.sourceUrl().empty() || !downloader || !clock) {
        return false;
    }
    // The launcher goes with the window; without one it stays with the application, to
    // report the missing window.
    QObject* owner = statusBar != nullptr ? static_cast<QObject*>(statusBar)
                     : parent != nullptr  ? static_cast<QObject*>(parent)
                                          : static_cast<QObject*>(QCoreApplication::instance());
    auto* launcher = new TickerLauncher(owner, parent, over, statusBar, ticker, std::move(clock));
    // On failure the hand-over is dismissed while the launcher still exists, and the launcher is
    // then deleted at once, since no delivery will come.
    const bool started = ticker.StartTicker(std::move(downloader), launcher->handOver().Sink());
    if (!started) {
        launcher->handOver().Dismiss();
        delete launcher;
    }
    return started;
}

}  // namespace

void SetupTicker(StatusBarTicker& ticker) { SetupProgramTicker(ticker); }

bool StartTicker(StatusBarTicker& ticker, QWidget* parent, QRect over) {
    return Launch(ticker, parent, over, nullptr, SettingsDownloader(),
                  std::make_shared<SystemClock>());
}

bool StartTicker(StatusBarTicker& ticker, QWidget* statusBar) {
    if (statusBar == nullptr) {
        return false;
    }
    // QRect() only fills the slot: with a status bar given, Deliver takes the geometry on arrival.
    return Launch(ticker, statusBar->parentWidget(), QRect(), statusBar, SettingsDownloader(),
                  std::make_shared<SystemClock>());
}

bool StartTicker(StatusBarTicker& ticker, QWidget* parent, QRect over,
                 std::shared_ptr<TickerDownloader> downloader, std::shared_ptr<const Clock> clock) {
    return Launch(ticker, parent, over, nullptr, std::move(downloader), std::move(clock));
}

bool StartTicker(StatusBarTicker& ticker, QWidget* statusBar,
                 std::shared_ptr<TickerDownloader> downloader, std::shared_ptr<const Clock> clock) {
    if (statusBar == nullptr) {
        return false;
    }
    return Launch(ticker, statusBar->parentWidget(), QRect(), statusBar, std::move(downloader),
                  std::move(clock));
}

}  // namespace tresmic
