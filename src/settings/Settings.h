#pragma once
// The one process-wide settings record, one field per INI key (the key without its colon).
#include <string>

namespace tresmic {

struct SettingsRecord {
    int PlaySpeed = 6;
    bool AlwaysHint = true;
    bool MinimizeToTray = false;
    bool AlwaysOnTop = true;
    bool AlwaysPlayAgain = true;
    int PlayTime = 6;
    bool RandList = false;
    bool AlphaList = true;
    bool LenList = false;
    bool A_Ascend = false;
    bool L_Ascend = false;
    bool PlaySoundOnStart2 = false;
    std::string SoundFile = "Korvane.wav";
    std::string Dictionary = "dictionary.dat";
    // How the hint letter is chosen: 0 the program's own rule; see HintStrategy in the engine.
    int HintStrategy = 0;
    // A folder whose pictures override the built-in game templates; empty for none.
    std::string TemplatesDir;
};

// Owned by the application, alive for the whole run. Written on the user-interface thread only;
// the engine's worker reads the order flags (single bytes, no lock).
extern SettingsRecord Settings;

// Reads every entry of Korvane.ini into Settings, then normalises in memory only.
void LoadSettings();

}  // namespace tresmic
