#pragma once
// The help menu's windows: the instructions and the bug report. Nothing is sent anywhere: the bug
// report is for the user to save or copy.
#include <QDialog>
#include <functional>
#include <optional>
#include <string>

#include "app/ProgramWindowProbe.h"
#include "app/SeenByReader.h"
#include "platform/Desktop.h"
#include "base/WindowHandle.h"

class QLabel;
class QPlainTextEdit;

namespace tresmic::ui {

// Opens a web address in the user's browser. Tests replace it to see what would be opened.
extern std::function<void(const std::string& address)> OpenWebAddress;

// Shows the program's instructions.
void HelpFile(QWidget* parent);
// Shows the bug-report window for the game window (kNoWindow: none known) until the user closes
// it; the heartbeat pauses meanwhile. seen is what its "Save what Tresmic sees" saves.
void BugReport(const char* origin, WindowHandle game_window, const Desktop& desktop,
               const SeenSource& seen, QWidget* parent);

// "Send Bug Report": the composed report, editable, saved to a file or copied; and what the
// reader saw, saved to a folder.
class BugReportWindow : public QDialog {
    Q_OBJECT
  public:
    // Asks where to save; none when the user cancels.
    using SaveChooser = std::function<std::optional<std::string>()>;

    BugReportWindow(const std::string& report, QWidget* parent = nullptr, SaveChooser choose = {},
                    SeenSource seen = {}, SaveChooser choose_folder = {});
    ~BugReportWindow() override;

    std::string reportText() const;
    const std::string& resultText() const { return result_; }

    // Writes the text to a file the user chooses; false when not saved.
    bool Save();
    // Puts the text on the clipboard.
    void Copy();
    // Saves the reader's last snapshot (PNG) and its explanation into a folder the user
    // chooses; false when not saved.
    bool SaveSeen();

  private:
    void Tell(const std::string& text);

    OpenBugReport open_;
    QPlainTextEdit* text_;
    QLabel* result_label_;
    SaveChooser choose_;
    SeenSource seen_;
    SaveChooser chooseFolder_;
    std::string result_;
};

}  // namespace tresmic::ui
