#pragma once
// Starting the ticker from the main window: the download runs on the ticker's own thread, the
// strip is made on the user-interface thread once the file has been read.
#include <QRect>
#include <QWidget>
#include <memory>

#include "platform/Clock.h"
#include "ticker/StatusBarTicker.h"
#include "ticker/TickerDownloader.h"

namespace tresmic {

// Configures ticker as the main window does (SetupProgramTicker).
void SetupTicker(StatusBarTicker& ticker);

// Starts ticker (configured by Setup) with the HTTPS downloader of the settings' CA file and
// the system clock; the strip goes over `over`, in parent's coordinates. False when the
// ticker is off or was started before. Call on the user-interface thread; ticker must outlive
// parent's children (the process-wide ticker does).
bool StartTicker(StatusBarTicker& ticker, QWidget* parent, QRect over);

// The same over the status bar control itself (control 1010): the strip goes over its geometry
// in its parent window as it stands when the file has been read. False also without a control.
bool StartTicker(StatusBarTicker& ticker, QWidget* statusBar);

// Both with a downloader and clock of the caller's choice.
bool StartTicker(StatusBarTicker& ticker, QWidget* parent, QRect over,
                 std::shared_ptr<TickerDownloader> downloader, std::shared_ptr<const Clock> clock);
bool StartTicker(StatusBarTicker& ticker, QWidget* statusBar,
                 std::shared_ptr<TickerDownloader> downloader, std::shared_ptr<const Clock> clock);

}  // namespace tresmic
