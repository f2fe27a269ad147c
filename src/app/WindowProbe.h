#pragma once
// Asks whether some other program's window is open.
#include <string_view>

namespace tresmic {

class WindowProbe {
  public:
    virtual ~WindowProbe() = default;

    // Whether a top-level window of exactly this class and title exists.
    virtual bool TopLevelWindowExists(std::string_view class_name,
                                      std::string_view title) const = 0;
};

}  // namespace tresmic
