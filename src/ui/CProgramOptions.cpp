/*
 * Builds the options dialog by hand, every control placed in dialog units of the dialog font, and
 * lets the form member do the work. The form fills the controls through ShowValues, reads them
 * back through ReadValues and switches groups of them on and off. It reaches sound, file and
 * folder choice and warnings through four functors that fall back to Qt when empty. User actions
 * on the controls call the form's handlers, and OK stores the form's result before the dialog
 * closes.
 */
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
#include "settings/Settings.h"
#include "ui/CBaseTemplateDlg.h"
#include "ui/DialogUnits.h"
#include "ui/PixelImage.h"

namespace tresmic::ui {

namespace {

// Gives a control its parent, its place and its numeric id as object name, so it can be found by
// that id, and returns it for storing in a member.
template <typename Control>
Control* Place(QWidget* parent, int id, const QRect& rect, Control* control) {
    control->setParent(parent);
    control->setObjectName(QString::number(id));
    control->setGeometry(rect);
    return control;
}

// A static caption: the dialog keeps no pointer to it, and its parent owns and deletes it.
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
    // Made once, on the first play that finds its file, and owned by the application object; each
    // later call sets a new source on the same effect.
    static QSoundEffect* effect = new QSoundEffect(qApp);
    effect->setSource(QUrl::fromLocalFile(file));
    effect->play();
}

// Lets the user pick one existing file, with the name field starting as *.wav; a cancel or an
// empty choice gives no value, and a chosen path comes back in the local 8-bit encoding.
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

// The form's speed caption for a slider position, converted for Qt.
QString CProgramOptions::SpeedCaption(int speed) {
    return QString::fromStdString(OptionsForm::SpeedCaption(speed));
}

CProgramOptions::CProgramOptions(QWidget* parent, SoundPlayer sound, FileChooser choose,
                                 Warner warn, FileChooser choose_folder)
    : QDialog(parent),
      sound_(std::move(sound)),
      choose_(std::move(choose)),
      chooseFolder_(std::move(choose_folder)),
      warn_(std::move(warn)),
      form_(*this, Settings) {
    setObjectName(QString::number(kOptionsDialogId));
    setWindowTitle(QStringLiteral("Program options"));
    setFont(DialogFont());
    const DialogUnits units(font());
    // Two rows below the template's controls hold the hint strategy and the templates folder.
    setFixedSize(units.X(214), units.Y(210));
    // Each empty functor gets a Qt default here, so the form's calls never reach an empty
    // function; a caller can pass its own to replace any of them.
    if (!sound_) {
        sound_ = PlayWithQt;
    }
    if (!choose_) {
        choose_ = [this] { return ChooseWithQt(this); };
    }
    if (!chooseFolder_) {
        // Opens at the folder typed in the field; cancelling gives an empty string, which becomes
        // no value.
        chooseFolder_ = [this]() -> std::optional<std::string> {
            const QString dir = QFileDialog::getExistingDirectory(
                this, QStringLiteral("Game templates folder"), templatesDirField_->text());
            if (dir.isEmpty()) {
                return std::nullopt;
            }
            return dir.toLocal8Bit().toStdString();
        };
    }
    if (!warn_) {
        warn_ = [this](const std::string& text) {
            QMessageBox::warning(this, QStringLiteral("Tresmic"),
                                 QString::fromLocal8Bit(text.c_str()));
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
    for (const char* item : kPlayTimeLabels) {
        playTimeList_->addItem(QString::fromLatin1(item));
    }
    Group(this, "Sound", units.Rect(7, 52, 198, 39));
    playSoundBox_ = Place(this, kOptionsPlaySoundId, units.Rect(18, 61, 88, 10),
                          new QCheckBox(QStringLiteral("Play sound on startup")));
    soundFileField_ = Place(this, kOptionsSoundFileId, units.Rect(17, 74, 138, 12), new QLineEdit);
    playButton_ = Place(this, kOptionsPlayButtonId, units.Rect(162, 74, 15, 13), new QToolButton);
    chooseButton_ =
        Place(this, kOptionsChooseButtonId, units.Rect(182, 74, 15, 13), new QToolButton);
    // Group sets no id, so the speed frame gets its own here; its title stays empty until the form
    // shows a caption.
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
    // Items are added in index order, so a list position equals the index given to HintStrategyOf,
    // which is what ReadValues stores and ShowValues selects.
    for (int i = 0; i < kHintStrategyCount; ++i) {
        hintStrategyList_->addItem(QString::fromLatin1(HintStrategyLabel(HintStrategyOf(i))));
    }
    Group(this, "Game templates folder", units.Rect(7, 155, 198, 28));
    templatesDirField_ =
        Place(this, kOptionsTemplatesDirId, units.Rect(17, 166, 160, 12), new QLineEdit);
    templatesDirField_->setPlaceholderText(QStringLiteral("none: the built-in templates"));
    templatesDirField_->setToolTip(QStringLiteral(
        "A folder of <id>.bmp files, each the size of the built-in template it replaces"));
    chooseTemplatesButton_ =
        Place(this, kOptionsChooseTemplatesId, units.Rect(182, 165, 15, 13), new QToolButton);
    auto* ok = Place(this, kOptionsOkId, units.Rect(23, 189, 50, 14),
                     new QPushButton(QStringLiteral("OK")));
    auto* defaults = Place(this, kOptionsDefaultId, units.Rect(83, 189, 50, 14),
                           new QPushButton(QStringLiteral("Default")));
    auto* cancel = Place(this, kOptionsCancelId, units.Rect(143, 189, 50, 14),
                         new QPushButton(QStringLiteral("Cancel")));
    ok->setDefault(true);

    // Ten positions one step apart; a page step of one makes a click beside the handle move it by
    // a single position.
    speedSlider_->setRange(1, 10);
    speedSlider_->setTickPosition(QSlider::TicksBothSides);
    speedSlider_->setTickInterval(1);
    speedSlider_->setPageStep(1);
    // The main window loads the icons at start-up; a dialog opened without it loads its own.
    const QIcon folder =
        OptionsButtonIcons[0].isNull() ? IconFromBitmap(IDI_FOLDER) : OptionsButtonIcons[0];
    const QIcon play =
        OptionsButtonIcons[1].isNull() ? IconFromBitmap(IDI_POINTER) : OptionsButtonIcons[1];
    // The folder icon serves both choose buttons, the sound file's and the templates folder's.
    chooseButton_->setIcon(folder);
    chooseTemplatesButton_->setIcon(folder);
    playButton_->setIcon(play);

    // OK goes through the overridden accept, which saves through the form first; Cancel closes
    // without asking the form.
    connect(ok, &QPushButton::clicked, this, &CProgramOptions::accept);
    connect(cancel, &QPushButton::clicked, this, &CProgramOptions::reject);
    connect(defaults, &QPushButton::clicked, this, [this] { form_.OnDefaults(); });
    // clicked and activated are emitted only for the user's own actions, not for setChecked or
    // setCurrentIndex, so ShowValues does not call back into the form; valueChanged also fires on
    // setValue.
    connect(playSoundBox_, &QCheckBox::clicked, this, [this] { form_.OnSoundSwitched(); });
    connect(alwaysPlayAgainBox_, &QCheckBox::clicked, this,
            [this] { form_.OnPlayAgainSwitched(); });
    connect(playTimeList_, qOverload<int>(&QComboBox::activated), this,
            [this] { form_.OnPlayTimeChosen(); });
    connect(speedSlider_, &QSlider::valueChanged, this, [this] { form_.OnSpeedMoved(); });
    connect(playButton_, &QToolButton::clicked, this, [this] { form_.OnPlaySound(); });
    connect(chooseButton_, &QToolButton::clicked, this, [this] { form_.OnChooseSoundFile(); });
    connect(chooseTemplatesButton_, &QToolButton::clicked, this,
            [this] { form_.OnChooseTemplatesDir(); });

    // Last, once every control exists and every connection is made: the form shows the stored
    // settings, and a slider change can already reach the form for the caption.
    form_.Load();
}

// Reads each control as it stands, unsaved changes included; a list with nothing selected gives
// -1, and the texts go to the local 8-bit encoding that ShowValues converts back from.
OptionsValues CProgramOptions::ReadValues() const {
    OptionsValues v;
    v.alwaysOnTop = alwaysOnTopBox_->isChecked();
    v.alwaysHint = alwaysHintBox_->isChecked();
    v.minimizeToTray = minimizeToTrayBox_->isChecked();
    v.alwaysPlayAgain = alwaysPlayAgainBox_->isChecked();
    v.playTime = playTimeList_->currentIndex();
    v.playSoundOnStart = playSoundBox_->isChecked();
    v.soundFile = soundFileField_->text().toLocal8Bit().toStdString();
    v.playSpeed = speedSlider_->value();
    v.hintStrategy = hintStrategyList_->currentIndex();
    v.templatesDir = templatesDirField_->text().toLocal8Bit().toStdString();
    return v;
}

void CProgramOptions::ShowValues(const OptionsValues& v) {
    // The slider's own signal asks the form for the caption; no other control signals back.
    alwaysOnTopBox_->setChecked(v.alwaysOnTop);
    alwaysHintBox_->setChecked(v.alwaysHint);
    minimizeToTrayBox_->setChecked(v.minimizeToTray);
    alwaysPlayAgainBox_->setChecked(v.alwaysPlayAgain);
    playTimeList_->setCurrentIndex(v.playTime);
    playSoundBox_->setChecked(v.playSoundOnStart);
    soundFileField_->setText(QString::fromLocal8Bit(v.soundFile.c_str()));
    speedSlider_->setValue(v.playSpeed);
    hintStrategyList_->setCurrentIndex(v.hintStrategy);
    templatesDirField_->setText(QString::fromLocal8Bit(v.templatesDir.c_str()));
}

// The field and both of its buttons change together; the play-sound check box is left as it is.
void CProgramOptions::EnableSoundFile(bool enabled) {
    soundFileField_->setEnabled(enabled);
    playButton_->setEnabled(enabled);
    chooseButton_->setEnabled(enabled);
}

void CProgramOptions::EnablePlayTime(bool enabled) {
    playTimeList_->setEnabled(enabled);
}

// The caption becomes the title of the frame around the slider.
void CProgramOptions::ShowSpeedCaption(const std::string& caption) {
    speedGroup_->setTitle(QString::fromStdString(caption));
}

// These four pass the form's requests to the functors settled in the constructor.
void CProgramOptions::PlaySound(const std::string& path) {
    sound_(path);
}

std::optional<std::string> CProgramOptions::ChooseSoundFile() {
    return choose_();
}

std::optional<std::string> CProgramOptions::ChooseTemplatesDir() {
    return chooseFolder_();
}

void CProgramOptions::Warn(const std::string& text) {
    warn_(text);
}

// The form's OnOk result is kept in savedAll_, and the dialog is accepted whatever that result is.
void CProgramOptions::accept() {
    savedAll_ = form_.OnOk();
    QDialog::accept();
}

}  // namespace tresmic::ui
