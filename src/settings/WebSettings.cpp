/*
 * Reads the four web addresses from the settings, or supplies their defaults, and builds the room
 * and definition addresses by joining a base address to a fixed path. The word of a definition
 * address is percent-encoded; the room name is appended as given.
 */
#include "settings/WebSettings.h"

#include "settings/Config.h"

namespace tresmic {

namespace {

// A base address joined to a path: one slash between them however the setting ends.
std::string Join(std::string_view base, std::string_view path) {
    while (!base.empty() && base.back() == '/') {
        base.remove_suffix(1);
    }
    return std::string(base) + std::string(path);
}

}  // namespace

WebSettingsRecord DefaultWebSettings() {
    return {keys::SiteURL.defaultValue, keys::DictionaryURL.defaultValue,
            keys::WebsiteURL.defaultValue, keys::ContactURL.defaultValue};
}

WebSettingsRecord LoadWebSettings() {
    const CConfig config;
    return {config.Get(keys::SiteURL), config.Get(keys::DictionaryURL),
            config.Get(keys::WebsiteURL), config.Get(keys::ContactURL)};
}

std::string PercentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                                (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' ||
                                c == '~';
        if (unreserved) {
            out += ch;
        } else {
            out += '%';
            // High nibble then low nibble: a space (0x20) becomes "%20", the byte 0xE9 becomes
            // "%E9".
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return out;
}

std::string RoomAddress(std::string_view site, std::string_view room) {
    return Join(site, "/games/hangman?tab=") + std::string(room);
}

std::string DefinitionAddress(std::string_view dictionary, std::string_view word) {
    return Join(dictionary, "/search?q=") + PercentEncode(word);
}

}  // namespace tresmic
