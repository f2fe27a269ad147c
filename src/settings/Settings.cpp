#include "settings/Settings.h"

#include "settings/Config.h"

namespace tresmic {

SettingsRecord Settings;

void LoadSettings() {
    const CConfig config;
    SettingsRecord& s = Settings;
    s.PlaySpeed = config.Get(keys::PlaySpeed);
    s.AlwaysHint = config.Get(keys::AlwaysHint) != 0;
    s.MinimizeToTray = config.Get(keys::MinimizeToTray) != 0;
    s.AlwaysOnTop = config.Get(keys::AlwaysOnTop) != 0;
    s.AlwaysPlayAgain = config.Get(keys::AlwaysPlayAgain) != 0;
    s.PlayTime = config.Get(keys::PlayTime);
    s.RandList = config.Get(keys::RandList) != 0;
    s.AlphaList = config.Get(keys::AlphaList) != 0;
    s.LenList = config.Get(keys::LenList) != 0;
    s.A_Ascend = config.Get(keys::A_Ascend) != 0;
    s.L_Ascend = config.Get(keys::L_Ascend) != 0;
    s.PlaySoundOnStart2 = config.Get(keys::PlaySoundOnStart2) != 0;
    s.SoundFile = config.Get(keys::SoundFile);
    s.Dictionary = config.Get(keys::Dictionary);
    s.TemplatesDir = config.Get(keys::TemplatesDir);
    s.HintStrategy = config.Get(keys::HintStrategy);

    // In memory only: the file keeps what the user stored.
    if (s.PlaySpeed < 1 || s.PlaySpeed > 10) {
        s.PlaySpeed = keys::PlaySpeed.defaultValue;
    }
    // A limited play time always goes with starting the next game by itself.
    if (s.PlayTime < 6 && !s.AlwaysPlayAgain) {
        s.AlwaysPlayAgain = true;
    }
}

}  // namespace tresmic
