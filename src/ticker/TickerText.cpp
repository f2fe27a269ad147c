/*
 * Filters the items into one separator-joined text for each rebuild, and scrolls that text one
 * character per paint, appending a fresh copy when the tail runs short.
 */
#include "ticker/TickerText.h"

#include <algorithm>

namespace tresmic {

std::string BuildTickerText(const std::vector<TickerItem>& items,
                            const std::vector<std::string>& keys, int rebuildCount,
                            std::int64_t now_s) {
    std::string text;
    bool first = true;
    for (const TickerItem& item : items) {
        const bool keyed = std::find(keys.begin(), keys.end(), item.key) != keys.end();
        if (!keyed || now_s - item.start < 0 || item.end - now_s < 0 ||
            rebuildCount >= item.duration) {
            continue;
        }
        if (!first) {
            text += kTickerSeparator;
        }
        text += item.text;
        first = false;
    }
    return text;
}

std::string TickerScroll::NextPaint(const std::string& text, std::size_t fitCount) {
    // A text that fits is drawn whole and the offset stays put; an empty text always ends here.
    if (fitCount >= text.size()) {
        return text;
    }
    if (offset_ >= text.size()) {
        offset_ = 0;  // the text was rebuilt shorter
    }
    std::string shown = text.substr(offset_);
    // With 8 characters, fitCount 5 and offset 5, the tail "FGH" is too short, so the separator
    // and the whole text follow it; the drawing clips the excess.
    if (shown.size() < fitCount) {
        // Keep the strip filled while the text wraps around.
        shown += kTickerSeparator;
        shown += text;
    }
    if (++offset_ >= text.size()) {
        offset_ = 0;
    }
    return shown;
}

}  // namespace tresmic
