#pragma once
// Choosing the window that may show the game: the candidate filter over the top-level windows,
// the order they are tried in, and what counts as a web browser.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Desktop.h"

namespace tresmic {

// The finder's table of browser window classes for a window system (case-sensitive
// substrings of the class name).
std::span<const std::string_view> BrowserClassNames(WindowSystem system);

// The class-name substrings that rule a window out as the game's.
std::span<const std::string_view> ExcludedClassNames();

// The top-level windows that may show the game, in Z order.
std::vector<WindowHandle> CollectCandidateWindows(const Desktop& desktop);

// The first descendant of window with a non-empty title that holds every required and no
// forbidden substring; kNoWindow for none. Without case_sensitive letter case is ignored.
WindowHandle FindChildByTitle(const Desktop& desktop, WindowHandle window,
                              const std::vector<std::string>& required,
                              const std::vector<std::string>& forbidden, bool case_sensitive);

// Whether the window is a web browser the zoom reset applies to.
bool IsBrowserWindow(const Desktop& desktop, WindowHandle window);

// The candidates in the order they are tried while no game window is cached: the topmost,
// then the browsers below it, then the other windows, each group in Z order; never the
// program's own window (own_window, kNoWindow for none) or the desktop.
std::vector<WindowHandle> TryOrder(const Desktop& desktop, WindowHandle own_window);

}  // namespace tresmic
