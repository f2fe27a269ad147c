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

class QLabel;
class QLineEdit;
class QListWidget;

namespace tresmic::ui {

constexpr int kEditorDialogId = 173;
constexpr int kEditorDoneId = 1;
constexpr int kEditorChangeFileId = 1049;
constexpr int kEditorAddId = 1051;
constexpr int kEditorRemoveId = 1052;
constexpr int kEditorFileNameId = 1057;
constexpr int kEditorWordId = 1053;
constexpr int kEditorResultsId = 1047;
constexpr int kEditorStatusId = 1056;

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

class DictionaryEditor : public QDialog {
    Q_OBJECT
  public:
    // Asks the user for a dictionary file; none when the user cancels.
    using FileChooser = std::function<std::optional<std::string>()>;
    // Whether the word engine's worker runs now.
    using BusyProbe = std::function<bool()>;

    // choose defaults to the standard open-file dialog, busy to the engine's busy flag.
    explicit DictionaryEditor(QWidget* parent = nullptr, FileChooser choose = {},
                              BusyProbe busy = {});
    ~DictionaryEditor() override;

    const std::string& statusText() const { return statusText_; }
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
    void SetStatus(const std::string& text);
    void Search();
    void HoverLook(const QPoint& global, Qt::MouseButtons buttons, Qt::KeyboardModifiers keys);
    // Waits until the word engine is idle, keeping the window alive; false when it stayed busy.
    bool WaitForIdleEngine();

    FileChooser choose_;
    BusyProbe busy_;
    std::string statusText_;
    std::array<PictureButton*, 3> pictures_{};  // 1049, 1051, 1052: the hover order
    PictureButton* hovered_ = nullptr;
    QLabel* fileName_;
    QLineEdit* word_;
    QListWidget* results_;
    bool wordHasFocus_ = false;
};

}  // namespace tresmic::ui
