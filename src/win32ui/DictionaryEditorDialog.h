#pragma once
// "Edit dictionary" (dialog 173) over the editor model: the search as the user types, the
// three picture buttons with their pressed and hover looks, and the status line.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/DictionaryEditorModel.h"
#include "win32ui/DialogHost.h"

namespace tresmic::win32ui {

class DictionaryEditorDialog final : public DialogHost, private DictionaryEditorView {
  public:
    using FileChooser = std::function<std::optional<std::string>()>;

    // choose replaces the open-file dialog and busy the engine's state (tests).
    explicit DictionaryEditorDialog(FileChooser choose = {},
                                    DictionaryEditorModel::BusyProbe busy = {});
    ~DictionaryEditorDialog() override;

    const std::string& statusText() const { return model_.statusText(); }
    // The picture frame a button shows now: 0 normal, 1 pressed, 2 hover.
    int FrameShown(int id) const;
    // A mouse move, as the message hook sees it: the screen point and the MK_ flags.
    void HoverLook(POINT screen, WPARAM keys);

  private:
    struct Picture {
        int id;
        int strip;
        SIZE frame;
        HBITMAP bitmap;
    };

    bool OnInit() override;
    void OnCommand(int id, int code) override;
    bool OnMessage(UINT message, WPARAM wparam, LPARAM lparam, INT_PTR& reply) override;

    std::string TypedWord() const override;
    void ClearWord() override;
    void ShowResults(const std::vector<std::string>& words, int select) override;
    void AddResult(const std::string& word) override;
    std::optional<std::string> SelectedResult() const override;
    void ShowFileName(const std::string& path) override;
    void ShowStatus(const std::string& text) override;
    std::optional<std::string> ChooseDictionaryFile() override;
    void HandleEvents(int wait_ms) override;

    RECT StatusRect() const;
    void PaintStatus(HDC dc) const;
    void DrawPicture(const DRAWITEMSTRUCT& item) const;
    const Picture* PictureOf(int id) const;

    FileChooser choose_;
    DictionaryEditorModel model_;
    std::array<Picture, 3> pictures_;
    int hovered_ = 0;  // the id of the picture button under the mouse, 0 for none
    bool word_has_focus_ = false;
    HHOOK hook_ = nullptr;
};

}  // namespace tresmic::win32ui
