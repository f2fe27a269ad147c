/*
 * Decorators for Input and Capture that forward every call to the real object and write one line
 * to the press log for each button press and each screen capture. PressLog owns the wrappers it
 * hands out, so they live as long as it does, and the wrapped objects must outlive it. Every line
 * starts with the clock's tick and is flushed at once. When the file could not be opened, each
 * note returns without writing.
 */
#include "cli/PressLog.h"

#include "engine/BoardValues.h"
#include "screen/GameScreen.h"

namespace tresmic::cli {

class PressLog::LoggedInput final : public Input {
  public:
    LoggedInput(Input& inner, PressLog& log) : inner_(inner), log_(log) {}
    void MovePointerNormalised(int x, int y) override { inner_.MovePointerNormalised(x, y); }
    void ButtonDown(MouseButton button) override {
        // The press is logged before it is passed on, and the pointer is read from the inner
        // input. The line therefore shows where the press lands and what board the decision was
        // made on.
        log_.NotePress(button, inner_.PointerPosition());
        inner_.ButtonDown(button);
    }
    void ButtonUp(MouseButton button) override { inner_.ButtonUp(button); }
    void KeyDown(int virtual_key) override { inner_.KeyDown(virtual_key); }
    void KeyUp(int virtual_key) override { inner_.KeyUp(virtual_key); }
    Point PointerPosition() const override { return inner_.PointerPosition(); }
    void SetPointerPosition(Point screen_point) override {
        inner_.SetPointerPosition(screen_point);
    }
    bool IsButtonHeld(MouseButton button) const override { return inner_.IsButtonHeld(button); }
    bool ButtonsSwapped() const override { return inner_.ButtonsSwapped(); }
    ScreenSize PrimaryScreenSize() const override { return inner_.PrimaryScreenSize(); }
    bool TakeInjectionRefusal() override { return inner_.TakeInjectionRefusal(); }

  private:
    Input& inner_;
    PressLog& log_;
};

class PressLog::LoggedCapture final : public tresmic::Capture {
  public:
    LoggedCapture(tresmic::Capture& inner, PressLog& log, const Clock& clock)
        : inner_(inner), log_(log), clock_(clock) {}
    PixelBuffer CaptureScreen(const Rect& screen_rect) override {
        // The tick is taken before the capture, so the line gives both when it started and how
        // long it took.
        const std::uint32_t started = clock_.TickCount();
        PixelBuffer pixels = inner_.CaptureScreen(screen_rect);
        log_.NoteCapture(screen_rect, started);
        return pixels;
    }

  private:
    tresmic::Capture& inner_;
    PressLog& log_;
    const Clock& clock_;
};

PressLog::PressLog(const std::string& path, const Clock& clock)
    : file_(std::fopen(path.c_str(), "w")), clock_(clock) {}

PressLog::~PressLog() {
    if (file_ != nullptr) {
        std::fclose(file_);
    }
}

Input& PressLog::WrapInput(Input& inner) {
    // Calling this again replaces and destroys the previous wrapper, so a reference returned
    // earlier must no longer be used.
    input_ = std::make_unique<LoggedInput>(inner, *this);
    return *input_;
}

tresmic::Capture& PressLog::WrapCapture(tresmic::Capture& inner) {
    capture_ = std::make_unique<LoggedCapture>(inner, *this, clock_);
    return *capture_;
}

void PressLog::NoteCapture(const Rect& rect, std::uint32_t started) {
    if (file_ == nullptr) {
        return;
    }
    // The duration is an unsigned 32-bit difference, so it stays correct even if the tick counter
    // wraps between start and end.
    std::fprintf(file_, "%u capture (%d, %d, %d, %d) taken in %u ms\n", started, rect.left,
                 rect.top, rect.right, rect.bottom, clock_.TickCount() - started);
    // Flushed after every line so that the log is complete up to the last action, even if the
    // program stops abruptly.
    std::fflush(file_);
}

void PressLog::NotePress(MouseButton button, Point pointer) {
    if (file_ == nullptr) {
        return;
    }
    // Without a screen, an empty read, an empty board and origin (-1, -1) are written, so presses
    // are still logged before SetScreen is called.
    const BoardRead read = screen_ != nullptr ? screen_->LastRead() : BoardRead{};
    std::string patterns;
    for (const std::string& word : read.WordPatterns) {
        // Patterns are joined with single spaces and no leading space.
        patterns += (patterns.empty() ? "" : " ") + word;
    }
    const std::string board = screen_ != nullptr ? read.BoardState : std::string();
    const Point origin = screen_ != nullptr ? screen_->origin() : Point{-1, -1};
    std::fprintf(file_,
                 "%u press %d at screen (%d, %d); last read: board %s letters \"%s\" words \"%s\" "
                 "origin (%d, %d)\n",
                 clock_.TickCount(), static_cast<int>(button), pointer.x, pointer.y, board.c_str(),
                 read.AvailableLetters.c_str(), patterns.c_str(), origin.x, origin.y);
    std::fflush(file_);
}

}  // namespace tresmic::cli
