/*
 * Turns desktop DPI reports into a display scale. XftDpi reads the Xft.dpi number from an X
 * resource string, and DpiFromScreenSize works one out from a screen's pixel and millimetre size.
 * ScaleFromDpi divides either result by 96 after rejecting values outside 48 to 960. The functions
 * share no state; a caller passes the result of one DPI source to ScaleFromDpi.
 */
#include "platform/ScaleHint.h"

#include <charconv>
#include <cmath>
#include <string>

namespace tresmic {

namespace {

constexpr double kPlainDpi = 96.0;
// Outside this range a reported DPI is a broken setting, not a screen.
constexpr double kLowestDpi = 48.0;
constexpr double kHighestDpi = 960.0;

// Strips spaces, tabs and carriage returns from both ends; the carriage return covers CRLF lines,
// since XftDpi splits on '\n' alone. Blank input gives an empty view.
std::string_view Trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

}  // namespace

std::optional<double> ScaleFromDpi(double dpi) {
    // NaN fails every comparison, so without isfinite it would slip past the range test. Example:
    // 144 gives 1.5, while 30 or 1000 give none.
    if (!std::isfinite(dpi) || dpi < kLowestDpi || dpi > kHighestDpi) {
        return std::nullopt;
    }
    return dpi / kPlainDpi;
}

std::optional<double> XftDpi(std::string_view resources) {
    constexpr std::string_view kName = "Xft.dpi";
    // Each pass cuts off one line; a last line with no newline finds npos and leaves resources
    // empty, which ends the loop.
    while (!resources.empty()) {
        const size_t end = resources.find('\n');
        std::string_view line = resources.substr(0, end);
        resources = end == std::string_view::npos ? std::string_view() : resources.substr(end + 1);
        const size_t colon = line.find(':');
        // The name is compared after trimming, so " Xft.dpi :" matches but "Xft.dpiX" does not;
        // lines without a colon are skipped.
        if (colon == std::string_view::npos || Trimmed(line.substr(0, colon)) != kName) {
            continue;
        }
        // The first matching line decides; from_chars must consume the whole value, so "96abc" or
        // an empty value give none. No range check is made here; that is ScaleFromDpi's job.
        const std::string value(Trimmed(line.substr(colon + 1)));
        double dpi = 0.0;
        const auto [rest, error] = std::from_chars(value.data(), value.data() + value.size(), dpi);
        if (error != std::errc() || rest != value.data() + value.size()) {
            return std::nullopt;
        }
        return dpi;
    }
    return std::nullopt;
}

std::optional<double> DpiFromScreenSize(int pixels, int millimetres) {
    if (pixels <= 0 || millimetres <= 0) {
        return std::nullopt;
    }
    // Multiplying by the double 25.4 (millimetres per inch) first avoids integer division: 1920
    // pixels over 508 mm gives 96.
    return pixels * 25.4 / millimetres;
}

}  // namespace tresmic
