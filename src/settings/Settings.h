#pragma once
// The one process-wide settings record, one field per INI key (the key without its colon).
#include <string>

#include "settings/SettingsKeys.h"

namespace tresmic {

struct SettingsRecord {
    int PlaySpeed = keys::PlaySpeed.defaultValue;
    bool AlwaysHint = keys::AlwaysHint.defaultValue != 0;
    bool MinimizeToTray = keys::MinimizeToTray.defaultValue != 0;
    bool AlwaysOnTop = keys::AlwaysOnTop.defaultValue != 0;
    bool AlwaysPlayAgain = keys::AlwaysPlayAgain.defaultValue != 0;
    int PlayTime = keys::PlayTime.defaultValue;
    bool RandList = keys::RandList.defaultValue != 0;
    bool AlphaList = keys::AlphaList.defaultValue != 0;
    bool LenList = keys::LenList.defaultValue != 0;
    bool A_Ascend = keys::A_Ascend.defaultValue != 0;
    bool L_Ascend = keys::L_Ascend.defaultValue != 0;
    bool PlaySoundOnStart2 = keys::PlaySoundOnStart2.defaultValue != 0;
    std::string SoundFile = keys::SoundFile.defaultValue;
    std::string Dictionary = keys::Dictionary.defaultValue;
    // How the hint letter is chosen: 0 the program's own rule; see HintStrategy in the engine.
    int HintStrategy = keys::HintStrategy.defaultValue;
    // A folder whose pictures override the built-in game templates; empty for none.
    std::string TemplatesDir = keys::TemplatesDir.defaultValue;
};

// Owned by the application, alive for the whole run. Written on the user-interface thread only;
// the engine's worker reads the order flags (single bytes, no lock).
extern SettingsRecord Settings;

// Reads every entry of Korvane.ini into Settings, then normalises in memory only.
void LoadSettings();

}  // namespace tresmic
