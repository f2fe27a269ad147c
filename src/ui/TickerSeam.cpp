#include "ui/TickerSeam.h"

namespace tresmic::ui {

void SetupNewsTicker(const NewsTickerSetup&) {}

void StartNewsTicker() {}

}  // namespace tresmic::ui
