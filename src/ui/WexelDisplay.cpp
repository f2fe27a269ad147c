/*
 * Paints the main window's picture area from a BoardPicture that holds the board state and the
 * engine's actions. SetBoardState and ShowActions forward to it and schedule a repaint. Each paint
 * draws, in this order, the skin under the control, the captured button image, the hint letter and
 * the pointers, so later layers cover earlier ones; NextFrame decides which of these appear.
 */
#include "ui/WexelDisplay.h"

#include <QFont>

#include "ui/CBufferDC.h"
#include "ui/PixelImage.h"
#include "ui/ResourceIds.h"

namespace tresmic::ui {

namespace {

// Arial's ascent plus descent are 1.1 em, so the em of the hint's cell is 29 pixels.
constexpr int kHintFontEmPx = kHintCellHeightPx * 10 / 11;

}  // namespace

WexelDisplay::WexelDisplay(DisplaySources sources, QWidget* parent)
    : QWidget(parent),
      buttonImage_(std::move(sources.button_image)),
      picture_(std::move(sources.picture)) {
    // Loaded once; if the skin is missing the image is null and paint skips the background.
    background_ = LoadResourceImage(kSkinBitmapId);
    pointer_.LoadBitmap(kPointerBitmapId);
    // Every paint covers the whole control.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // With these attributes Qt does not clear the area before painting, so paint starts with the
    // background layer.
    setAttribute(Qt::WA_NoSystemBackground);
}

void WexelDisplay::SetBoardState(const std::string& board_state) {
    picture_.SetBoardState(board_state);
    // update schedules one coalesced repaint rather than painting now.
    update();
}

void WexelDisplay::ShowActions(const EngineActions& actions) {
    picture_.ShowActions(actions);
    update();
}

void WexelDisplay::paintEvent(QPaintEvent*) {
    CBufferDC dc(this);
    // Without a valid buffer nothing is drawn in this paint.
    if (!dc.valid()) {
        return;
    }
    QPainter& painter = dc.painter();
    if (!background_.isNull()) {
        // The source rectangle starts at the control's place in the window, so the skin continues
        // seamlessly; a control of 200 by 50 shows the skin from (kDisplayLeft, kDisplayTop) to
        // 200 by 50 pixels further.
        painter.drawImage(QPoint(0, 0), background_,
                          QRect(kDisplayLeft, kDisplayTop, width(), height()));
    }
    const BoardFrame frame = picture_.NextFrame();
    // A negative button index means no button is shown.
    if (frame.button >= 0) {
        // A missing callback or a null result skips the button.
        const PixelBuffer* image = buttonImage_ ? buttonImage_(frame.button) : nullptr;
        if (image != nullptr) {
            const Point at = BoardPicture::ButtonPlace(frame.button_at, image->width(),
                                                       image->height(), width(), height());
            CTransBmp(*image).DrawTransparent(painter, at.x, at.y);
        }
    }
    if (frame.hint) {
        QFont font(QStringLiteral("Arial"));
        // The em is the cell height times 10/11 with integer division rounding down.
        font.setPixelSize(kHintFontEmPx);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(Qt::black);
        const Rect& box = frame.hint_box;
        // TextDontClip lets the letter extend past its box rather than being cut.
        painter.drawText(QRect(QPoint(box.left, box.top), QPoint(box.right, box.bottom)),
                         Qt::AlignCenter | Qt::TextSingleLine | Qt::TextDontClip,
                         QString(QChar::fromLatin1(frame.hint_letter)));
    }
    // Pointers come last so they appear above the button and the hint.
    for (const Point& at : frame.pointers) {
        pointer_.DrawTransparent(painter, at.x, at.y);
    }
}

}  // namespace tresmic::ui
