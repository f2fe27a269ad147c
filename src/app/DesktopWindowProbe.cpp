#include "app/DesktopWindowProbe.h"

namespace tresmic {

bool DesktopWindowProbe::TopLevelWindowExists(std::string_view class_name,
                                              std::string_view title) const {
    for (const WindowRecord& w : desktop_.TopLevelWindows()) {
        if (w.class_name == class_name && w.title == title) {
            return true;
        }
    }
    return false;
}

}  // namespace tresmic
