#pragma once
// The five text panes drawn on the main window's skin.
#include <string>

namespace tresmic {

constexpr int kStatusLinePane = 0;
constexpr int kElapsedPane = 1;
constexpr int kGamesPane = 2;
constexpr int kBestPane = 3;
constexpr int kTokensPane = 4;

enum class Redraw : bool { No = false, Yes = true };

class StatusPanes {
  public:
    virtual ~StatusPanes() = default;

    // Sets the text of pane 0 ... 4 (higher numbers are ignored), repainting it on request.
    virtual void SetStatusText(int pane, const std::string& text, Redraw redraw) = 0;
};

}  // namespace tresmic
