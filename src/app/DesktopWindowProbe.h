#pragma once
// Looks for another program's window among the desktop's top-level windows.
#include "app/WindowProbe.h"
#include "platform/Desktop.h"

namespace tresmic {

class DesktopWindowProbe final : public WindowProbe {
  public:
    explicit DesktopWindowProbe(const Desktop& desktop) : desktop_(desktop) {}
    bool TopLevelWindowExists(std::string_view class_name, std::string_view title) const override;

  private:
    const Desktop& desktop_;
};

}  // namespace tresmic
