// A downloaded ticker file: parsed, its items filtered by key and time, the text scrolled. The
// text holds only what the filter lets through; a scroll shows text starting where it left off
// and every paint of a text that does not fit is at least as long as the strip.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzInput.h"
#include "ticker/TickerFile.h"
#include "ticker/TickerText.h"

using namespace tresmic;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string_view text = CutAtZeroByte(bytes);
    FUZZ_CHECK(text.size() <= bytes.size() && text.find('\0') == std::string_view::npos);
    std::vector<TickerItem> items;
    ParseTickerFile(text, items);
    // CR and LF both end lines and empty lines do not count: five lines of text per item.
    size_t lines = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool breaks = text[i] == '\r' || text[i] == '\n';
        lines += !breaks && (i == 0 || text[i - 1] == '\r' || text[i - 1] == '\n');
    }
    FUZZ_CHECK(items.size() * 5 <= lines);
    for (const TickerItem& item : items) {
        FUZZ_CHECK(!item.text.empty() && item.text.find_first_of("\r\n") == std::string::npos);
        FUZZ_CHECK(!item.key.empty() && item.key.find_first_of("\r\n") == std::string::npos);
    }

    // Filter at the start of the first item, by every key that occurs.
    const std::int64_t now = items.empty() ? 0 : items.front().start;
    std::vector<std::string> keys;
    for (const TickerItem& item : items) {
        keys.push_back(item.key);
    }
    const std::string shown = BuildTickerText(items, keys, 0, now);
    size_t expectedSize = 0;
    int count = 0;
    for (const TickerItem& item : items) {
        if (item.start <= now && now <= item.end && item.duration > 0) {
            FUZZ_CHECK(shown.find(item.text) != std::string::npos);
            expectedSize += item.text.size();
            ++count;
        }
    }
    if (count > 0) {
        expectedSize += static_cast<size_t>(count - 1) * kTickerSeparator.size();
    }
    FUZZ_CHECK(shown.size() == expectedSize);
    FUZZ_CHECK(BuildTickerText(items, {}, 0, now).empty());

    TickerScroll scroll;
    const size_t fit = shown.empty() ? 0 : (size % (shown.size() + 2));
    for (size_t i = 0; i < shown.size() + 2 && i < 200; ++i) {
        const size_t offset = scroll.offset();
        const std::string paint = scroll.NextPaint(shown, fit);
        if (fit >= shown.size()) {
            FUZZ_CHECK(paint == shown);
        } else {
            FUZZ_CHECK(paint.size() >= fit);
            FUZZ_CHECK(paint.compare(0, shown.size() - offset, shown, offset) == 0);
        }
    }
    return 0;
}
