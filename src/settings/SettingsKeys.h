#pragma once
// Every entry of Korvane.ini: its section, its key (with the colon the file has always had) and the
// value used while the file has none. The store, the options form, the order commands, the
// dictionary editor and the tests all name an entry through this table, never by its text.
namespace tresmic {

struct IntKey {
    const char* section;
    const char* key;
    int defaultValue;
};

struct TextKey {
    const char* section;
    const char* key;
    const char* defaultValue;
};

namespace keys {

inline constexpr IntKey PlaySpeed{"SPEED", "PlaySpeed:", 6};
inline constexpr IntKey AlwaysHint{"GENERAL", "AlwaysHint:", 1};
inline constexpr IntKey MinimizeToTray{"GENERAL", "MinimizeToTray:", 0};
inline constexpr IntKey AlwaysOnTop{"GENERAL", "AlwaysOnTop:", 1};
inline constexpr IntKey HintStrategy{"GENERAL", "HintStrategy:", 0};
inline constexpr TextKey Dictionary{"GENERAL", "Dictionary:", "dictionary.dat"};
inline constexpr TextKey TemplatesDir{"GENERAL", "TemplatesDir:", ""};
inline constexpr IntKey AlwaysPlayAgain{"AUTO-PLAY", "AlwaysPlayAgain:", 1};
// 0..5: 1, 2, 4, 8, 16 or 24 hours; 6: never stop.
inline constexpr IntKey PlayTime{"AUTO-PLAY", "PlayTime:", 6};
inline constexpr IntKey RandList{"AUTO-PLAY", "RandList:", 0};
inline constexpr IntKey AlphaList{"AUTO-PLAY", "AlphaList:", 1};
inline constexpr IntKey LenList{"AUTO-PLAY", "LenList:", 0};
inline constexpr IntKey A_Ascend{"AUTO-PLAY", "A_Ascend:", 0};
inline constexpr IntKey L_Ascend{"AUTO-PLAY", "L_Ascend:", 0};
inline constexpr IntKey PlaySoundOnStart2{"SOUND", "PlaySoundOnStart2:", 0};
inline constexpr TextKey SoundFile{"SOUND", "SoundFile:", "Korvane.wav"};

inline constexpr TextKey TickerURL{"GENERAL", "TickerURL:", ""};
inline constexpr TextKey TickerCAFile{"GENERAL", "TickerCAFile:", ""};

inline constexpr TextKey SiteURL{"GENERAL", "SiteURL:", "https://www.pogo.com"};
inline constexpr TextKey DictionaryURL{"GENERAL",
                                       "DictionaryURL:", "https://www.merriam-webster.com"};
// Placeholders under a reserved name until the project has its own site.
inline constexpr TextKey WebsiteURL{"GENERAL", "WebsiteURL:", "https://tresmic.example"};
inline constexpr TextKey ContactURL{"GENERAL", "ContactURL:", "https://tresmic.example/contact"};

}  // namespace keys

}  // namespace tresmic
