#include "ui/CProgramOptions.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QSoundEffect>
#include <QToolButton>
#include <QUrl>

#include "engine/HintStrategy.h"
#include "settings/Config.h"
#include "settings/Paths.h"
#include "settings/Settings.h"
#include "ui/CBaseTemplateDlg.h"
#include "ui/DialogUnits.h"
#include "ui/PixelImage.h"

namespace tresmic::ui {

namespace {

constexpr int kNeverStop = 6;

template <typename Control>
Control* Place(QWidget* parent, int id, const QRect& rect, Control* control) {
    control->setParent(parent);
    control->setObjectName(QString::number(id));
    control->setGeometry(rect);
    return control;
}

void Label(QWidget* parent, const char* text, const QRect& rect) {
    auto* label = new QLabel(QString::fromLatin1(text), parent);
    label->setGeometry(rect);
}

QGroupBox* Group(QWidget* parent, const char* text, const QRect& rect) {
    auto* box = new QGroupBox(QString::fromLatin1(text), parent);
    box->setGeometry(rect);
    box->lower();  // behind the controls it frames, which are its siblings
    return box;
}

// Plays through Qt Multimedia; one effect for the process, so that the sound goes on after the
// dialog closes. A file that cannot be found gives the system's alert sound.
void PlayWithQt(const std::string& path) {
    const QString file = QString::fromLocal8Bit(path.c_str());
    if (!QFileInfo::exists(file)) {
        QApplication::beep();
        return;
    }
    static QSoundEffect* effect = new QSoundEffect(qApp);
    effect->setSource(QUrl::fromLocalFile(file));
    effect->play();
}

std::optional<std::string> ChooseWithQt(QWidget* parent) {
    QFileDialog dialog(parent);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QStringLiteral("wav"));
    dialog.selectFile(QStringLiteral("*.wav"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().front().toLocal8Bit().toStdString();
}

}  // namespace

QString CProgramOptions::SpeedCaption(int speed) {
    return QString::asprintf("Play Speed        %d  ", speed);
}

CProgramOptions::CProgramOptions(QWidget* parent, SoundPlayer sound, FileChooser choose,
                                 Warner warn)
    : QDialog(parent), sound_(std::move(sound)), choose_(std::move(choose)), warn_(std::move(warn)) {
    setObjectName(QString::number(kOptionsDialogId));
    setWindowTitle(QStringLiteral("Program options"));
    setFont(DialogFont());
    const DialogUnits units(font());
    // One row below the template's controls holds the hint strategy.
    setFixedSize(units.X(214), units.Y(180));
    if (!sound_) {
        sound_ = PlayWithQt;
    }
    if (!choose_) {
        choose_ = [this] { return ChooseWithQt(this); };
    }
    if (!warn_) {
        warn_ = [this](const std::string& text) {
            QMessageBox::warning(this, QStringLiteral("Tresmic"), QString::fromLocal8Bit(text.c_str()));
        };
    }

    Group(this, "General", units.Rect(7, 7, 83, 43));
    alwaysOnTopBox_ = Place(this, kOptionsAlwaysOnTopId, units.Rect(13, 16, 66, 10),
                            new QCheckBox(QStringLiteral("Always on top")));
    alwaysHintBox_ = Place(this, kOptionsAlwaysHintId, units.Rect(13, 27, 66, 10),
                           new QCheckBox(QStringLiteral("Always hint")));
    minimizeToTrayBox_ = Place(this, kOptionsMinimizeToTrayId, units.Rect(13, 38, 71, 8),
                               new QCheckBox(QStringLiteral("Minimize to tray")));
    Group(this, "Auto play", units.Rect(93, 7, 112, 43));
    alwaysPlayAgainBox_ = Place(this, kOptionsAlwaysPlayAgainId, units.Rect(99, 18, 79, 10),
                                new QCheckBox(QStringLiteral("Always play again")));
    Label(this, "Play Time", units.Rect(100, 33, 33, 10));
    // The drop-down's 60 units are the height of its open list; closed it is one line high.
    playTimeList_ = Place(this, kOptionsPlayTimeId, units.Rect(139, 31, 57, 12), new QComboBox);
    for (const char* item :
         {"1 hour", "2 hour", "4 hour", "8 hour", "16 hour", "24 hour", "Never Stop"}) {
        playTimeList_->addItem(QString::fromLatin1(item));
    }
    Group(this, "Sound", units.Rect(7, 52, 198, 39));
    playSoundBox_ = Place(this, kOptionsPlaySoundId, units.Rect(18, 61, 88, 10),
                          new QCheckBox(QStringLiteral("Play sound on startup")));
    soundFileField_ = Place(this, kOptionsSoundFileId, units.Rect(17, 74, 138, 12), new QLineEdit);
    playButton_ = Place(this, kOptionsPlayButtonId, units.Rect(162, 74, 15, 13), new QToolButton);
    chooseButton_ =
        Place(this, kOptionsChooseButtonId, units.Rect(182, 74, 15, 13), new QToolButton);
    speedGroup_ = Group(this, "", units.Rect(7, 95, 198, 28));
    speedGroup_->setObjectName(QString::number(kOptionsSpeedGroupId));
    speedSlider_ = Place(this, kOptionsSpeedSliderId, units.Rect(37, 104, 140, 14),
                         new QSlider(Qt::Horizontal));
    Label(this, "fast", units.Rect(21, 108, 14, 8));
    Label(this, "slow", units.Rect(177, 108, 14, 8));
    Group(this, "Hint", units.Rect(7, 125, 198, 28));
    Label(this, "Hint letter", units.Rect(18, 138, 40, 10));
    hintStrategyList_ =
        Place(this, kOptionsHintStrategyId, units.Rect(62, 136, 135, 12), new QComboBox);
    for (int i = 0; i < kHintStrategyCount; ++i) {
        hintStrategyList_->addItem(QString::fromLatin1(HintStrategyLabel(HintStrategyOf(i))));
    }
    auto* ok = Place(this, kOptionsOkId, units.Rect(23, 159, 50, 14),
                     new QPushButton(QStringLiteral("OK")));
    auto* defaults = Place(this, kOptionsDefaultId, units.Rect(83, 159, 50, 14),
                           new QPushButton(QStringLiteral("Default")));
    auto* cancel = Place(this, kOptionsCancelId, units.Rect(143, 159, 50, 14),
                         new QPushButton(QStringLiteral("Cancel")));
    ok->setDefault(true);

    speedSlider_->setRange(1, 10);
    speedSlider_->setTickPosition(QSlider::TicksBothSides);
    speedSlider_->setTickInterval(1);
    speedSlider_->setPageStep(1);
    // The main window loads the icons at start-up; a dialog opened without it loads its own.
    const QIcon folder =
        OptionsButtonIcons[0].isNull() ? IconFromBitmap(134) : OptionsButtonIcons[0];
    const QIcon play = OptionsButtonIcons[1].isNull() ? IconFromBitmap(133) : OptionsButtonIcons[1];
    chooseButton_->setIcon(folder);
    playButton_->setIcon(play);

    connect(ok, &QPushButton::clicked, this, &CProgramOptions::accept);
    connect(cancel, &QPushButton::clicked, this, &CProgramOptions::reject);
    connect(defaults, &QPushButton::clicked, this, &CProgramOptions::Defaults);
    connect(playSoundBox_, &QCheckBox::clicked, this, &CProgramOptions::SoundSwitch);
    connect(alwaysPlayAgainBox_, &QCheckBox::clicked, this, &CProgramOptions::PlayAgainSwitch);
    connect(playTimeList_, qOverload<int>(&QComboBox::activated), this,
            &CProgramOptions::PlayTimeChosen);
    connect(speedSlider_, &QSlider::valueChanged, this, &CProgramOptions::ShowSpeed);
    connect(playButton_, &QToolButton::clicked, this, &CProgramOptions::PlaySound);
    connect(chooseButton_, &QToolButton::clicked, this, &CProgramOptions::ChooseSoundFile);

    LoadValues();
}

void CProgramOptions::UpdateData(bool save) {
    struct Bound {
        int& member;
        QCheckBox* box;
    };
    const Bound bound[] = {{alwaysOnTop, alwaysOnTopBox_},
                           {alwaysHint, alwaysHintBox_},
                           {minimizeToTray, minimizeToTrayBox_},
                           {alwaysPlayAgain, alwaysPlayAgainBox_},
                           {playSoundOnStart, playSoundBox_}};
    for (const Bound& b : bound) {
        if (save) {
            b.member = b.box->isChecked() ? 1 : 0;
        } else {
            b.box->setChecked(b.member != 0);
        }
    }
    if (save) {
        soundFile = soundFileField_->text().toLocal8Bit().toStdString();
    } else {
        soundFileField_->setText(QString::fromLocal8Bit(soundFile.c_str()));
    }
}

void CProgramOptions::LoadValues() {
    alwaysHint = Settings.AlwaysHint ? 1 : 0;
    minimizeToTray = Settings.MinimizeToTray ? 1 : 0;
    alwaysOnTop = Settings.AlwaysOnTop ? 1 : 0;
    alwaysPlayAgain = Settings.AlwaysPlayAgain ? 1 : 0;
    // An index outside the list selects nothing.
    playTimeList_->setCurrentIndex(
        Settings.PlayTime >= 0 && Settings.PlayTime <= kNeverStop ? Settings.PlayTime : -1);
    playSoundOnStart = Settings.PlaySoundOnStart2 ? 1 : 0;
    soundFile = Settings.SoundFile;
    // A value this program does not know shows, and is saved as, the default.
    hintStrategyList_->setCurrentIndex(static_cast<int>(HintStrategyOf(Settings.HintStrategy)));
    if (Settings.PlaySpeed < 1 || Settings.PlaySpeed > 10) {
        Settings.PlaySpeed = 6;
    }
    speedSlider_->setValue(Settings.PlaySpeed);
    ShowSpeed();
    UpdateData(false);
    SoundSwitch();
    PlayAgainSwitch();
}

void CProgramOptions::SoundSwitch() {
    UpdateData(true);
    const bool on = playSoundOnStart != 0;
    soundFileField_->setEnabled(on);
    playButton_->setEnabled(on);
    chooseButton_->setEnabled(on);
}

void CProgramOptions::PlayAgainSwitch() {
    const int was = alwaysPlayAgain;
    UpdateData(true);
    playTimeList_->setEnabled(alwaysPlayAgain != 0);
    if (was != 0 && alwaysPlayAgain == 0) {
        playTimeList_->setCurrentIndex(kNeverStop);
    }
}

void CProgramOptions::PlayTimeChosen() {
    UpdateData(true);
    alwaysPlayAgain = 1;
    UpdateData(false);
}

void CProgramOptions::ShowSpeed() {
    speedGroup_->setTitle(SpeedCaption(speedSlider_->value()));
}

void CProgramOptions::PlaySound() {
    UpdateData(true);
    if (soundFile.empty()) {
        return;
    }
    sound_(ShippedFilePath(soundFile));
}

void CProgramOptions::ChooseSoundFile() {
    const std::optional<std::string> chosen = choose_();
    if (!chosen) {
        return;
    }
    soundFile = *chosen;
    soundFileField_->setText(QString::fromLocal8Bit(chosen->c_str()));
}

void CProgramOptions::Defaults() {
    alwaysHint = 1;
    minimizeToTray = 0;
    alwaysOnTop = 1;
    alwaysPlayAgain = 1;
    playTimeList_->setCurrentIndex(kNeverStop);
    playSoundOnStart = 0;
    soundFile = "Korvane.wav";
    hintStrategyList_->setCurrentIndex(static_cast<int>(HintStrategy::MostInOneWord));
    speedSlider_->setValue(6);
    ShowSpeed();
    UpdateData(false);
    SoundSwitch();
    PlayAgainSwitch();
}

void CProgramOptions::accept() {
    UpdateData(true);
    const CConfig config;
    // Every entry is tried even when one fails; the dialog closes either way.
    bool ok = config.WriteInt("SPEED", "PlaySpeed:", speedSlider_->value());
    ok &= config.WriteInt("GENERAL", "AlwaysHint:", alwaysHint);
    ok &= config.WriteInt("GENERAL", "MinimizeToTray:", minimizeToTray);
    ok &= config.WriteInt("GENERAL", "AlwaysOnTop:", alwaysOnTop);
    ok &= config.WriteInt("AUTO-PLAY", "AlwaysPlayAgain:", alwaysPlayAgain);
    ok &= config.WriteInt("AUTO-PLAY", "PlayTime:", playTimeList_->currentIndex());
    ok &= config.WriteInt("SOUND", "PlaySoundOnStart2:", playSoundOnStart);
    ok &= config.WriteString("SOUND", "SoundFile:", soundFile);
    ok &= config.WriteInt("GENERAL", "HintStrategy:", hintStrategyList_->currentIndex());
    savedAll_ = ok;
    if (!ok) {
        qWarning("tresmic: the options could not all be written to %s", config.path().c_str());
        // Only stderr would leave the user thinking the choice was kept.
        warn_("The options could not be saved to " + config.path() + ".");
    }
    QDialog::accept();
}

}  // namespace tresmic::ui
