/*
 * Picks and orders the top-level windows that may show the game, and tells web browsers apart from
 * other windows. CollectCandidateWindows filters the desktop's window list by visibility, title,
 * class name and size. TryOrder drops the program's own window and the desktop from that list and
 * moves browsers up, behind the first window. IsBrowserWindow matches the class name against the
 * table for the desktop's window system, and otherwise looks at descendants' titles through
 * FindChildByTitle. All matching is by substring, so an entry also matches any longer name that
 * holds it.
 */
#include "screen/WindowChooser.h"

#include <algorithm>
#include <cctype>
#include <iterator>

namespace tresmic {

namespace {

// A window whose class name holds any of these, anywhere in it, is never a candidate.
constexpr std::string_view kExcludedClasses[] = {
    "ThumbnailClass",
    "Button",
    "Shell_TrayWnd",
    "Progman",
    "SysListView32",
    "SHELLDLL_DefView",
    "SysHeader",
    "CabinetWClass",
    "Desktop User Picture",
    "DV2ControlHost",
    "SideBar",
    "tooltips_class",
    "WorkerW",
    "Internet Explorer_Hidden",
    "ComboLBox",
    "ThumbnailStackClass",
    "#32770",
    "libBRDlg",
    "TCallMonitorForm",
    "HwndWrapper",
    "WindowsForms",
    "ACMON",
    "YahooBuddyMain",
    "ROCKETDOCK",
    "wndclass NumLock OSD",
    "BasicWindow",
    "TStarForm",
    "RfFloatingBar",
    "TForm1",
    "Afx:0000000000400000:0",
    "CompatWindowDesktop",
    "StartMenuSearchPane",
    "MagnifierWindow",
    "SymHTMLDialog",
    "Windows.UI.Core.CoreWindow",
    "PokkiSimpleAppClass",
    "OSKMainClass",
    "CisMainWizard",
    "OtakuSoftware",
    "Qt5QWindow",
};

// This table serves every window system other than X11.
constexpr std::string_view kWindowsBrowsers[] = {"IEFrame", "Chrome_WidgetWin_1",
                                                 "MozillaWindowClass"};
// X11 class names carry WM_CLASS's instance and class, so these match either. Firefox's class
// is "firefox" ("firefox-esr" for the extended-support release), "Firefox" in some builds.
constexpr std::string_view kX11Browsers[] = {"Chromium", "Google-chrome",  "firefox",
                                             "Firefox",  "Microsoft-edge", "Brave-browser",
                                             "Vivaldi",  "Opera"};

// Descendant titles are cut to this many characters before they are matched.
constexpr size_t kChildTitleMax = 16767;

// An empty part is found in any text, even empty text.
bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

bool ContainsIgnoringCase(std::string_view text, std::string_view part) {
    const auto it =
        std::search(text.begin(), text.end(), part.begin(), part.end(), [](char a, char b) {
            return std::tolower(static_cast<unsigned char>(a)) ==
                   std::tolower(static_cast<unsigned char>(b));
        });
    // For an empty part std::search returns text.begin(), which equals end() on empty text. The
    // second test keeps an empty part matching there, as Contains does. Letters are folded one
    // byte at a time, so case is ignored only for single-byte characters.
    return it != text.end() || part.empty();
}

}  // namespace

std::span<const std::string_view> BrowserClassNames(WindowSystem system) {
    if (system == WindowSystem::X11) {
        return kX11Browsers;
    }
    return kWindowsBrowsers;
}

std::span<const std::string_view> ExcludedClassNames() {
    return kExcludedClasses;
}

std::vector<WindowHandle> CollectCandidateWindows(const Desktop& desktop) {
    std::vector<WindowHandle> out;
    for (const WindowRecord& w : desktop.TopLevelWindows()) {
        if (!w.visible || w.minimised) {
            continue;
        }
        if (w.title.empty()) {
            continue;
        }
        const bool excluded =
            std::any_of(std::begin(kExcludedClasses), std::end(kExcludedClasses),
                        [&w](std::string_view part) { return Contains(w.class_name, part); });
        if (excluded) {
            continue;
        }
        if (Contains(w.title, "Microsoft Store")) {
            continue;
        }
        // Width and height are taken as long long so a rectangle with extreme coordinates cannot
        // overflow. Both must exceed the limits: a 451 × 401 window passes, while a 450 × 900
        // window does not.
        const long long width = static_cast<long long>(w.rect.right) - w.rect.left;
        const long long height = static_cast<long long>(w.rect.bottom) - w.rect.top;
        if (width <= 450 || height <= 400) {
            continue;
        }
        out.push_back(w.handle);
    }
    return out;
}

std::vector<WindowHandle> TryOrder(const Desktop& desktop, WindowHandle own_window) {
    const WindowHandle desktop_window = desktop.DesktopWindow();
    std::vector<WindowHandle> order;
    for (WindowHandle candidate : CollectCandidateWindows(desktop)) {
        if (candidate != own_window && candidate != desktop_window) {
            order.push_back(candidate);
        }
    }
    if (!order.empty()) {
        // Starting at the second element keeps the topmost window first, whatever it is. The
        // stable partition then puts browsers before the other windows without reordering either
        // group. The emptiness check is needed because begin() + 1 is not valid on an empty
        // vector.
        std::stable_partition(order.begin() + 1, order.end(),
                              [&desktop](WindowHandle w) { return IsBrowserWindow(desktop, w); });
    }
    return order;
}

bool IsBrowserWindow(const Desktop& desktop, WindowHandle window) {
    // Only the first 99 characters of the class name are matched.
    const std::string class_name = desktop.ClassName(window).substr(0, 99);
    for (std::string_view browser : BrowserClassNames(desktop.System())) {
        if (Contains(class_name, browser)) {
            return true;
        }
    }
    // A frame-window class counts only when one of its descendants has a title holding the
    // browser's name, ignoring case.
    return Contains(class_name, "ApplicationFrameWindow") &&
           FindChildByTitle(desktop, window, {"Microsoft Edge"}, {}, false) != kNoWindow;
}

WindowHandle FindChildByTitle(const Desktop& desktop, WindowHandle window,
                              const std::vector<std::string>& required,
                              const std::vector<std::string>& forbidden, bool case_sensitive) {
    auto has = [case_sensitive](std::string_view title, const std::string& part) {
        return case_sensitive ? Contains(title, part) : ContainsIgnoringCase(title, part);
    };
    for (const TitledWindow& child : desktop.DescendantTitles(window)) {
        const std::string_view title =
            std::string_view(child.title).substr(0, std::min(child.title.size(), kChildTitleMax));
        if (title.empty()) {
            continue;
        }
        // With no required parts all_of is true, and with no forbidden parts none_of is true. So
        // empty lists accept the first descendant that has a title.
        const bool all_required = std::all_of(required.begin(), required.end(),
                                              [&](const std::string& r) { return has(title, r); });
        const bool none_forbidden =
            std::none_of(forbidden.begin(), forbidden.end(),
                         [&](const std::string& f) { return has(title, f); });
        if (all_required && none_forbidden) {
            return child.handle;
        }
    }
    return kNoWindow;
}

}  // namespace tresmic
