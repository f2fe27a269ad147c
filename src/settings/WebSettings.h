#pragma once
// The web addresses the program opens, entries of Korvane.ini of their own, read apart from
// LoadSettings, and the addresses built from them.
#include <string>
#include <string_view>

namespace tresmic {

struct WebSettingsRecord {
    std::string SiteURL;        // "SiteURL:": the game site, whose rooms the Rooms menu opens
    std::string DictionaryURL;  // "DictionaryURL:": the online dictionary of "Definition"
    std::string WebsiteURL;     // "WebsiteURL:": the program's web site (About box, Website)
    std::string ContactURL;     // "ContactURL:": where users reach us (About box, feature requests)
};

// The addresses used while the file names none.
WebSettingsRecord DefaultWebSettings();

// Reads the four entries of "GENERAL"; an absent entry gives its default.
WebSettingsRecord LoadWebSettings();

// Every byte but the unreserved ones (A-Z a-z 0-9 - . _ ~) as %XX, upper-case hex.
std::string PercentEncode(std::string_view text);

// The room page of the game site: base + "/games/hangman?tab=" + room.
std::string RoomAddress(std::string_view site, std::string_view room);

// The dictionary's page of a word: base + "/search?q=" + the word, percent-encoded.
std::string DefinitionAddress(std::string_view dictionary, std::string_view word);

}  // namespace tresmic
