#include "settings/Settings.h"

#include "settings/Config.h"

namespace tresmic {

SettingsRecord Settings;

void LoadSettings() {
    const CConfig config;
    SettingsRecord& s = Settings;
    s.PlaySpeed = config.GetInt("SPEED", "PlaySpeed:", 6);
    s.AlwaysHint = config.GetInt("GENERAL", "AlwaysHint:", 1) != 0;
    s.MinimizeToTray = config.GetInt("GENERAL", "MinimizeToTray:", 0) != 0;
    s.AlwaysOnTop = config.GetInt("GENERAL", "AlwaysOnTop:", 1) != 0;
    s.AlwaysPlayAgain = config.GetInt("AUTO-PLAY", "AlwaysPlayAgain:", 1) != 0;
    s.PlayTime = config.GetInt("AUTO-PLAY", "PlayTime:", 6);
    s.RandList = config.GetInt("AUTO-PLAY", "RandList:", 0) != 0;
    s.AlphaList = config.GetInt("AUTO-PLAY", "AlphaList:", 1) != 0;
    s.LenList = config.GetInt("AUTO-PLAY", "LenList:", 0) != 0;
    s.A_Ascend = config.GetInt("AUTO-PLAY", "A_Ascend:", 0) != 0;
    s.L_Ascend = config.GetInt("AUTO-PLAY", "L_Ascend:", 0) != 0;
    s.PlaySoundOnStart2 = config.GetInt("SOUND", "PlaySoundOnStart2:", 0) != 0;
    s.SoundFile = config.GetString("SOUND", "SoundFile:", "Korvane.wav");
    s.Dictionary = config.GetString("GENERAL", "Dictionary:", "dictionary.dat");
    s.TemplatesDir = config.GetString("GENERAL", "TemplatesDir:", "");
    s.HintStrategy = config.GetInt("GENERAL", "HintStrategy:", 0);

    // In memory only: the file keeps what the user stored.
    if (s.PlaySpeed < 1 || s.PlaySpeed > 10) {
        s.PlaySpeed = 6;
    }
    // A limited play time always goes with starting the next game by itself.
    if (s.PlayTime < 6 && !s.AlwaysPlayAgain) {
        s.AlwaysPlayAgain = true;
    }
}

}  // namespace tresmic
