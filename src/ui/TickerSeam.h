#pragma once
// Where start-up hands over to the news ticker strip (built separately).
#include <QWidget>
#include <cstdint>
#include <string>
#include <vector>

namespace tresmic::ui {

struct NewsTickerSetup {
    QWidget* mainWindow = nullptr;
    // Control 1010, the strip's host over the status bar.
    QWidget* host = nullptr;
    std::vector<std::string> keywords;
    std::uint32_t textColour = 0xFFFFFF;        // 0x00BBGGRR
    std::uint32_t backgroundColour = 0x0000FF;  // red
};

// Configures the ticker for the main window. Until the ticker strip is wired in, does nothing.
void SetupNewsTicker(const NewsTickerSetup& setup);
// Starts the ticker's download thread. Until the ticker strip is wired in, does nothing.
void StartNewsTicker();

}  // namespace tresmic::ui
