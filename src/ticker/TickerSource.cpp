#include "ticker/TickerSource.h"

namespace tresmic {
namespace {

bool IsHostChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '-';
}

bool IsHexOrColon(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || c == ':' ||
           c == '.';
}

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) {
        return false;
    }
    for (size_t i = 0; i < prefix.size(); ++i) {
        // Only s is lowered; prefix must already be lower case.
        const char a = s[i] >= 'A' && s[i] <= 'Z' ? static_cast<char>(s[i] - 'A' + 'a') : s[i];
        if (a != prefix[i]) {
            return false;
        }
    }
    return true;
}

bool ValidPort(std::string_view port) {
    // At most five digits keeps value small; the range check then rejects 0 and 65536 to 99999.
    if (port.empty() || port.size() > 5) {
        return false;
    }
    long value = 0;
    for (const char c : port) {
        if (c < '0' || c > '9') {
            return false;
        }
        value = value * 10 + (c - '0');
    }
    return value >= 1 && value <= 65535;
}

}  // namespace

std::string TickerSourceUrl(std::string_view hostSetting) {
    std::string_view host = hostSetting;
    if (StartsWithNoCase(host, "https://")) {
        host.remove_prefix(8);
    }
    if (!host.empty() && host.back() == '/') {
        host.remove_suffix(1);
    }
    if (host.empty()) {
        return {};
    }
    std::string_view name;
    std::string_view port;
    bool hasPort = false;
    if (host.front() == '[') {
        const size_t close = host.find(']');
        // close == 1 is "[]"; inside the brackets only hex digits, ':' and '.' pass.
        if (close == std::string_view::npos || close == 1) {
            return {};
        }
        for (const char c : host.substr(1, close - 1)) {
            if (!IsHexOrColon(c)) {
                return {};
            }
        }
        name = host.substr(0, close + 1);
        const std::string_view rest = host.substr(close + 1);
        if (!rest.empty()) {
            if (rest.front() != ':') {
                return {};
            }
            port = rest.substr(1);
            hasPort = true;
        }
    } else {
        const size_t colon = host.find(':');
        name = host.substr(0, colon);
        if (colon != std::string_view::npos) {
            port = host.substr(colon + 1);
            hasPort = true;
        }
        // A name must start with a letter or digit; "a.b:" splits into name "a.b" and an empty
        // port, which ValidPort rejects.
        if (name.empty() || name.front() == '-' || name.front() == '.') {
            return {};
        }
        for (const char c : name) {
            if (!IsHostChar(c)) {
                return {};
            }
        }
    }
    if (hasPort && !ValidPort(port)) {
        return {};
    }
    std::string url = "https://";
    // The checked host is appended as written, port included.
    url += host;
    url += kTickerPath;
    return url;
}

}  // namespace tresmic
