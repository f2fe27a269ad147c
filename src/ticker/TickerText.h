#pragma once
// Which items the strip shows, and the text they make together.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ticker/TickerItem.h"

namespace tresmic {

// Between two items' texts, and between the end of a scrolled text and its start again.
inline constexpr std::string_view kTickerSeparator = " ... ";

// The texts of the items whose key is one of keys, whose period holds now_s (both ends
// included, in local calendar seconds) and whose duration exceeds rebuildCount, in file order,
// joined with kTickerSeparator.
std::string BuildTickerText(const std::vector<TickerItem>& items,
                            const std::vector<std::string>& keys, int rebuildCount,
                            std::int64_t now_s);

// One character of scrolling per paint, wrapping around at the end of the text.
class TickerScroll {
  public:
    // What to draw of text when fitCount of its characters fit into the strip; a text that
    // does not fit moves on by one character.
    std::string NextPaint(const std::string& text, std::size_t fitCount);

    std::size_t offset() const { return offset_; }

  private:
    std::size_t offset_ = 0;
};

}  // namespace tresmic
