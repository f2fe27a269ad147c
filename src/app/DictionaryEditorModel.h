#pragma once
// The rules of the "Edit dictionary" dialog, for every front end: the search as the user types,
// Add, Remove and Change file with their status lines, and waiting for a running word engine
// before the dictionary block changes. The dialog only shows and forwards.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tresmic {

class DictionaryEditorView {
  public:
    virtual ~DictionaryEditorView() = default;
    // The text of the word field.
    virtual std::string TypedWord() const = 0;
    // Empties the word field.
    virtual void ClearWord() = 0;
    // Replaces the results list; select is the index to select, -1 for none.
    virtual void ShowResults(const std::vector<std::string>& words, int select) = 0;
    // Adds one word to the results list in its sorted place; the selection stays.
    virtual void AddResult(const std::string& word) = 0;
    // The selected entry of the results list, none when nothing is selected.
    virtual std::optional<std::string> SelectedResult() const = 0;
    // The "Dictionary File in use" field.
    virtual void ShowFileName(const std::string& path) = 0;
    // Draws the status line now.
    virtual void ShowStatus(const std::string& text) = 0;
    // Asks the user for a dictionary file; none when the user cancels.
    virtual std::optional<std::string> ChooseDictionaryFile() = 0;
    // Handles pending events for up to wait_ms: the engine's worker hands its list updates to
    // the user-interface thread, so waiting for it must keep that thread going.
    virtual void HandleEvents(int wait_ms) = 0;
};

class DictionaryEditorModel {
  public:
    // Whether the word engine's worker runs now.
    using BusyProbe = std::function<bool()>;
    // How long Add, Remove and Change file wait for a running engine before they give up.
    static constexpr int kEngineWaitMs = 5000;

    DictionaryEditorModel(DictionaryEditorView& view, BusyProbe busy);

    // The dialog opens: the file in use and the first status line.
    void Open();
    // The word field changed while it had the focus: lists the 3- to 6-letter words that begin
    // with the text, sorted without regard to case; one result is selected.
    void Search();
    void Add();
    void Remove();
    void ChangeFile();
    // The mouse moved over the dialog: a missing dictionary is said again.
    void OnMouseMoved();

    const std::string& statusText() const { return status_; }
    const std::vector<std::string>& results() const { return results_; }

    // The order of the results list: letter case does not decide it, then it does.
    static bool ListsBefore(const std::string& a, const std::string& b);

  private:
    void SetStatus(const std::string& text);
    void ShowFileInUse();
    // Waits until the word engine is idle; false, having said so, when it stayed busy.
    bool WaitForIdleEngine();

    DictionaryEditorView& view_;
    BusyProbe busy_;
    std::string status_;
    std::vector<std::string> results_;
    std::string fileShown_;
};

}  // namespace tresmic
