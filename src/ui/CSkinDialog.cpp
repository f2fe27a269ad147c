/*
 * Builds the skinned main-window frame: a fixed-size layout with a menu bar above a ClientArea
 * widget, whose paint and resize events are passed back to PaintClient and OnClientSize. The
 * constructor loads the skin image and creates the four CBitmapBtn children, each named by its
 * dialog id so that GetDlgItem can find it again. InitDialog runs the virtual OnInitDialog once,
 * which computes the pane rectangles and gives the buttons their first faces. SetStatusText stores
 * a pane's text, repaints only that pane's rectangle and hands all texts to the observer.
 * PaintClient later draws the skin, shifted by collapseDelta_ while collapsed, and the stored
 * texts on top of it. DoModal runs its own event loop, which only finished() ends.
 */
#include "ui/CSkinDialog.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QMenuBar>
#include <QPainter>
#include <QVBoxLayout>

#include "ui/PixelImage.h"
#include "ui/ResourceIds.h"

namespace tresmic::ui {

QRect BoxRect(const ControlBox& box) {
    return QRect(box.left, box.top, box.width, box.height);
}

QRect PaneRect(int pane, int width, int height) {
    return BoxRect(PaneBox(pane, width, height));
}

// Rounds to the nearest pixel, because 36 is half of 72: 10 points gives (960 + 36) / 72 = 13
// pixels, and 12 points gives (1152 + 36) / 72 = 16.
int StatusFontPixels(int points) {
    return (points * 96 + 36) / 72;
}

// The client area itself: its paint and size go to the dialog; it never erases first.
class CSkinDialog::ClientArea : public QWidget {
  public:
    explicit ClientArea(CSkinDialog* owner) : QWidget(owner), owner_(owner) {
        // Both attributes stop Qt from filling the background before paintEvent, so any pixel
        // PaintClient does not draw keeps its earlier content.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_NoSystemBackground);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        owner_->PaintClient(painter);
    }
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        // Passes every new size on, so the pane rectangles follow the client area's height when it
        // is collapsed or expanded.
        owner_->OnClientSize(width(), height());
    }

  private:
    CSkinDialog* owner_;
};

CSkinDialog::CSkinDialog(int template_id, int skin_bitmap_id, QWidget* parent) : QDialog(parent) {
    // The template id becomes the object name, in the same way that each control's id becomes its
    // name.
    setObjectName(QString::number(template_id));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // No sizing border: the window is always exactly its menu and its client area.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    menuBar_ = new QMenuBar(this);
    layout->setMenuBar(menuBar_);
    client_ = new ClientArea(this);
    // With SetFixedSize on the layout, the window size follows this size, so changing the client's
    // fixed height resizes the whole window.
    client_->setFixedSize(kMainClientWidth, kMainClientHeight);
    layout->addWidget(client_);
    skinBitmap_ = LoadResourceImage(skin_bitmap_id);

    // The static_cast is sound because MakeButton always creates a CBitmapBtn; it only returns it
    // as QWidget*.
    autoPlay_ =
        static_cast<CBitmapBtn*>(MakeButton(kAutoPlayButtonId, "AutoPlay", DefaultButton::No));
    showHint_ =
        static_cast<CBitmapBtn*>(MakeButton(kShowHintButtonId, "Show Hint", DefaultButton::Yes));
    playHint_ =
        static_cast<CBitmapBtn*>(MakeButton(kPlayHintButtonId, "Play Hint", DefaultButton::No));
    collapse_ =
        static_cast<CBitmapBtn*>(MakeButton(kCollapseButtonId, "Collapse", DefaultButton::No));
}

CSkinDialog::~CSkinDialog() = default;

QWidget* CSkinDialog::MakeButton(int id, const char* caption, DefaultButton is_default) {
    auto* button = new CBitmapBtn(QString::fromLatin1(caption), is_default, client_);
    // GetDlgItem looks controls up by this name, so each id has to be unique among the client's
    // direct children.
    button->setObjectName(QString::number(id));
    button->setAccessibleName(QString::fromLatin1(caption));
    return button;
}

QWidget* CSkinDialog::GetDlgItem(int id) const {
    // Searches only the direct children of the client area, so the menu bar and the dialog itself
    // are never found; returns null when no child has that id.
    return client_->findChild<QWidget*>(QString::number(id), Qt::FindDirectChildrenOnly);
}

bool CSkinDialog::InitDialog() {
    // A repeated call returns true without running the virtual OnInitDialog again.
    if (initialised_) {
        return true;
    }
    initialised_ = true;
    return OnInitDialog();
}

int CSkinDialog::DoModal() {
    InitDialog();
    // Not exec(): its run ends whenever the dialog is hidden, and the main window is hidden to
    // the tray and for a moment whenever a window flag changes. This run ends only with done()
    // (close, Esc, Exit); the window may be hidden and shown again meanwhile.
    QEventLoop run;
    // done() emits finished, and that signal is the only thing that quits this loop; the
    // connection is removed again before run goes out of scope.
    const QMetaObject::Connection ended = connect(this, &QDialog::finished, &run, &QEventLoop::quit);
    show();
    run.exec();
    disconnect(ended);
    // result() is the code that was passed to done(), for example Rejected from closeEvent.
    return result();
}

void CSkinDialog::closeEvent(QCloseEvent* event) {
    // A close request reaches a hidden dialog too (Exit in the tray menu); QDialog only ends a
    // shown one.
    if (!isVisible()) {
        // done() emits finished, which ends DoModal's loop even though the dialog is hidden.
        done(QDialog::Rejected);
        event->accept();
        return;
    }
    QDialog::closeEvent(event);
}

bool CSkinDialog::OnInitDialog() {
    expanded_ = true;
    // Computes the pane rectangles from the current client size, so they are set before the client
    // area receives its first resize event.
    OnClientSize(client_->width(), client_->height());
    autoPlay_->LoadBitmaps(kAutoPlayStoppedFaces);
    playHint_->LoadBitmaps(kPlayHintFaces);
    showHint_->LoadBitmaps(kShowHintFaces);
    collapse_->LoadBitmaps(kCollapseExpandedFaces);
    // Bound after their first faces, so that the default button starts out highlighted.
    for (CBitmapBtn* button : {autoPlay_, playHint_, showHint_, collapse_}) {
        button->PreSubclassWindow();
    }
    return true;
}

void CSkinDialog::OnClientSize(int width, int height) {
    if (height <= 0) {
        return;  // minimised: the old rectangles stay
    }
    for (int pane = 0; pane < kPaneCount; ++pane) {
        statusRect_[static_cast<size_t>(pane)] = PaneRect(pane, width, height);
    }
}

bool CSkinDialog::SetStatusText(unsigned pane, const char* text, Redraw redraw) {
    if (pane >= static_cast<unsigned>(kPaneCount)) {
        return false;
    }
    // A null text is stored as an empty string.
    statusText_[pane] = text == nullptr ? std::string() : std::string(text);
    if (redraw == Redraw::Yes) {
        // Schedules a repaint of this pane's rectangle only; with Redraw::No the new text appears
        // at the next paint of that area.
        client_->update(statusRect_[pane]);
    }
    // The observer is called whether or not a redraw was requested, and it receives all pane
    // texts, not only the one that changed.
    if (paneObserver_) {
        paneObserver_(statusText_);
    }
    return true;
}

void CSkinDialog::SetStatusText(int pane, const std::string& text, Redraw redraw) {
    // A negative pane is ignored without a result; otherwise the unsigned overload checks the
    // upper bound, and its return value is dropped.
    if (pane < 0) {
        return;
    }
    SetStatusText(static_cast<unsigned>(pane), text.c_str(), redraw);
}

void CSkinDialog::SetPaneObserver(
    std::function<void(const PaneTexts&)> observer) {
    paneObserver_ = std::move(observer);
}

void CSkinDialog::ShowAutoPlayState(bool running) {
    // LookOfAutoPlay chooses the faces and enabled states from both flags; for example, stopped
    // while collapsed leaves Show Hint disabled.
    const AutoPlayLook look = LookOfAutoPlay(running, expanded_);
    autoPlay_->LoadBitmaps(look.running_faces ? kAutoPlayRunningFaces : kAutoPlayStoppedFaces);
    playHint_->setEnabled(look.play_hint_enabled);
    showHint_->setEnabled(look.show_hint_enabled);
    update();
    client_->update();
}

void CSkinDialog::ShowCollapseState(bool expanded) {
    collapse_->LoadBitmaps(expanded ? kCollapseExpandedFaces : kCollapseCollapsedFaces);
    update();
    client_->update();
}

void CSkinDialog::CreateStatusFont(const QString& face, int points, bool bold, bool italic) {
    auto font = std::make_unique<QFont>(face);
    // Uses a pixel size instead of a point size, so the status text keeps the same pixel height
    // whatever the screen's real resolution is.
    font->setPixelSize(StatusFontPixels(points));
    font->setWeight(bold ? QFont::Bold : QFont::Normal);
    font->setItalic(italic);
    font->setUnderline(false);
    font->setStrikeOut(false);
    font->setStyleStrategy(QFont::PreferQuality);
    statusFont_ = std::move(font);
}

void CSkinDialog::PaintClient(QPainter& painter) {
    const int w = client_->width();
    const int h = client_->height();
    if (!skinBitmap_.isNull()) {
        // While collapsed, the source rectangle starts collapseDelta_ rows down the skin, so the
        // client area shows the part of the skin below that offset.
        const int top = expanded_ ? 0 : collapseDelta_;
        painter.drawImage(QPoint(0, 0), skinBitmap_, QRect(0, top, w, h));
    }
    if (!statusFont_) {
        // The font is created lazily at the first paint: Arial at 10 points, which is 13 pixels.
        CreateStatusFont(QStringLiteral("Arial"), 10, false, false);
    }
    painter.setFont(*statusFont_);
    painter.setPen(Qt::black);
    for (int pane = 0; pane < kPaneCount; ++pane) {
        const auto index = static_cast<size_t>(pane);
        // Each text is converted from Latin-1 and drawn as a single line from the top-left corner
        // of its pane rectangle.
        painter.drawText(statusRect_[index], Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                         QString::fromLatin1(statusText_[index].c_str()));
    }
}

}  // namespace tresmic::ui
