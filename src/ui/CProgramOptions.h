#pragma once
// Dialog 130, "Program options": nine of the settings, written to the settings file only when
// the dialog closes with OK.
#include <QDialog>
#include <functional>
#include <optional>
#include <string>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QSlider;
class QToolButton;

namespace tresmic::ui {

constexpr int kOptionsDialogId = 130;
constexpr int kOptionsAlwaysOnTopId = 1043;
constexpr int kOptionsAlwaysHintId = 1044;
constexpr int kOptionsMinimizeToTrayId = 1263;
constexpr int kOptionsAlwaysPlayAgainId = 1042;
constexpr int kOptionsPlayTimeId = 1041;
constexpr int kOptionsPlaySoundId = 1048;
constexpr int kOptionsSoundFileId = 1040;
constexpr int kOptionsPlayButtonId = 1036;
constexpr int kOptionsChooseButtonId = 1037;
constexpr int kOptionsSpeedGroupId = 1001;
constexpr int kOptionsSpeedSliderId = 1045;
constexpr int kOptionsHintStrategyId = 1300;
constexpr int kOptionsOkId = 1;
constexpr int kOptionsDefaultId = 1161;
constexpr int kOptionsCancelId = 2;

class CProgramOptions : public QDialog {
    Q_OBJECT
  public:
    // Plays a sound file (a full path) without waiting for its end.
    using SoundPlayer = std::function<void(const std::string& path)>;
    // Asks the user for a sound file; none when the user cancels.
    using FileChooser = std::function<std::optional<std::string>()>;
    // Tells the user something went wrong.
    using Warner = std::function<void(const std::string& text)>;

    // sound, choose and warn default to Qt Multimedia, the standard open-file dialog and a
    // warning message box.
    explicit CProgramOptions(QWidget* parent = nullptr, SoundPlayer sound = {},
                             FileChooser choose = {}, Warner warn = {});

    // Whether every entry reached the settings file at the last OK.
    bool savedAll() const { return savedAll_; }

    // The text of group box 1001 for a play speed.
    static QString SpeedCaption(int speed);

  public slots:
    void accept() override;

  private:
    // Copies between the members and the controls: true reads the controls.
    void UpdateData(bool save);
    void LoadValues();
    void SoundSwitch();
    void PlayAgainSwitch();
    void PlayTimeChosen();
    void ShowSpeed();
    void PlaySound();
    void ChooseSoundFile();
    void Defaults();

    int alwaysOnTop = 0;
    int alwaysHint = 0;
    int minimizeToTray = 0;
    int alwaysPlayAgain = 0;
    int playSoundOnStart = 0;
    std::string soundFile;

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
    SoundPlayer sound_;
    FileChooser choose_;
    Warner warn_;
    bool savedAll_ = true;
};

}  // namespace tresmic::ui
