#pragma once
// The window probe over the platform's desktop.
#include "app/WindowProbe.h"
#include "platform/Desktop.h"

namespace tresmic {

class DesktopWindowProbe final : public WindowProbe {
  public:
    // The desktop must outlive the probe.
    explicit DesktopWindowProbe(const Desktop& desktop) : desktop_(desktop) {}

    // Compares class name and title byte for byte, over every top-level window.
    bool TopLevelWindowExists(std::string_view class_name, std::string_view title) const override;

  private:
    const Desktop& desktop_;
};

}  // namespace tresmic
