#pragma once
// "Send Bug Report": the composed report in an edit box, saved to a UTF-8 file or copied to the
// clipboard; nothing is sent. Its window class and title are the ones the heartbeat looks for.
#include <functional>
#include <optional>
#include <string>

#include "app/ProgramWindowProbe.h"
#include "app/SeenByReader.h"
#include "win32ui/DialogHost.h"

namespace tresmic::win32ui {

class BugReportWindow final : public DialogHost {
  public:
    // Asks where to save; none when the user cancels.
    using SaveChooser = std::function<std::optional<std::string>()>;

    explicit BugReportWindow(std::string report, SaveChooser choose = {}, SeenSource seen = {},
                             SaveChooser choose_folder = {});

    // The report as the edit box holds it now.
    std::string reportText() const;
    // What the last Save or Copy said.
    const std::string& resultText() const { return result_; }

  private:
    bool OnInit() override;
    void OnCommand(int id, int code) override;

    bool Save();
    bool Copy();
    // The reader's last snapshot (PNG) and its explanation, into a folder the user picks.
    bool SaveSeen();
    void Tell(const std::string& text);

    OpenBugReport open_;  // the heartbeat pauses meanwhile
    std::string report_;
    SaveChooser choose_;
    SeenSource seen_;
    SaveChooser chooseFolder_;
    std::string result_;
};

}  // namespace tresmic::win32ui
