/*
 * Builds the dictionary editor dialog by hand from dialog-unit rectangles and implements the view
 * side that DictionaryEditorModel drives. The model reads the typed word and the selected result,
 * and pushes word lists, the file name and status changes back into the dialog. The three
 * PictureButtons forward their clicks to the model, and typing runs Search only while the word
 * field has focus. An application-wide event filter tracks that focus and every mouse move over
 * this window, which sets the hover frames of the picture buttons and tells the model that the
 * mouse moved. The status line is not a widget: paintEvent draws the model's status text directly.
 */
#include "ui/DictionaryEditor.h"

#include <QApplication>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include "engine/Engine.h"
#include "settings/Paths.h"
#include "settings/Settings.h"
#include "ui/DialogUnits.h"
#include "ui/PixelImage.h"

namespace tresmic::ui {

namespace {

constexpr int kAddStrip = IDB_ED_ADD_STRIP;
constexpr int kChangeStrip = IDB_ED_CHANGE_STRIP;
constexpr int kRemoveStrip = IDB_ED_REMOVE_STRIP;

// Both overloads convert through the local 8-bit encoding, so the model's std::string bytes and
// the widgets' text stay in step.
QString Local(const std::string& text) {
    return QString::fromLocal8Bit(text.c_str(), static_cast<qsizetype>(text.size()));
}

std::string Local(const QString& text) {
    return text.toLocal8Bit().toStdString();
}

// The list keeps the model's order for the words it adds one by one.
class WordItem : public QListWidgetItem {
  public:
    using QListWidgetItem::QListWidgetItem;
    bool operator<(const QListWidgetItem& other) const override {
        // The sorted list orders its items with this comparison, so it keeps the same order as the
        // model's own lists.
        return DictionaryEditorModel::ListsBefore(Local(text()), Local(other.text()));
    }
};

std::optional<std::string> ChooseWithQt(QWidget* parent) {
    QFileDialog dialog(parent);
    // AnyFile also accepts a name that does not exist yet; the default suffix dat is appended to a
    // typed name that has none.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("dat"));
    dialog.setNameFilters({QStringLiteral("dat files(*.dat)"), QStringLiteral("txt files(*.txt)")});
    // A cancelled dialog, or one that returns no file, yields no value.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return Local(dialog.selectedFiles().front());
}

}  // namespace

PictureButton::PictureButton(int strip_id, QSize frame, QWidget* parent)
    : QAbstractButton(parent), strip_(LoadResourceImage(strip_id)), frame_(frame) {
    // Tab-only focus means a click leaves focus in the word field, which keeps typed-word
    // searching active.
    setFocusPolicy(Qt::TabFocus);
    // Repainting on press and release shows frame 1 while the button is held down and frame 0
    // after it is let go.
    connect(this, &QAbstractButton::pressed, this, qOverload<>(&QWidget::update));
    connect(this, &QAbstractButton::released, this, qOverload<>(&QWidget::update));
}

void PictureButton::SetHover(bool hover) {
    // Repaints only when the state actually changes, and repaint() draws immediately instead of
    // waiting for a queued paint.
    if (hover_ != hover) {
        hover_ = hover;
        repaint();
    }
}

int PictureButton::frameShown() const {
    // Hover wins over pressed, so a hovered button shows frame 2 even while it is held down.
    if (hover_) {
        return 2;
    }
    return isDown() ? 1 : 0;
}

void PictureButton::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    // Frames are stacked down the strip: frame n starts n frame heights down, so the hover frame
    // of a 23 x 21 strip covers rows 42 to 62.
    const QRect source(0, frameShown() * frame_.height(), frame_.width(), frame_.height());
    painter.drawImage(QPoint(0, 0), strip_, source);
}

DictionaryEditor::DictionaryEditor(QWidget* parent, FileChooser choose, BusyProbe busy)
    : QDialog(parent),
      choose_(std::move(choose)),
      model_(
          *this,
          busy ? std::move(busy) : [] { return EngineBusy.load(std::memory_order_acquire); }) {
    // The default chooser opens the Qt file dialog with this editor as its parent.
    if (!choose_) {
        choose_ = [this] { return ChooseWithQt(this); };
    }
    setObjectName(QString::number(kEditorDialogId));
    setWindowTitle(QStringLiteral("Edit dictionary"));
    setFont(DialogFont());
    const DialogUnits units(font());
    // With the 6 x 13 base, X(207) = (1242 + 2) / 4 = 311 and Y(122) = (1586 + 4) / 8 = 198
    // pixels.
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
    // With sorting on, each word added later by AddResult is placed by WordItem's order.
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
        // pictures_ keeps this order, which is also the order HoverLook tests the buttons in.
        pictures_[i] = button;
    }
    connect(pictures_[0], &QAbstractButton::clicked, this, [this] { model_.ChangeFile(); });
    connect(pictures_[1], &QAbstractButton::clicked, this, [this] { model_.Add(); });
    connect(pictures_[2], &QAbstractButton::clicked, this, [this] { model_.Remove(); });
    connect(done, &QPushButton::clicked, this, &QDialog::accept);
    connect(word_, &QLineEdit::textChanged, this, [this] {
        // Text set or cleared from code while the field is unfocused does not start a search.
        if (wordHasFocus_) {
            model_.Search();
        }
    });
    word_->installEventFilter(this);
    // The application-wide filter also sees focus and mouse events of child widgets, which would
    // otherwise never reach the dialog; the destructor removes it.
    qApp->installEventFilter(this);

    model_.Open();
    word_->setFocus();
}

DictionaryEditor::~DictionaryEditor() {
    qApp->removeEventFilter(this);
}

QRect DictionaryEditor::statusRect() const {
    // Recomputed from the current font on each call, so painting and repainting always use the
    // same rectangle.
    return DialogUnits(font()).Rect(4, 100, 196, 15);
}

void DictionaryEditor::ShowStatus(const std::string& /*text*/) {
    // The text argument is ignored, because paintEvent reads it from the model; repaint() draws at
    // once, so the status appears even before control returns to the event loop.
    repaint(statusRect());
}

void DictionaryEditor::paintEvent(QPaintEvent* event) {
    // The normal dialog painting comes first, and the status text is drawn over it.
    QDialog::paintEvent(event);
    QPainter painter(this);
    painter.drawText(statusRect(), Qt::AlignCenter | Qt::TextSingleLine,
                     Local(model_.statusText()));
}

bool DictionaryEditor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == word_ && event->type() == QEvent::FocusIn) {
        wordHasFocus_ = true;
    } else if (watched == word_ && event->type() == QEvent::FocusOut) {
        wordHasFocus_ = false;
    }
    if (event->type() == QEvent::MouseMove) {
        auto* widget = qobject_cast<QWidget*>(watched);
        // Only moves inside this dialog's window count; moves over other top-level windows, such
        // as the file dialog, are ignored.
        if (widget != nullptr && widget->window() == this) {
            const auto* move = static_cast<QMouseEvent*>(event);
            HoverLook(move->globalPosition().toPoint(), move->buttons(), move->modifiers());
        }
    }
    return QDialog::eventFilter(watched, event);
}

void DictionaryEditor::HoverLook(const QPoint& global, Qt::MouseButtons buttons,
                                 Qt::KeyboardModifiers keys) {
    // Holding the left button with no modifiers counts as dragging, which freezes the hover
    // frames; the model is told of the move either way.
    const bool dragging = buttons == Qt::LeftButton && keys == Qt::NoModifier;
    if (!dragging) {
        PictureButton* over = nullptr;
        for (PictureButton* button : pictures_) {
            // The test uses global coordinates because the move may come from any child widget;
            // the first button containing the point wins.
            if (QRect(button->mapToGlobal(QPoint(0, 0)), button->size()).contains(global)) {
                over = button;
                break;
            }
        }
        if (over != nullptr) {
            // Clears the previously hovered button, so at most one button shows its hover frame.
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
    model_.OnMouseMoved();
}

void DictionaryEditor::Add() {
    model_.Add();
}

void DictionaryEditor::Remove() {
    model_.Remove();
}

void DictionaryEditor::ChangeFile() {
    model_.ChangeFile();
}

std::string DictionaryEditor::TypedWord() const {
    return Local(word_->text());
}

void DictionaryEditor::ClearWord() {
    word_->clear();
}

void DictionaryEditor::ShowResults(const std::vector<std::string>& words, int select) {
    results_->clear();
    // Inserting with sorting on re-sorts each time; the words come sorted.
    results_->setSortingEnabled(false);
    for (const std::string& word : words) {
        results_->addItem(new WordItem(Local(word)));
    }
    results_->setSortingEnabled(true);
    // A negative select leaves the list without a current row.
    if (select >= 0) {
        results_->setCurrentRow(select);
    }
}

void DictionaryEditor::AddResult(const std::string& word) {
    results_->addItem(new WordItem(Local(word)));
}

std::optional<std::string> DictionaryEditor::SelectedResult() const {
    QListWidgetItem* selected = results_->currentItem();
    // A current item that is not selected counts as having no selection.
    if (selected == nullptr || !selected->isSelected()) {
        return std::nullopt;
    }
    return Local(selected->text());
}

void DictionaryEditor::ShowFileName(const std::string& path) {
    fileName_->setText(Local(path));
}

std::optional<std::string> DictionaryEditor::ChooseDictionaryFile() {
    return choose_();
}

void DictionaryEditor::HandleEvents(int wait_ms) {
    // Handles pending events for up to wait_ms while excluding user input, so the model can wait
    // with paints and timers still running while clicks and keys cannot re-enter it.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, wait_ms);
}

}  // namespace tresmic::ui
