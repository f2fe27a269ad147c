#include "app/BoardPicture.h"

#include <algorithm>

namespace tresmic {

namespace {

constexpr std::array<Point, kActionPositionCount> kActionPositions = {
    Point{60, 30}, Point{80, 30}, Point{80, 30}, Point{60, 30}, Point{80, 30}, Point{80, 30}};
// Only the start, dialog and game-over buttons have pictures; index 4 and 5 are never buttons.
constexpr int kGameButtonCount = 4;
// The pointer's tip sits just above the action's place.
constexpr int kPointerLiftPx = 12;
// With AlwaysHint on, the pointer goes at the end of the paint after which this many have passed.
constexpr int kPointerPaints = 5;
constexpr Rect kHintBox{60, 15, 109, 64};

bool Ask(const std::function<bool()>& source) {
    return source && source();
}

}  // namespace

PointerBlink& ProcessPointerBlink() {
    static PointerBlink blink;
    return blink;
}

BoardPicture::BoardPicture(BoardPictureSources sources, PointerBlink& blink)
    : sources_(std::move(sources)), blink_(blink) {}

Point BoardPicture::ActionPosition(int action) {
    if (action < 0 || action >= kActionPositionCount) {
        return Point{};
    }
    return kActionPositions[static_cast<size_t>(action)];
}

Point BoardPicture::ButtonPlace(Point at, int width, int height, int display_width,
                                int display_height) {
    const int x = std::max(0, std::min(at.x, display_width - width));
    const int y = std::max(0, std::min(at.y, display_height - height));
    return Point{x, y};
}

void BoardPicture::ShowActions(const EngineActions& actions) {
    blink_.paint_count = 0;
    slots_.fill(Point{});
    if (!actions.empty()) {
        slots_[0] = ActionPosition(actions.front());
    }
    if (slots_ != blink_.remembered) {
        blink_.phase = false;  // a new place shows on the very next paint
    }
    blink_.remembered = slots_;
}

BoardFrame BoardPicture::NextFrame() {
    BoardFrame frame;
    if (boardState_.empty()) {
        return frame;
    }
    frame.board = true;
    const int buttons = std::min(kGameButtonCount, static_cast<int>(boardState_.size()));
    for (int i = 0; i < buttons; ++i) {
        if (boardState_[static_cast<size_t>(i)] == 'X') {
            frame.button = i;
            frame.button_at = ActionPosition(i);
            break;
        }
    }
    const bool always_hint = Ask(sources_.always_hint);
    frame.hint_box = kHintBox;
    if (frame.button < 0 && always_hint && Ask(sources_.board_marker_layout)) {
        frame.hint = true;
        frame.hint_letter = sources_.hint_letter ? sources_.hint_letter() : ' ';
    }
    for (Point& slot : slots_) {
        if (slot.x < 0 || slot.y < 0) {
            continue;
        }
        if (!blink_.phase || !always_hint) {
            frame.pointers.push_back(Point{slot.x, slot.y - kPointerLiftPx});
        }
        if (blink_.paint_count > kPointerPaints || !always_hint) {
            slot = Point{};
        }
    }
    ++blink_.paint_count;
    blink_.phase = !blink_.phase;
    return frame;
}

}  // namespace tresmic
