#pragma once
// The instructions window: docs/instructions.md, built in as raw data, shown read-only.
#include <string>

#include "win32ui/DialogHost.h"

namespace tresmic::win32ui {

// The built-in instructions (UTF-8); empty when the build lacks them.
std::string InstructionsText();

class InstructionsWindow final : public DialogHost {
  public:
    InstructionsWindow();

  private:
    bool OnInit() override;
    void OnCommand(int id, int code) override;
};

}  // namespace tresmic::win32ui
