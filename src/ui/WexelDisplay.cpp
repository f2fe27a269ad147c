#include "ui/WexelDisplay.h"

#include <QFont>

#include "ui/CBufferDC.h"
#include "ui/PixelImage.h"
#include "ui/ResourceIds.h"

namespace tresmic::ui {

int PaintCount = 0;
bool BlinkPhase = false;
std::array<Point, kPointerSlotCount> RememberedPointerSlots = {};

namespace {

constexpr Point kEmptySlot{-1, -1};
constexpr std::array<Point, kActionPositionCount> kActionPositions = {
    Point{60, 30}, Point{80, 30}, Point{80, 30}, Point{60, 30}, Point{80, 30}, Point{80, 30}};
constexpr int kGameButtonCount = 4;
constexpr int kPointerLiftPx = 12;
// The pointer stays for this many paints after ShowActions while hints blink.
constexpr int kPointerPaints = 5;
// Arial bold with a 32-pixel cell: ascent plus descent are 1.1 em, so the em is 29 pixels.
constexpr int kHintFontEmPx = 29;
const QRect kHintRect(60, 15, 50, 50);

void EmptySlots(std::array<Point, kPointerSlotCount>& pointer_slots) {
    pointer_slots.fill(kEmptySlot);
}

}  // namespace

void ResetDisplayBlink() {
    PaintCount = 0;
    BlinkPhase = false;
    EmptySlots(RememberedPointerSlots);
}

WexelDisplay::WexelDisplay(DisplaySources sources, QWidget* parent)
    : QWidget(parent), sources_(std::move(sources)) {
    background_ = LoadResourceImage(kSkinBitmapId);
    pointer_.LoadBitmap(kPointerBitmapId);
    EmptySlots(slots_);
    // Every paint covers the whole control.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
}

Point WexelDisplay::ActionPosition(int action) {
    if (action < 0 || action >= kActionPositionCount) {
        return kEmptySlot;
    }
    return kActionPositions[static_cast<size_t>(action)];
}

void WexelDisplay::SetBoardState(const std::string& board_state) {
    stateText_ = board_state;
    update();
}

void WexelDisplay::ShowActions(const EngineActions& actions) {
    PaintCount = 0;
    EmptySlots(slots_);
    // An action code without a position shows no pointer.
    if (!actions.empty()) {
        slots_[0] = ActionPosition(actions.front());
    }
    if (slots_ != RememberedPointerSlots) {
        BlinkPhase = false;  // a new place shows on the very next paint
    }
    RememberedPointerSlots = slots_;
    update();
}

void WexelDisplay::paintEvent(QPaintEvent*) {
    CBufferDC dc(this);
    if (!dc.valid()) {
        return;
    }
    QPainter& painter = dc.painter();
    if (!background_.isNull()) {
        painter.drawImage(QPoint(0, 0), background_,
                          QRect(kDisplayLeft, kDisplayTop, width(), height()));
    }
    if (stateText_.empty()) {
        return;
    }
    bool button_drawn = false;
    for (int i = 0; i < kGameButtonCount && i < static_cast<int>(stateText_.size()); ++i) {
        if (stateText_[static_cast<size_t>(i)] != 'X') {
            continue;
        }
        const PixelBuffer* image = sources_.button_image ? sources_.button_image(i) : nullptr;
        if (image != nullptr) {
            const Point at = ActionPosition(i);
            CTransBmp(*image).DrawTransparent(painter, at.x, at.y);
        }
        button_drawn = true;
        break;
    }
    const bool always_hint = sources_.always_hint && sources_.always_hint();
    const bool board_marker = sources_.board_marker_layout && sources_.board_marker_layout();
    if (board_marker && always_hint && !button_drawn) {
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(kHintFontEmPx);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(Qt::black);
        const char letter = sources_.hint_letter ? sources_.hint_letter() : ' ';
        painter.drawText(kHintRect, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextDontClip,
                         QString(QChar::fromLatin1(letter)));
    }
    for (Point& slot : slots_) {
        if (slot.x < 0 || slot.y < 0) {
            continue;
        }
        if (!BlinkPhase || !always_hint) {
            pointer_.DrawTransparent(painter, slot.x, slot.y - kPointerLiftPx);
        }
        if (PaintCount > kPointerPaints || !always_hint) {
            slot = kEmptySlot;
        }
    }
    ++PaintCount;
    BlinkPhase = !BlinkPhase;
}

}  // namespace tresmic::ui
