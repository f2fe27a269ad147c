#pragma once
// The rules of the "Program options" dialog, for every front end: what it starts from, what
// each switch enables, what Default puts back and what OK writes to the settings file. The
// dialog only shows the values and forwards the user's actions.
#include <optional>
#include <string>

#include "settings/Settings.h"

namespace tresmic {

// What the dialog's controls hold.
struct OptionsValues {
    bool alwaysOnTop = false;
    bool alwaysHint = false;
    bool minimizeToTray = false;
    bool alwaysPlayAgain = false;
    int playTime = -1;  // index into the play-time list, -1 for nothing selected
    bool playSoundOnStart = false;
    std::string soundFile;
    int playSpeed = 6;     // 1 (fast) ... 10 (slow)
    int hintStrategy = 0;  // index into the hint-letter list
    std::string templatesDir;  // the folder whose BMP files replace game templates; "" for none
};

// The play-time list, in the order of the PlayTime setting.
inline constexpr const char* kPlayTimeLabels[] = {"1 hour",  "2 hour",  "4 hour",    "8 hour",
                                                  "16 hour", "24 hour", "Never Stop"};
inline constexpr int kPlayTimeCount = 7;

class OptionsView {
  public:
    virtual ~OptionsView() = default;
    // What the controls hold now.
    virtual OptionsValues ReadValues() const = 0;
    // Puts values into the controls.
    virtual void ShowValues(const OptionsValues& values) = 0;
    // Enables the sound file field and its two buttons.
    virtual void EnableSoundFile(bool enabled) = 0;
    // Enables the play-time list.
    virtual void EnablePlayTime(bool enabled) = 0;
    // The title of the speed group box.
    virtual void ShowSpeedCaption(const std::string& caption) = 0;
    // Plays a sound file (a full path) without waiting for its end.
    virtual void PlaySound(const std::string& path) = 0;
    // Asks the user for a sound file; none when the user cancels.
    virtual std::optional<std::string> ChooseSoundFile() = 0;
    // Asks the user for the templates folder; none when the user cancels.
    virtual std::optional<std::string> ChooseTemplatesDir() = 0;
    // Tells the user something went wrong.
    virtual void Warn(const std::string& text) = 0;
};

class OptionsForm {
  public:
    // settings is the process's record; the form reads it and never changes what OK wrote.
    OptionsForm(OptionsView& view, SettingsRecord& settings);

    // Fills the controls from the settings (the dialog opens).
    void Load();
    // "Play sound on startup" was clicked.
    void OnSoundSwitched();
    // "Always play again" was clicked: unchecking it selects "Never Stop".
    void OnPlayAgainSwitched();
    // A play time was chosen: a limited time plays again by itself.
    void OnPlayTimeChosen();
    // The slider moved.
    void OnSpeedMoved();
    // The small play button.
    void OnPlaySound();
    // The small folder button.
    void OnChooseSoundFile();
    // The templates folder's button.
    void OnChooseTemplatesDir();
    // The "Default" button.
    void OnDefaults();
    // "OK": writes the nine entries, and the templates folder when it changed, each tried even
    // when one fails; false, after telling the user, when one was not written. The dialog
    // closes either way.
    bool OnOk();

    // The title of the speed group box for a play speed.
    static std::string SpeedCaption(int speed);
    // What "Default" puts into the controls.
    static OptionsValues DefaultValues();

  private:
    void Show(const OptionsValues& values);

    OptionsView& view_;
    SettingsRecord& settings_;
    // The controls as last read: "Always play again" reacts to its change.
    OptionsValues values_;
};

}  // namespace tresmic
