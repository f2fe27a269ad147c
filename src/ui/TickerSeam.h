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

// Configures the process's ticker for the main window: the source from "TickerURL:", the keys and
// colours given.
void SetupNewsTicker(const NewsTickerSetup& setup);
// Starts the ticker's download thread; the strip appears over the host when the file has been
// read. Nothing happens while the ticker is off (no "TickerURL:").
void StartNewsTicker();

}  // namespace tresmic::ui
