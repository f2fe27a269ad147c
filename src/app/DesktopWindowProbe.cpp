/*
 * Reports whether any top-level window has exactly the given class name and title; both must match
 * in full, including case.
 */
#include "app/DesktopWindowProbe.h"

namespace tresmic {

bool DesktopWindowProbe::TopLevelWindowExists(std::string_view class_name,
                                              std::string_view title) const {
    for (const WindowRecord& window : desktop_.TopLevelWindows()) {
        if (window.class_name == class_name && window.title == title) {
            return true;
        }
    }
    return false;
}

}  // namespace tresmic
