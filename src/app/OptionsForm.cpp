#include "app/OptionsForm.h"

#include <cstdio>

#include "engine/HintStrategy.h"
#include "settings/Config.h"
#include "settings/Paths.h"

namespace tresmic {

namespace {

constexpr int kNeverStop = kPlayTimeCount - 1;

bool InSpeedRange(int speed) {
    return speed >= 1 && speed <= 10;
}

}  // namespace

OptionsForm::OptionsForm(OptionsView& view, SettingsRecord& settings)
    : view_(view), settings_(settings) {}

std::string OptionsForm::SpeedCaption(int speed) {
    char text[40];
    std::snprintf(text, sizeof text, "Play Speed        %d  ", speed);
    return text;
}

OptionsValues OptionsForm::DefaultValues() {
    OptionsValues v;
    v.alwaysHint = keys::AlwaysHint.defaultValue != 0;
    v.minimizeToTray = keys::MinimizeToTray.defaultValue != 0;
    v.alwaysOnTop = keys::AlwaysOnTop.defaultValue != 0;
    v.alwaysPlayAgain = keys::AlwaysPlayAgain.defaultValue != 0;
    v.playTime = keys::PlayTime.defaultValue;
    v.playSoundOnStart = keys::PlaySoundOnStart2.defaultValue != 0;
    v.soundFile = keys::SoundFile.defaultValue;
    v.hintStrategy = keys::HintStrategy.defaultValue;
    v.playSpeed = keys::PlaySpeed.defaultValue;
    v.templatesDir = keys::TemplatesDir.defaultValue;
    return v;
}

void OptionsForm::Load() {
    const SettingsRecord& s = settings_;
    OptionsValues v;
    v.alwaysHint = s.AlwaysHint;
    v.minimizeToTray = s.MinimizeToTray;
    v.alwaysOnTop = s.AlwaysOnTop;
    v.alwaysPlayAgain = s.AlwaysPlayAgain;
    // An index outside the list selects nothing.
    v.playTime = s.PlayTime >= 0 && s.PlayTime <= kNeverStop ? s.PlayTime : -1;
    v.playSoundOnStart = s.PlaySoundOnStart2;
    v.soundFile = s.SoundFile;
    // A value this program does not know shows, and is saved as, the default.
    v.hintStrategy = static_cast<int>(HintStrategyOf(s.HintStrategy));
    if (!InSpeedRange(s.PlaySpeed)) {
        settings_.PlaySpeed = keys::PlaySpeed.defaultValue;
    }
    v.playSpeed = settings_.PlaySpeed;
    v.templatesDir = s.TemplatesDir;
    values_.alwaysPlayAgain = v.alwaysPlayAgain;
    Show(v);
}

void OptionsForm::Show(const OptionsValues& values) {
    view_.ShowValues(values);
    view_.ShowSpeedCaption(SpeedCaption(values.playSpeed));
    OnSoundSwitched();
    OnPlayAgainSwitched();
}

void OptionsForm::OnSoundSwitched() {
    values_ = view_.ReadValues();
    view_.EnableSoundFile(values_.playSoundOnStart);
}

void OptionsForm::OnPlayAgainSwitched() {
    const bool was = values_.alwaysPlayAgain;
    values_ = view_.ReadValues();
    view_.EnablePlayTime(values_.alwaysPlayAgain);
    if (was && !values_.alwaysPlayAgain) {
        values_.playTime = kNeverStop;
        view_.ShowValues(values_);
    }
}

void OptionsForm::OnPlayTimeChosen() {
    values_ = view_.ReadValues();
    values_.alwaysPlayAgain = true;
    view_.ShowValues(values_);
}

void OptionsForm::OnSpeedMoved() {
    view_.ShowSpeedCaption(SpeedCaption(view_.ReadValues().playSpeed));
}

void OptionsForm::OnPlaySound() {
    values_ = view_.ReadValues();
    if (values_.soundFile.empty()) {
        return;
    }
    view_.PlaySound(ShippedFilePath(values_.soundFile));
}

void OptionsForm::OnChooseSoundFile() {
    const std::optional<std::string> chosen = view_.ChooseSoundFile();
    if (!chosen) {
        return;
    }
    values_ = view_.ReadValues();
    values_.soundFile = *chosen;
    view_.ShowValues(values_);
}

void OptionsForm::OnChooseTemplatesDir() {
    const std::optional<std::string> chosen = view_.ChooseTemplatesDir();
    if (!chosen) {
        return;
    }
    values_ = view_.ReadValues();
    values_.templatesDir = *chosen;
    view_.ShowValues(values_);
}

void OptionsForm::OnDefaults() {
    const OptionsValues defaults = DefaultValues();
    values_.alwaysPlayAgain = defaults.alwaysPlayAgain;
    Show(defaults);
}

bool OptionsForm::OnOk() {
    values_ = view_.ReadValues();
    const OptionsValues& v = values_;
    const CConfig config;
    bool ok = config.Write(keys::PlaySpeed, v.playSpeed);
    ok &= config.Write(keys::AlwaysHint, v.alwaysHint ? 1 : 0);
    ok &= config.Write(keys::MinimizeToTray, v.minimizeToTray ? 1 : 0);
    ok &= config.Write(keys::AlwaysOnTop, v.alwaysOnTop ? 1 : 0);
    ok &= config.Write(keys::AlwaysPlayAgain, v.alwaysPlayAgain ? 1 : 0);
    ok &= config.Write(keys::PlayTime, v.playTime);
    ok &= config.Write(keys::PlaySoundOnStart2, v.playSoundOnStart ? 1 : 0);
    ok &= config.Write(keys::SoundFile, v.soundFile);
    ok &= config.Write(keys::HintStrategy, v.hintStrategy);
    // Written only when changed, so that a file that never named a folder still names none.
    if (v.templatesDir != settings_.TemplatesDir) {
        ok &= config.Write(keys::TemplatesDir, v.templatesDir);
    }
    if (!ok) {
        std::fprintf(stderr, "tresmic: the options could not all be written to %s\n",
                     config.path().c_str());
        // Only stderr would leave the user thinking the choice was kept.
        view_.Warn("The options could not be saved to " + config.path() + ".");
    }
    return ok;
}

}  // namespace tresmic
