/*
 * Parses the downloaded ticker file into items of five non-empty lines: start time, end time,
 * duration, key and text. Numbers are read by a %d-style scanner that clamps instead of
 * overflowing, and times become seconds through DaysFromCivil after month overflow is folded into
 * the year. A fifth line completes an item and restarts the count; a trailing incomplete item is
 * dropped.
 */
#include "ticker/TickerFile.h"

#include <climits>

#include "platform/CivilTime.h"
#include "settings/IniFile.h"

namespace tresmic {
namespace {

bool IsScanSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// One "%d" conversion at pos: leading white space, an optional sign, at least one digit.
// Moves pos past what it read; false (pos unchanged) when there is no number.
bool ScanInt(std::string_view s, size_t& pos, int& value) {
    size_t p = pos;
    while (p < s.size() && IsScanSpace(s[p])) {
        ++p;
    }
    bool negative = false;
    if (p < s.size() && (s[p] == '-' || s[p] == '+')) {
        negative = s[p] == '-';
        ++p;
    }
    if (p >= s.size() || !IsDigit(s[p])) {
        return false;
    }
    long long n = 0;
    for (; p < s.size() && IsDigit(s[p]); ++p) {
        // Once n passes INT_MAX + 1 further digits are skipped, which keeps n within long long
        // however many digits follow and still lets "-2147483648" land exactly on INT_MIN.
        if (n <= static_cast<long long>(INT_MAX) + 1) {
            n = n * 10 + (s[p] - '0');
        }
    }
    if (negative) {
        n = -n;
    }
    // Out-of-range numbers are clamped rather than wrapped.
    value = n > INT_MAX ? INT_MAX : n < INT_MIN ? INT_MIN : static_cast<int>(n);
    pos = p;
    return true;
}

// "%d<sep>%d<sep>%d..." into fields, as far as the text matches; unread fields keep their value.
void ScanFields(std::string_view s, size_t pos, char separator, int* fields, int count) {
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            // A missing separator stops the scan, so "3/4" fills month and day and leaves the year
            // at its prior value.
            if (pos >= s.size() || s[pos] != separator) {
                return;
            }
            ++pos;
        }
        if (!ScanInt(s, pos, fields[i])) {
            return;
        }
    }
}

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    // Rounds toward minus infinity: FloorDiv(-1, 12) is -1 where plain division gives 0.
    if ((a % b != 0) && ((a < 0) != (b < 0))) {
        --q;
    }
    return q;
}

}  // namespace

std::int64_t TickerCalendarSeconds(int year, int month, int day, int hour, int minute) {
    // Every field may be anything a downloaded line holds: work in 64 bits from the start.
    const std::int64_t months = static_cast<std::int64_t>(year) * 12 + (std::int64_t{month} - 1);
    // Year 5 month 13 gives months 72, so y is 6 and m is 1; month 0 gives months 59, so y is 4
    // and m is 12, the December before.
    const std::int64_t y = FloorDiv(months, 12);
    const auto m = static_cast<unsigned>(months - y * 12) + 1;
    const std::int64_t days = DaysFromCivil(y, m, 1) + (static_cast<std::int64_t>(day) - 1);
    return days * 86400 + static_cast<std::int64_t>(hour) * 3600 +
           static_cast<std::int64_t>(minute) * 60;
}

bool ReadTickerTime(std::string_view line, std::int64_t& seconds) {
    int date[3] = {0, 0, 0};  // month, day, year
    ScanFields(line, 0, '/', date, 3);

    // The time part starts after the first space, or failing that the first '-', and past every
    // space or '-' that follows.
    size_t at = line.find(' ');
    if (at == std::string_view::npos) {
        at = line.find('-');
    }
    if (at == std::string_view::npos) {
        return false;
    }
    while (at < line.size() && (line[at] == ' ' || line[at] == '-')) {
        ++at;
    }
    int time[2] = {0, 0};  // hour, minute
    ScanFields(line, at, ':', time, 2);

    std::int64_t hour = time[0];
    const size_t m = line.find('M', at);
    // Only "PM" adds 12, so "12:30 PM" gives hour 24, which TickerCalendarSeconds carries into the
    // next day; "AM" leaves the hour as written, so "12:00 AM" stays 12.
    if (m != std::string_view::npos && m > 0 && line[m - 1] == 'P') {
        hour += 12;
    }
    const int hour_clamped = hour > INT_MAX ? INT_MAX : static_cast<int>(hour);
    seconds = TickerCalendarSeconds(date[2], date[0], date[1], hour_clamped, time[1]);
    return true;
}

int ReadTickerDuration(std::string_view line) {
    return IniLeadingInt(line);
}

std::string_view CutAtZeroByte(std::string_view bytes) {
    const size_t zero = bytes.find('\0');
    return zero == std::string_view::npos ? bytes : bytes.substr(0, zero);
}

bool ParseTickerFile(std::string_view text, std::vector<TickerItem>& items) {
    items.clear();
    TickerItem item;
    int lineNumber = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        // Any run of CR and LF ends a line, so empty lines never count.
        while (pos < text.size() && (text[pos] == '\r' || text[pos] == '\n')) {
            ++pos;
        }
        if (pos >= text.size()) {
            break;
        }
        size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        const std::string_view line = text.substr(pos, end - pos);
        pos = end;

        // The counter picks the field; a malformed time line aborts with the items already pushed
        // kept, while duration and key lines never fail.
        switch (++lineNumber) {
            case 1:
                if (!ReadTickerTime(line, item.start)) {
                    return false;
                }
                break;
            case 2:
                if (!ReadTickerTime(line, item.end)) {
                    return false;
                }
                break;
            case 3:
                item.duration = ReadTickerDuration(line);
                break;
            case 4:
                item.key = std::string(line);
                break;
            default:
                item.text = std::string(line);
                items.push_back(std::move(item));
                item = TickerItem{};
                lineNumber = 0;
                break;
        }
    }
    // Also reached when the file ends mid-item; those leftover lines are discarded.
    return true;
}

}  // namespace tresmic
