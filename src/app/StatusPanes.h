#pragma once
// The five text panes drawn on the main window's skin.
#include <array>
#include <string>

namespace tresmic {

constexpr int kStatusLinePane = 0;
constexpr int kElapsedPane = 1;
constexpr int kGamesPane = 2;
constexpr int kBestPane = 3;
constexpr int kTokensPane = 4;
constexpr int kPaneCount = 5;

using PaneTexts = std::array<std::string, kPaneCount>;

// Writes the five panes to path, one a line, replacing the file as a whole so that a reader never
// sees half of it (--stats-file, read by scripts). A failure is told on stderr.
bool WriteStatsFile(const std::string& path, const PaneTexts& panes);

enum class Redraw : bool { No = false, Yes = true };

class StatusPanes {
  public:
    virtual ~StatusPanes() = default;

    // Sets the text of pane 0 ... 4 (higher numbers are ignored), repainting it on request.
    virtual void SetStatusText(int pane, const std::string& text, Redraw redraw) = 0;
};

}  // namespace tresmic
