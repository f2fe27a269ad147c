/*
 * Holds one strip's text and scroll position. Each build passes the items, the keys and the
 * rebuild count to BuildTickerText at the clock's current local second, and NextPaint scrolls
 * whatever text_ last became.
 */
#include "ticker/TickerStripState.h"

#include <utility>

namespace tresmic {
namespace {

std::int64_t FloorSeconds(std::int64_t ms) {
    // Floors rather than truncates, so -1 ms gives second -1 and -1001 ms gives -2.
    return ms >= 0 ? ms / 1000 : -((999 - ms) / 1000);
}

}  // namespace

TickerStripState::TickerStripState(std::vector<TickerItem> items, std::vector<std::string> keys,
                                   const Clock& clock)
    : items_(std::move(items)), keys_(std::move(keys)), clock_(clock) {}

std::string TickerStripState::Build() const {
    return BuildTickerText(items_, keys_, rebuildCount_, FloorSeconds(clock_.LocalTimeMs()));
}

const std::string& TickerStripState::BuildFirst() {
    text_ = Build();
    return text_;
}

bool TickerStripState::Rebuild() {
    text_ = Build();
    ++rebuildCount_;
    return !text_.empty();
}

std::size_t FitPrefix(std::size_t length, int limit,
                      const std::function<int(std::size_t)>& prefix_width) {
    if (length == 0 || prefix_width(length) <= limit) {
        return length;
    }
    // The longest prefix that fits, by halving.
    std::size_t low = 0;
    std::size_t high = length - 1;
    while (low < high) {
        // Rounding up lets low = mid end the loop; with 10 characters of which 6 fit, mid goes 5,
        // 7, 6 and the result is 6.
        const std::size_t mid = (low + high + 1) / 2;
        if (prefix_width(mid) <= limit) {
            low = mid;
        } else {
            high = mid - 1;
        }
    }
    return low;
}

}  // namespace tresmic
