/*
 * Builds JSON text by hand. JsonString quotes its text, escaping quote, backslash and every
 * control character. JsonStringArray joins such literals with ", " inside brackets.
 */
#include "cli/Json.h"

#include <cstdio>

namespace tresmic::cli {

std::string JsonString(std::string_view text) {
    std::string out = "\"";
    for (const char ch : text) {
        // Converted to unsigned so that UTF-8 bytes of 0x80 and above are not negative; they pass
        // through unchanged.
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += ch;
                }
        }
    }
    out += '"';
    return out;
}

std::string JsonStringArray(const std::vector<std::string>& items) {
    std::string out = "[";
    for (size_t i = 0; i < items.size(); ++i) {
        // An empty vector gives "[]".
        if (i)
            out += ", ";
        out += JsonString(items[i]);
    }
    return out + "]";
}

}  // namespace tresmic::cli
