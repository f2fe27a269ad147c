#include "ui/DictionaryEditor.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QThread>
#include <cctype>

#include "engine/Dictionary.h"
#include "engine/Engine.h"
#include "settings/Config.h"
#include "settings/Paths.h"
#include "settings/Settings.h"
#include "ui/DialogUnits.h"
#include "ui/PixelImage.h"

namespace tresmic::ui {

namespace {

constexpr int kAddStrip = 175;
constexpr int kChangeStrip = 176;
constexpr int kRemoveStrip = 177;
// How long Add, Remove and Change file wait for a running engine before they give up.
constexpr int kEngineWaitMs = 5000;

// The list sorts as the platform's sorted list boxes do: letter case does not decide the order.
class WordItem : public QListWidgetItem {
  public:
    using QListWidgetItem::QListWidgetItem;
    bool operator<(const QListWidgetItem& other) const override {
        const int c = text().compare(other.text(), Qt::CaseInsensitive);
        return c != 0 ? c < 0 : text() < other.text();
    }
};

QString Local(const std::string& text) {
    return QString::fromLocal8Bit(text.c_str(), static_cast<qsizetype>(text.size()));
}

std::string Local(const QString& text) {
    return text.toLocal8Bit().toStdString();
}

std::optional<std::string> ChooseWithQt(QWidget* parent) {
    QFileDialog dialog(parent);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("dat"));
    dialog.setNameFilters({QStringLiteral("dat files(*.dat)"), QStringLiteral("txt files(*.txt)")});
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return Local(dialog.selectedFiles().front());
}

}  // namespace

PictureButton::PictureButton(int strip_id, QSize frame, QWidget* parent)
    : QAbstractButton(parent), strip_(LoadResourceImage(strip_id)), frame_(frame) {
    setFocusPolicy(Qt::TabFocus);
    connect(this, &QAbstractButton::pressed, this, qOverload<>(&QWidget::update));
    connect(this, &QAbstractButton::released, this, qOverload<>(&QWidget::update));
}

void PictureButton::SetHover(bool hover) {
    if (hover_ != hover) {
        hover_ = hover;
        repaint();
    }
}

int PictureButton::frameShown() const {
    if (hover_) {
        return 2;
    }
    return isDown() ? 1 : 0;
}

void PictureButton::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const QRect source(0, frameShown() * frame_.height(), frame_.width(), frame_.height());
    painter.drawImage(QPoint(0, 0), strip_, source);
}

DictionaryEditor::DictionaryEditor(QWidget* parent, FileChooser choose, BusyProbe busy)
    : QDialog(parent), choose_(std::move(choose)), busy_(std::move(busy)) {
    if (!choose_) {
        choose_ = [this] { return ChooseWithQt(this); };
    }
    if (!busy_) {
        busy_ = [] { return EngineBusy.load(std::memory_order_acquire); };
    }
    setObjectName(QString::number(kEditorDialogId));
    setWindowTitle(QStringLiteral("Edit dictionary"));
    setFont(DialogFont());
    const DialogUnits units(font());
    setFixedSize(units.X(207), units.Y(122));

    auto* label = new QLabel(QStringLiteral("Dictionary File in use:"), this);
    label->setGeometry(units.Rect(8, 7, 71, 11));
    fileName_ = new QLabel(this);
    fileName_->setObjectName(QString::number(kEditorFileNameId));
    fileName_->setGeometry(units.Rect(7, 18, 193, 20));
    fileName_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    fileName_->setWordWrap(true);
    auto* group = new QGroupBox(QStringLiteral("Search"), this);
    group->setGeometry(units.Rect(4, 46, 106, 50));
    word_ = new QLineEdit(this);
    word_->setObjectName(QString::number(kEditorWordId));
    word_->setGeometry(units.Rect(6, 54, 100, 14));
    for (const auto& [text, rect] : {std::pair{"Add", units.Rect(7, 86, 28, 8)},
                                     std::pair{"Remove", units.Rect(75, 85, 29, 8)}}) {
        auto* l = new QLabel(QString::fromLatin1(text), this);
        l->setGeometry(rect);
    }
    auto* done = new QPushButton(QStringLiteral("Done"), this);
    done->setObjectName(QString::number(kEditorDoneId));
    done->setGeometry(units.Rect(38, 70, 32, 14));
    done->setDefault(true);
    results_ = new QListWidget(this);
    results_->setObjectName(QString::number(kEditorResultsId));
    results_->setGeometry(units.Rect(116, 49, 84, 47));
    results_->setSortingEnabled(true);
    results_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    struct Picture {
        int id;
        int strip;
        QSize frame;
        QRect rect;
    };
    const Picture pictures[3] = {
        {kEditorChangeFileId, kChangeStrip, {59, 13}, units.Rect(92, 8, 41, 10)},
        {kEditorAddId, kAddStrip, {23, 21}, units.Rect(7, 70, 17, 15)},
        {kEditorRemoveId, kRemoveStrip, {23, 21}, units.Rect(82, 70, 17, 15)},
    };
    for (size_t i = 0; i < 3; ++i) {
        const Picture& p = pictures[i];
        auto* button = new PictureButton(p.strip, p.frame, this);
        button->setObjectName(QString::number(p.id));
        // The picture is drawn at the button's top-left corner whatever its template size.
        button->setGeometry(QRect(p.rect.topLeft(), p.rect.size().expandedTo(p.frame)));
        pictures_[i] = button;
    }
    connect(pictures_[0], &QAbstractButton::clicked, this, &DictionaryEditor::ChangeFile);
    connect(pictures_[1], &QAbstractButton::clicked, this, &DictionaryEditor::Add);
    connect(pictures_[2], &QAbstractButton::clicked, this, &DictionaryEditor::Remove);
    connect(done, &QPushButton::clicked, this, &QDialog::accept);
    connect(word_, &QLineEdit::textChanged, this, [this] {
        if (wordHasFocus_) {
            Search();
        }
    });
    word_->installEventFilter(this);
    qApp->installEventFilter(this);

    // A file without words gives every hint from guesses alone; say so before anything else.
    SetStatus(DictionaryBuffer.loaded && DictionaryBuffer.empty ? "Dictionary empty" : "Ready");
    fileName_->setText(Local(ShippedFilePath(Settings.Dictionary)));
    word_->setFocus();
}

DictionaryEditor::~DictionaryEditor() {
    qApp->removeEventFilter(this);
}

QRect DictionaryEditor::statusRect() const {
    return DialogUnits(font()).Rect(4, 100, 196, 15);
}

void DictionaryEditor::SetStatus(const std::string& text) {
    statusText_ = text;
    repaint(statusRect());
}

void DictionaryEditor::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    QPainter painter(this);
    painter.drawText(statusRect(), Qt::AlignCenter | Qt::TextSingleLine, Local(statusText_));
}

bool DictionaryEditor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == word_ && event->type() == QEvent::FocusIn) {
        wordHasFocus_ = true;
    } else if (watched == word_ && event->type() == QEvent::FocusOut) {
        wordHasFocus_ = false;
    }
    if (event->type() == QEvent::MouseMove) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget != nullptr && widget->window() == this) {
            const auto* move = static_cast<QMouseEvent*>(event);
            HoverLook(move->globalPosition().toPoint(), move->buttons(), move->modifiers());
        }
    }
    return QDialog::eventFilter(watched, event);
}

void DictionaryEditor::HoverLook(const QPoint& global, Qt::MouseButtons buttons,
                                 Qt::KeyboardModifiers keys) {
    const bool dragging = buttons == Qt::LeftButton && keys == Qt::NoModifier;
    if (!dragging) {
        PictureButton* over = nullptr;
        for (PictureButton* button : pictures_) {
            if (QRect(button->mapToGlobal(QPoint(0, 0)), button->size()).contains(global)) {
                over = button;
                break;
            }
        }
        if (over != nullptr) {
            if (hovered_ != nullptr && hovered_ != over) {
                hovered_->SetHover(false);
            }
            over->SetHover(true);
            hovered_ = over;
        } else if (hovered_ != nullptr) {
            hovered_->SetHover(false);
            hovered_ = nullptr;
        }
    }
    if (DictionaryBuffer.missing) {
        SetStatus("Dictionary missing");
    }
}

void DictionaryEditor::Search() {
    if (!DictionaryBuffer.loaded) {
        return;
    }
    const std::string typed = Local(word_->text());
    if (typed.empty()) {
        return;
    }
    results_->clear();
    // Inserting with sorting on re-sorts each time; sort once at the end instead.
    results_->setSortingEnabled(false);
    ForEachWord(DictionaryBuffer, [&](std::string_view w) {
        if (w.size() < 3 || w.size() > 6) {
            return;
        }
        std::string lower(w);
        for (char& c : lower) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        if (lower.compare(0, typed.size(), typed) == 0) {
            results_->addItem(new WordItem(Local(std::string(w))));
        }
    });
    results_->setSortingEnabled(true);
    results_->sortItems();
    if (results_->count() == 1) {
        results_->setCurrentRow(0);
    }
}

bool DictionaryEditor::WaitForIdleEngine() {
    if (!busy_()) {
        return true;
    }
    const std::string before = statusText_;
    SetStatus("Waiting for the word engine...");
    QElapsedTimer waited;
    waited.start();
    // The engine's worker hands its list updates to this thread, so keep handling events.
    while (busy_() && waited.elapsed() < kEngineWaitMs) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
        QThread::msleep(2);
    }
    if (busy_()) {
        SetStatus("Word engine busy - try again");
        return false;
    }
    SetStatus(before);
    return true;
}

void DictionaryEditor::Add() {
    if (!DictionaryBuffer.loaded || !WaitForIdleEngine() || !DictionaryBuffer.loaded) {
        return;
    }
    const std::string word = Local(word_->text());
    const bool listed =
        !results_->findItems(Local(word), Qt::MatchFixedString).isEmpty();  // case ignored
    if (word.size() < 3 || word.size() > 6) {
        SetStatus("3 to 6 letter words only");
    } else if (listed) {
        SetStatus(word + " - Already in dictionary");
    } else if (SaveDictionary(word)) {
        SetStatus("Added - " + word);
        UnloadDictionary();
        results_->addItem(new WordItem(Local(word)));
    } else {
        SetStatus("Word not added - save error");
    }
}

void DictionaryEditor::Remove() {
    if (!DictionaryBuffer.loaded) {
        return;
    }
    QListWidgetItem* selected = results_->currentItem();
    if (selected == nullptr || !selected->isSelected()) {
        SetStatus("Select a word to remove");
        return;
    }
    if (!WaitForIdleEngine() || !DictionaryBuffer.loaded) {
        return;
    }
    const std::string word = Local(selected->text());
    if (!RemoveWord(word)) {
        SetStatus(word + " - not in dictionary");
        return;
    }
    if (SaveDictionary("")) {
        SetStatus("Removed - " + word);
        Search();
    }
}

void DictionaryEditor::ChangeFile() {
    const std::string shown = Local(fileName_->text());
    const std::optional<std::string> chosen = choose_();
    if (!chosen || !WaitForIdleEngine()) {
        return;
    }
    Settings.Dictionary = *chosen;
    const CConfig config;
    if (!config.WriteString("GENERAL", "Dictionary:", *chosen)) {
        qWarning("tresmic: the dictionary setting could not be written to %s",
                 config.path().c_str());
    }
    fileName_->setText(Local(*chosen));
    if (*chosen != shown) {
        UnloadDictionary();
    }
    results_->clear();
    word_->clear();
    SetStatus("Ready");
}

}  // namespace tresmic::ui
