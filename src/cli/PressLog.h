#pragma once
// tresmic-cli play --press-log FILE: one line for every press the program makes and every
// capture it takes, with the clock's tick, so that a press on the wrong thing can be traced to
// the pixels it was decided on (the game's own log of presses uses the same tick on Windows).
#include <cstdio>
#include <memory>
#include <string>

#include "platform/Capture.h"
#include "platform/Clock.h"
#include "platform/Input.h"

namespace tresmic {
class GameScreen;
}

namespace tresmic::cli {

class PressLog {
  public:
    // Opens path for writing; ok() tells whether it could.
    PressLog(const std::string& path, const Clock& clock);
    ~PressLog();
    PressLog(const PressLog&) = delete;
    PressLog& operator=(const PressLog&) = delete;

    bool ok() const { return file_ != nullptr; }
    // The reader whose last read each press line shows; set once it exists.
    void SetScreen(const GameScreen* screen) { screen_ = screen; }

    // Input and Capture that pass everything on and write what they passed.
    Input& WrapInput(Input& inner);
    tresmic::Capture& WrapCapture(tresmic::Capture& inner);

    void NoteCapture(const Rect& rect, std::uint32_t started);
    void NotePress(MouseButton button, Point pointer);

  private:
    class LoggedInput;
    class LoggedCapture;

    std::FILE* file_ = nullptr;
    const Clock& clock_;
    const GameScreen* screen_ = nullptr;
    std::unique_ptr<LoggedInput> input_;
    std::unique_ptr<LoggedCapture> capture_;
};

}  // namespace tresmic::cli
