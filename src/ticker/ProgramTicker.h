#pragma once
// The main window's ticker, the same in every front end.
#include "ticker/StatusBarTicker.h"

namespace tresmic {

// Configures ticker as the main window does: status bar 1010, the source from the
// "TickerURL:" setting (empty when the setting is empty or not a host: the ticker stays off),
// the keys "ALL", "HANGMAN", "WORD", "POGO", white text on red.
void SetupProgramTicker(StatusBarTicker& ticker);

}  // namespace tresmic
