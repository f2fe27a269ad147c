#pragma once
// "About Tresmic" (dialog 100): the program's name, its two addresses as links, small print.
#include <functional>
#include <string>

#include "settings/WebSettings.h"
#include "win32ui/DialogHost.h"

namespace tresmic::win32ui {

// Opens an address in the user's browser (ShellExecute).
void OpenInBrowser(const std::string& address);

class AboutDialog final : public DialogHost {
  public:
    using Opener = std::function<void(const std::string& address)>;

    // open replaces the browser (tests).
    explicit AboutDialog(Opener open = {});
    ~AboutDialog() override;

  private:
    bool OnInit() override;
    void OnCommand(int id, int code) override;
    bool OnMessage(UINT message, WPARAM wparam, LPARAM lparam, INT_PTR& reply) override;

    Opener open_;
    WebSettingsRecord web_;
    HBITMAP icon_ = nullptr;
    HFONT small_print_ = nullptr;
};

}  // namespace tresmic::win32ui
