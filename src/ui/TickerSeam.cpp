#include "ui/TickerSeam.h"

#include <QPointer>

#include "settings/TickerSettings.h"
#include "ticker/StatusBarTicker.h"
#include "ticker/TickerSource.h"
#include "tickerui/TickerStart.h"
#include "ui/ResourceIds.h"

namespace tresmic::ui {

namespace {

// The one ticker of the process; its destructor waits for the download thread at exit.
StatusBarTicker& ProcessTicker() {
    static StatusBarTicker ticker;
    return ticker;
}

QPointer<QWidget> g_host;

}  // namespace

void SetupNewsTicker(const NewsTickerSetup& setup) {
    g_host = setup.host;
    ProcessTicker().Setup(kTickerHostId, TickerSourceUrl(LoadTickerSettings().TickerURL),
                          setup.keywords, setup.textColour, setup.backgroundColour);
}

void StartNewsTicker() {
    if (g_host) {
        StartTicker(ProcessTicker(), g_host.data());
    }
}

}  // namespace tresmic::ui
