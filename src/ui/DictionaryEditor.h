#pragma once
// Dialog 173, "Edit dictionary": look words up as they are typed, add and remove words, and
// choose another dictionary file. Every change reaches its file at once.
#include <QAbstractButton>
#include <QDialog>
#include <QImage>
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "app/DictionaryEditorModel.h"
#include "app/ResourceIds.h"

class QLabel;
class QLineEdit;
class QListWidget;

namespace tresmic::ui {

constexpr int kEditorDialogId = IDD_DICTIONARY_EDITOR;
constexpr int kEditorDoneId = IDC_OK;
constexpr int kEditorChangeFileId = IDC_ED_CHANGE_FILE;
constexpr int kEditorAddId = IDC_ED_ADD;
constexpr int kEditorRemoveId = IDC_ED_REMOVE;
constexpr int kEditorFileNameId = IDC_ED_FILE_NAME;
constexpr int kEditorWordId = IDC_ED_WORD;
constexpr int kEditorResultsId = IDC_ED_RESULTS;
constexpr int kEditorStatusId = IDC_ED_STATUS;

// A button drawn from a picture strip: frame 0 normal, 1 pressed, 2 hover.
class PictureButton : public QAbstractButton {
    Q_OBJECT
  public:
    PictureButton(int strip_id, QSize frame, QWidget* parent);
    // Shows frame 2 while hovered, else frame 0 (or 1 while pressed).
    void SetHover(bool hover);
    bool hovered() const { return hover_; }
    // The frame index painted now.
    int frameShown() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QImage strip_;
    QSize frame_;
    bool hover_ = false;
};

class DictionaryEditor : public QDialog, private DictionaryEditorView {
    Q_OBJECT
  public:
    // Asks the user for a dictionary file; none when the user cancels.
    using FileChooser = std::function<std::optional<std::string>()>;
    // Whether the word engine's worker runs now.
    using BusyProbe = DictionaryEditorModel::BusyProbe;

    // choose defaults to the standard open-file dialog, busy to the engine's busy flag.
    explicit DictionaryEditor(QWidget* parent = nullptr, FileChooser choose = {},
                              BusyProbe busy = {});
    ~DictionaryEditor() override;

    const std::string& statusText() const { return model_.statusText(); }
    // The rectangle the status line is drawn in, in the dialog's coordinates.
    QRect statusRect() const;

    // The commands of the three picture buttons.
    void Add();
    void Remove();
    void ChangeFile();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    std::string TypedWord() const override;
    void ClearWord() override;
    void ShowResults(const std::vector<std::string>& words, int select) override;
    void AddResult(const std::string& word) override;
    std::optional<std::string> SelectedResult() const override;
    void ShowFileName(const std::string& path) override;
    void ShowStatus(const std::string& text) override;
    std::optional<std::string> ChooseDictionaryFile() override;
    void HandleEvents(int wait_ms) override;
    void HoverLook(const QPoint& global, Qt::MouseButtons buttons, Qt::KeyboardModifiers keys);

    FileChooser choose_;
    DictionaryEditorModel model_;
    std::array<PictureButton*, 3> pictures_{};  // 1049, 1051, 1052: the hover order
    PictureButton* hovered_ = nullptr;
    QLabel* fileName_;
    QLineEdit* word_;
    QListWidget* results_;
    bool wordHasFocus_ = false;
};

}  // namespace tresmic::ui
