#pragma once
// The running strip's text: built once at the start, rebuilt every second, scrolled on each
// repaint. Lives on the thread that owns the strip.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "ticker/TickerItem.h"
#include "ticker/TickerText.h"

namespace tresmic {

// The strip moves its text on by one step per repaint and rebuilds it once a second.
inline constexpr int kTickerRepaintPeriod_ms = 150;
inline constexpr int kTickerRebuildPeriod_ms = 1000;

// How many leading characters of a text of length characters fit in limit pixels, where
// prefix_width(n) is the drawn width of the first n (growing with n).
std::size_t FitPrefix(std::size_t length, int limit,
                      const std::function<int(std::size_t)>& prefix_width);

class TickerStripState {
  public:
    // clock must outlive the state.
    TickerStripState(std::vector<TickerItem> items, std::vector<std::string> keys,
                     const Clock& clock);

    // The first text, with rebuild count 0; the strip is shown only when it is not empty.
    const std::string& BuildFirst();
    // One tick of the rebuild timer: the text is rebuilt with the current count, then the
    // count goes up by one. False when the text became empty: the strip is to go.
    bool Rebuild();
    // One tick of the repaint timer: what the strip draws when fitCount characters fit.
    std::string NextPaint(std::size_t fitCount) { return scroll_.NextPaint(text_, fitCount); }

    const std::string& text() const { return text_; }
    int rebuildCount() const { return rebuildCount_; }
    std::size_t scrollOffset() const { return scroll_.offset(); }

  private:
    std::string Build() const;

    std::vector<TickerItem> items_;
    std::vector<std::string> keys_;
    const Clock& clock_;
    std::string text_;
    int rebuildCount_ = 0;
    TickerScroll scroll_;
};

}  // namespace tresmic
