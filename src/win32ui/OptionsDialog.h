#pragma once
// "Program options" (dialog 130) over the options form.
#include <functional>
#include <optional>
#include <string>

#include "win32ui/DialogHost.h"

// <windows.h> names the ANSI or wide sound call PlaySound; here it is the view's method, so the
// macro goes before the view's header is read.
#ifdef PlaySound
#undef PlaySound
#endif

#include "app/OptionsForm.h"

namespace tresmic::win32ui {

class OptionsDialog final : public DialogHost, private OptionsView {
  public:
    // Replaced by tests: the sound player, the file chooser, the warning box and the folder
    // chooser.
    struct Hooks {
        std::function<void(const std::string& path)> play;
        std::function<std::optional<std::string>()> choose;
        std::function<void(const std::string& text)> warn;
        std::function<std::optional<std::string>()> choose_folder;
    };

    explicit OptionsDialog(Hooks hooks = {});
    ~OptionsDialog() override;

    // Whether OK wrote every entry.
    bool savedAll() const { return saved_all_; }

  private:
    bool OnInit() override;
    void OnCommand(int id, int code) override;
    bool OnMessage(UINT message, WPARAM wparam, LPARAM lparam, INT_PTR& reply) override;

    OptionsValues ReadValues() const override;
    void ShowValues(const OptionsValues& values) override;
    void EnableSoundFile(bool enabled) override;
    void EnablePlayTime(bool enabled) override;
    void ShowSpeedCaption(const std::string& caption) override;
    void PlaySound(const std::string& path) override;
    std::optional<std::string> ChooseSoundFile() override;
    std::optional<std::string> ChooseTemplatesDir() override;
    void Warn(const std::string& text) override;

    bool Checked(int id) const;
    void Check(int id, bool on) const;

    Hooks hooks_;
    OptionsForm form_;
    // Draws one of the two small buttons.
    void DrawPictureButton(const DRAWITEMSTRUCT& item) const;

    // The two small buttons' pictures, enabled and greyed.
    HBITMAP play_picture_[2] = {nullptr, nullptr};
    HBITMAP folder_picture_[2] = {nullptr, nullptr};
    bool saved_all_ = false;
};

}  // namespace tresmic::win32ui
