/*
 * Simulates a desktop for tests. Top-level windows sit in a vector, topmost first, each a pixel
 * image at a screen position; child windows sit in a flat list linked to their parents by handle.
 * Queries answer from these lists, and TopLevelOf walks parent links to tell whether a child still
 * hangs under an open window. Counters record how often the screen and window states are read.
 * CaptureScreen paints the background and then each shown window from bottom to top, so its
 * picture follows the stacking order that AddWindow, RaiseWindow, ActivateWindow and CloseWindow
 * change.
 */
#include "platform/fake/FakeDesktop.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "base/PixelBuffer.h"

namespace tresmic {

// Negative sizes become 0, leaving a screen with no pixels, where a capture gets no background or
// window pixels.
FakeDesktop::FakeDesktop(int screen_width, int screen_height, Colour background)
    : screen_width_(std::max(screen_width, 0)),
      screen_height_(std::max(screen_height, 0)),
      background_(background) {}

WindowHandle FakeDesktop::AddWindow(int left, int top, PixelBuffer image, Traits traits) {
    // Top-level and child windows draw from one counter that only increases, so no two windows
    // share a handle.
    const WindowHandle handle = next_handle_++;
    // The front of windows_ is the topmost place.
    windows_.insert(windows_.begin(),
                    FakeWindow{handle, left, top, std::move(image), std::move(traits)});
    return handle;
}

WindowHandle FakeDesktop::AddChild(WindowHandle parent, std::string title, Rect area) {
    const WindowHandle handle = next_handle_++;
    // The parent is not checked here; a child whose chain of parents reaches no open top-level
    // window counts as absent in IsWindow and StateOf.
    children_.push_back(ChildWindow{handle, parent, std::move(title), area});
    return handle;
}

bool FakeDesktop::SetTraits(WindowHandle window, Traits traits) {
    FakeWindow* w = Find(window);
    if (w == nullptr) {
        return false;
    }
    // Find searches only top-level windows, so a child's traits cannot be set.
    w->traits = std::move(traits);
    return true;
}

std::optional<FakeDesktop::Traits> FakeDesktop::TraitsOf(WindowHandle window) const {
    const FakeWindow* w = Find(window);
    if (w == nullptr) {
        return std::nullopt;
    }
    return w->traits;
}

bool FakeDesktop::MoveWindow(WindowHandle window, int left, int top) {
    FakeWindow* w = Find(window);
    if (w == nullptr) {
        return false;
    }
    w->left = left;
    w->top = top;
    return true;
}

bool FakeDesktop::SetWindowImage(WindowHandle window, PixelBuffer image) {
    FakeWindow* w = Find(window);
    if (w == nullptr) {
        return false;
    }
    w->image = std::move(image);
    return true;
}

bool FakeDesktop::RaiseWindow(WindowHandle window) {
    auto it = std::find_if(windows_.begin(), windows_.end(),
                           [window](const FakeWindow& w) { return w.handle == window; });
    if (it == windows_.end()) {
        return false;
    }
    // rotate brings the window to the front and shifts those above it down one, keeping their
    // order: raising C in [A,B,C] gives [C,A,B].
    std::rotate(windows_.begin(), it, it + 1);
    return true;
}

bool FakeDesktop::CloseWindow(WindowHandle window) {
    auto it = std::find_if(windows_.begin(), windows_.end(),
                           [window](const FakeWindow& w) { return w.handle == window; });
    if (it == windows_.end()) {
        return false;
    }
    // The window is erased first so that TopLevelOf no longer finds it; the erase_if below then
    // drops every child and grandchild whose chain ran through it.
    windows_.erase(it);
    // A closed window takes its children with it; handles are never reused.
    std::erase_if(children_,
                  [this](const ChildWindow& c) { return TopLevelOf(c.handle) == kNoWindow; });
    // Closing another window leaves the foreground unchanged.
    if (foreground_ == window) {
        foreground_ = kNoWindow;
    }
    return true;
}

std::vector<WindowHandle> FakeDesktop::WindowsInZOrder() const {
    std::vector<WindowHandle> handles;
    handles.reserve(windows_.size());
    for (const FakeWindow& w : windows_) {
        handles.push_back(w.handle);
    }
    return handles;
}

bool FakeDesktop::WindowCaughtUp(WindowHandle window, std::uint32_t timeout_ms) const {
    // Without a hook, every window counts as caught up at once.
    return catchUp_ ? catchUp_(window, timeout_ms) : true;
}

std::optional<Rect> FakeDesktop::WindowRect(WindowHandle window) const {
    // The rectangle's right and bottom are exclusive: a window at (10,20) with a 100x50 image
    // gives {10,20,110,70}.
    ++single_queries_;
    if (window == kDesktopHandle) {
        return Rect{0, 0, screen_width_, screen_height_};
    }
    const FakeWindow* w = Find(window);
    if (w == nullptr) {
        return std::nullopt;
    }
    return Rect{w->left, w->top, w->left + w->image.width(), w->top + w->image.height()};
}

WindowState FakeDesktop::StateOf(WindowHandle window) const {
    ++state_queries_;
    WindowState state;
    // A child exists if its chain reaches an open window, but visible, minimised and rect come
    // only from top-level windows, so a child reports not visible and keeps the default rect. All
    // four facts cost one state query.
    state.exists = window == kDesktopHandle || TopLevelOf(window) != kNoWindow;
    if (!state.exists) {
        return state;
    }
    const FakeWindow* w = Find(window);
    state.visible = window == kDesktopHandle || (w != nullptr && w->traits.visible);
    state.minimised = w != nullptr && w->traits.minimised;
    if (window == kDesktopHandle) {
        state.rect = Rect{0, 0, screen_width_, screen_height_};
    } else if (w != nullptr) {
        state.rect = Rect{w->left, w->top, w->left + w->image.width(), w->top + w->image.height()};
    }
    return state;
}

std::vector<WindowRecord> FakeDesktop::TopLevelWindows() const {
    std::vector<WindowRecord> out;
    out.reserve(windows_.size());
    for (const FakeWindow& w : windows_) {
        // The title is cut to at most 249 characters and the class name to 99, as Title and
        // ClassName do.
        out.push_back(WindowRecord{w.handle, w.traits.title.substr(0, 249),
                                   w.traits.class_name.substr(0, 99), w.traits.visible,
                                   w.traits.minimised,
                                   Rect{w.left, w.top, w.left + w.image.width(),
                                        w.top + w.image.height()}});
    }
    return out;
}

bool FakeDesktop::IsWindow(WindowHandle window) const {
    ++single_queries_;
    // Also true for a child whose parent chain reaches an open top-level window.
    return window == kDesktopHandle || TopLevelOf(window) != kNoWindow;
}

bool FakeDesktop::IsVisible(WindowHandle window) const {
    ++single_queries_;
    const FakeWindow* w = Find(window);
    return window == kDesktopHandle || (w != nullptr && w->traits.visible);
}

bool FakeDesktop::IsMinimised(WindowHandle window) const {
    ++single_queries_;
    const FakeWindow* w = Find(window);
    // The desktop handle and child windows are never minimised.
    return w != nullptr && w->traits.minimised;
}

std::string FakeDesktop::ClassName(WindowHandle window) const {
    const FakeWindow* w = Find(window);
    // Child windows have no class name and get an empty string.
    return w != nullptr ? w->traits.class_name.substr(0, 99) : std::string();
}

std::string FakeDesktop::Title(WindowHandle window) const {
    const FakeWindow* w = Find(window);
    if (w != nullptr) {
        return w->traits.title.substr(0, 249);
    }
    // Children are searched only after top-level windows, so a child's title is found too.
    for (const ChildWindow& c : children_) {
        if (c.handle == window) {
            return c.title.substr(0, 249);
        }
    }
    return {};
}

bool FakeDesktop::ActivateWindow(WindowHandle window) {
    ++activations_;
    // The activation is counted even when it fails. A child cannot be activated, since RaiseWindow
    // looks only at top-level windows.
    if (!RaiseWindow(window)) {
        return false;
    }
    foreground_ = window;
    return true;
}

WindowHandle FakeDesktop::WindowFromPoint(Point p) const {
    // The scan runs topmost first: the first shown window that contains the point wins, and hidden
    // or minimised windows let the point through. The right and bottom edges are exclusive here.
    for (const FakeWindow& w : windows_) {
        const bool inside = p.x >= w.left && p.y >= w.top && p.x < w.left + w.image.width() &&
                            p.y < w.top + w.image.height();
        if (!Shown(w) || !inside) {
            continue;
        }
        // The deepest child under the point, as the platform's hit test answers.
        WindowHandle hit = w.handle;
        // Child areas are inclusive and are tested in creation order, so a later child overlapping
        // an earlier one wins. Grandchildren count too, through TopLevelOf. The default area
        // {0,0,-1,-1} never matches.
        for (const ChildWindow& c : children_) {
            const int x = p.x - w.left;
            const int y = p.y - w.top;
            if (TopLevelOf(c.handle) == w.handle && x >= c.area.left && x <= c.area.right &&
                y >= c.area.top && y <= c.area.bottom) {
                hit = c.handle;
            }
        }
        return hit;
    }
    // Nothing shown lies under the point, so the answer is the desktop.
    return kDesktopHandle;
}

WindowHandle FakeDesktop::ParentWindow(WindowHandle window) const {
    for (const ChildWindow& c : children_) {
        if (c.handle == window) {
            return c.parent;
        }
    }
    return kNoWindow;
}

std::optional<double> FakeDesktop::ScaleHint(WindowHandle window) const {
    // Every known window gets the same hint, including children and the desktop handle; an unknown
    // window gets none.
    return IsWindow(window) ? scaleHint_ : std::nullopt;
}

std::vector<TitledWindow> FakeDesktop::DescendantTitles(WindowHandle window) const {
    std::vector<TitledWindow> out;
    for (const ChildWindow& c : children_) {
        // Collects children at any depth below window, in creation order.
        if (c.handle != window && IsDescendant(c.handle, window)) {
            out.push_back(TitledWindow{c.handle, c.title});
        }
    }
    return out;
}

bool FakeDesktop::IsDescendant(WindowHandle window, WindowHandle ancestor) const {
    // Walks up at most 64 parent links and stops at the first that equals ancestor; a top-level
    // window's parent is kNoWindow, which ends the walk.
    for (int depth = 0; depth < 64 && window != kNoWindow; ++depth) {
        window = ParentWindow(window);
        if (window == ancestor) {
            return true;
        }
    }
    return false;
}

WindowHandle FakeDesktop::TopLevelOf(WindowHandle window) const {
    // A top-level window returns itself; otherwise parents are followed. The 64-step bound makes a
    // cycle of parents end in kNoWindow.
    for (int depth = 0; depth < 64; ++depth) {
        if (Find(window) != nullptr) {
            return window;
        }
        const WindowHandle parent = ParentWindow(window);
        if (parent == kNoWindow) {
            return kNoWindow;
        }
        window = parent;
    }
    return kNoWindow;
}

PixelBuffer FakeDesktop::CaptureScreen(const Rect& screen_rect) {
    ++screen_reads_;
    PixelBuffer out = BlankCapture(screen_rect);
    // An empty buffer from BlankCapture is returned as it is.
    if (out.empty()) {
        return out;
    }
    // What the capture shows of the screen, in screen coordinates; beyond it stays black.
    const int x0 = std::max(screen_rect.left, 0);
    const int y0 = std::max(screen_rect.top, 0);
    // Here screen_rect's right and bottom are inclusive. Example: on an 800-wide screen, left -5
    // and right 10 give x0 0 and x1 10, so 11 background pixels are written from column 5 of out.
    const int x1 = std::min(screen_rect.right, screen_width_ - 1);
    const int y1 = std::min(screen_rect.bottom, screen_height_ - 1);
    // Only x is checked; when y0 > y1 the row loop simply runs zero times.
    if (x0 <= x1) {
        // One row of background, copied into every row the screen covers.
        PixelBuffer row(x1 - x0 + 1, 1);
        row.fill(background_);
        for (int y = y0; y <= y1; ++y) {
            // Pixels take 3 bytes each; the column offset is counted from the capture's left edge.
            std::memcpy(out.scanline(y - screen_rect.top) +
                            static_cast<size_t>(x0 - screen_rect.left) * 3,
                        row.scanline(0), static_cast<size_t>(row.width()) * 3);
        }
    }
    // Bottom-most window first, so that the topmost one ends up visible. A window is clipped to
    // the screen as well as to the capture.
    for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) {
        const FakeWindow& w = *it;
        if (!Shown(w)) {
            continue;
        }
        const int wx0 = std::max(x0, w.left);
        const int wy0 = std::max(y0, w.top);
        // The window's last column is left + width - 1, the inclusive counterpart of WindowRect's
        // exclusive right.
        const int wx1 = std::min(x1, w.left + w.image.width() - 1);
        const int wy1 = std::min(y1, w.top + w.image.height() - 1);
        // A window outside the rows gives wy0 > wy1, and its row loop runs zero times.
        if (wx0 > wx1) {
            continue;
        }
        const size_t bytes = static_cast<size_t>(wx1 - wx0 + 1) * 3;
        for (int y = wy0; y <= wy1; ++y) {
            std::memcpy(
                out.scanline(y - screen_rect.top) + static_cast<size_t>(wx0 - screen_rect.left) * 3,
                w.image.scanline(y - w.top) + static_cast<size_t>(wx0 - w.left) * 3, bytes);
        }
    }
    return out;
}

FakeDesktop::FakeWindow* FakeDesktop::Find(WindowHandle window) {
    // The non-const overload reuses the const search; the object is non-const here, so handing
    // back a mutable pointer is allowed.
    return const_cast<FakeWindow*>(std::as_const(*this).Find(window));
}

const FakeDesktop::FakeWindow* FakeDesktop::Find(WindowHandle window) const {
    // Linear search over top-level windows only; child handles are never found.
    for (const FakeWindow& w : windows_) {
        if (w.handle == window) {
            return &w;
        }
    }
    return nullptr;
}

}  // namespace tresmic
