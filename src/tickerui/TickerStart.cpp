#include "tickerui/TickerStart.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <mutex>
#include <utility>
#include <vector>

#include "net/CurlTickerDownloader.h"
#include "platform/SystemClock.h"
#include "settings/TickerSettings.h"
#include "ticker/TickerSource.h"
#include "tickerui/TickerStrip.h"

namespace tresmic {
namespace {

constexpr int kStatusBarId = 1010;

// Lives on the user-interface thread and makes the strip when the items arrive. The ticker's
// thread reaches it only through the mailbox, which forgets it when it goes.
class TickerLauncher : public QObject {
  public:
    struct Mailbox {
        std::mutex mutex;
        TickerLauncher* target = nullptr;
    };

    // Over `over` in parent, or, with a status bar given, over the status bar as it stands
    // when the file has come.
    TickerLauncher(QObject* owner, QWidget* parent, QRect over, QWidget* statusBar,
                   const StatusBarTicker& ticker, std::shared_ptr<const Clock> clock)
        : QObject(owner),
          mailbox_(std::make_shared<Mailbox>()),
          parent_(parent),
          over_(over),
          statusBar_(statusBar),
          fromStatusBar_(statusBar != nullptr),
          keys_(ticker.keys()),
          textColour_(ticker.textColour()),
          backgroundColour_(ticker.backgroundColour()),
          clock_(std::move(clock)),
          outcome_(ticker.outcome()) {
        mailbox_->target = this;
    }
    ~TickerLauncher() override {
        const std::lock_guard<std::mutex> lock(mailbox_->mutex);
        mailbox_->target = nullptr;
        if (!delivered_) {
            outcome_->End(1, kTickerNoStatusBar);  // the window went before the file came
        }
    }

    const std::shared_ptr<Mailbox>& mailbox() const { return mailbox_; }
    // Nothing will come: going reports nothing.
    void Dismiss() { delivered_ = true; }

    // On the ticker's thread.
    static void Post(const std::shared_ptr<Mailbox>& mailbox, std::vector<TickerItem> items) {
        const std::lock_guard<std::mutex> lock(mailbox->mutex);
        TickerLauncher* target = mailbox->target;
        if (target == nullptr) {
            return;
        }
        QMetaObject::invokeMethod(
            target,
            [target, items = std::move(items)]() mutable { target->Deliver(std::move(items)); },
            Qt::QueuedConnection);
    }

  private:
    void Deliver(std::vector<TickerItem> items) {
        delivered_ = true;
        deleteLater();
        QWidget* parent = parent_.data();
        QRect over = over_;
        if (fromStatusBar_) {
            parent = statusBar_.isNull() ? nullptr : statusBar_->parentWidget();
            over = parent != nullptr ? statusBar_->geometry() : QRect();
        }
        if (parent == nullptr) {
            outcome_->End(1, kTickerNoStatusBar);
            return;
        }
        if (!over.isValid()) {
            outcome_->End(1, kTickerNoStatusBarSize);
            return;
        }
        new TickerStrip(parent, over, std::move(items), keys_, textColour_, backgroundColour_,
                        clock_, outcome_);
    }

    std::shared_ptr<Mailbox> mailbox_;
    QPointer<QWidget> parent_;
    QRect over_;
    QPointer<QWidget> statusBar_;
    bool fromStatusBar_;
    std::vector<std::string> keys_;
    std::uint32_t textColour_;
    std::uint32_t backgroundColour_;
    std::shared_ptr<const Clock> clock_;
    std::shared_ptr<TickerOutcome> outcome_;
    bool delivered_ = false;
};

std::shared_ptr<TickerDownloader> SettingsDownloader() {
    TickerDownloadLimits limits;
    limits.caFile = LoadTickerSettings().TickerCAFile;
    return std::make_shared<CurlTickerDownloader>(limits);
}

bool Launch(StatusBarTicker& ticker, QWidget* parent, QRect over, QWidget* statusBar,
            std::shared_ptr<TickerDownloader> downloader, std::shared_ptr<const Clock> clock) {
    if (ticker.sourceUrl().empty() || !downloader || !clock) {
        return false;
    }
    // The launcher goes with the window; without one it stays with the application, to
    // report the missing window.
    QObject* owner = statusBar != nullptr ? static_cast<QObject*>(statusBar)
                     : parent != nullptr  ? static_cast<QObject*>(parent)
                                          : static_cast<QObject*>(QCoreApplication::instance());
    auto* launcher = new TickerLauncher(owner, parent, over, statusBar, ticker, std::move(clock));
    std::shared_ptr<TickerLauncher::Mailbox> mailbox = launcher->mailbox();
    const bool started =
        ticker.StartTicker(std::move(downloader), [mailbox](std::vector<TickerItem> items) {
            TickerLauncher::Post(mailbox, std::move(items));
        });
    if (!started) {
        launcher->Dismiss();
        delete launcher;
    }
    return started;
}

}  // namespace

void SetupTicker(StatusBarTicker& ticker) {
    ticker.Setup(kStatusBarId, TickerSourceUrl(LoadTickerSettings().TickerURL),
                 ProgramTickerKeys(), kProgramTickerText, kProgramTickerBack);
}

bool StartTicker(StatusBarTicker& ticker, QWidget* parent, QRect over) {
    return Launch(ticker, parent, over, nullptr, SettingsDownloader(),
                  std::make_shared<SystemClock>());
}

bool StartTicker(StatusBarTicker& ticker, QWidget* statusBar) {
    if (statusBar == nullptr) {
        return false;
    }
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
