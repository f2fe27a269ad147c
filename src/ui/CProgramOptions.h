#pragma once
// Dialog 130, "Program options": nine of the settings, written to the settings file only when
// the dialog closes with OK.
#include <QDialog>
#include <functional>
#include <optional>
#include <string>

#include "app/OptionsForm.h"
#include "app/ResourceIds.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QSlider;
class QToolButton;

namespace tresmic::ui {

constexpr int kOptionsDialogId = IDD_OPTIONS;
constexpr int kOptionsAlwaysOnTopId = IDC_OPT_ON_TOP;
constexpr int kOptionsAlwaysHintId = IDC_OPT_ALWAYS_HINT;
constexpr int kOptionsMinimizeToTrayId = IDC_OPT_TO_TRAY;
constexpr int kOptionsAlwaysPlayAgainId = IDC_OPT_PLAY_AGAIN;
constexpr int kOptionsPlayTimeId = IDC_OPT_PLAY_TIME;
constexpr int kOptionsPlaySoundId = IDC_OPT_PLAY_SOUND;
constexpr int kOptionsSoundFileId = IDC_OPT_SOUND_FILE;
constexpr int kOptionsPlayButtonId = IDC_OPT_PLAY_SOUND_BUTTON;
constexpr int kOptionsChooseButtonId = IDC_OPT_CHOOSE_SOUND;
constexpr int kOptionsSpeedGroupId = IDC_OPT_SPEED_GROUP;
constexpr int kOptionsSpeedSliderId = IDC_OPT_SPEED;
constexpr int kOptionsHintStrategyId = IDC_OPT_HINT_STRATEGY;
constexpr int kOptionsTemplatesDirId = IDC_OPT_TEMPLATES_DIR;
constexpr int kOptionsChooseTemplatesId = IDC_OPT_CHOOSE_TEMPLATES;
constexpr int kOptionsOkId = IDC_OK;
constexpr int kOptionsDefaultId = IDC_OPT_DEFAULT;
constexpr int kOptionsCancelId = IDC_CANCEL;

class CProgramOptions : public QDialog, private OptionsView {
    Q_OBJECT
  public:
    // Plays a sound file (a full path) without waiting for its end.
    using SoundPlayer = std::function<void(const std::string& path)>;
    // Asks the user for a sound file; none when the user cancels.
    using FileChooser = std::function<std::optional<std::string>()>;
    // Tells the user something went wrong.
    using Warner = std::function<void(const std::string& text)>;

    // sound, choose, warn and choose_folder default to Qt Multimedia, the standard open-file
    // dialog, a warning message box and the standard folder dialog.
    explicit CProgramOptions(QWidget* parent = nullptr, SoundPlayer sound = {},
                             FileChooser choose = {}, Warner warn = {},
                             FileChooser choose_folder = {});

    // Whether every entry reached the settings file at the last OK.
    bool savedAll() const { return savedAll_; }

    // The text of group box 1001 for a play speed.
    static QString SpeedCaption(int speed);

  public slots:
    void accept() override;

  private:
    OptionsValues ReadValues() const override;
    void ShowValues(const OptionsValues& values) override;
    void EnableSoundFile(bool enabled) override;
    void EnablePlayTime(bool enabled) override;
    void ShowSpeedCaption(const std::string& caption) override;
    void PlaySound(const std::string& path) override;
    std::optional<std::string> ChooseSoundFile() override;
    std::optional<std::string> ChooseTemplatesDir() override;
    void Warn(const std::string& text) override;

    QCheckBox* alwaysOnTopBox_;
    QCheckBox* alwaysHintBox_;
    QCheckBox* minimizeToTrayBox_;
    QCheckBox* alwaysPlayAgainBox_;
    QComboBox* playTimeList_;
    QCheckBox* playSoundBox_;
    QLineEdit* soundFileField_;
    QToolButton* playButton_;
    QToolButton* chooseButton_;
    QGroupBox* speedGroup_;
    QSlider* speedSlider_;
    QComboBox* hintStrategyList_;
    QLineEdit* templatesDirField_;
    QToolButton* chooseTemplatesButton_;
    SoundPlayer sound_;
    FileChooser choose_;
    FileChooser chooseFolder_;
    Warner warn_;
    OptionsForm form_;
    bool savedAll_ = true;
};

}  // namespace tresmic::ui
