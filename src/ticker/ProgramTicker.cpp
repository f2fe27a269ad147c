/*
 * Configures the main window's ticker from the TickerURL setting, which TickerSourceUrl turns into
 * a full source address or an empty one.
 */
#include "ticker/ProgramTicker.h"

#include "app/ResourceIds.h"
#include "settings/TickerSettings.h"
#include "ticker/TickerSource.h"

namespace tresmic {

void SetupProgramTicker(StatusBarTicker& ticker) {
    ticker.Setup(IDC_TICKER_HOST, TickerSourceUrl(LoadTickerSettings().TickerURL),
                 ProgramTickerKeys(), kProgramTickerText, kProgramTickerBack);
}

}  // namespace tresmic
