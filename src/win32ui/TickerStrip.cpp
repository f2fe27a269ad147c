/*
 * Implements the strip as a child window that owns its own object. Create registers the class
 * once, makes the window, puts the heap-allocated TickerStrip in its user data and starts two
 * timers. On each repaint tick, TickerStripState gives the slice of text that fits the width, and
 * the window is repainted. On each rebuild tick, the state rebuilds its text, and the window is
 * destroyed when that fails. WM_NCDESTROY deletes the object, and its destructor reports the end
 * of the run to the shared outcome.
 */
#include "win32ui/TickerStrip.h"

#include <utility>

#include "win32ui/Gdi.h"  // WideOfBytes

namespace tresmic::win32ui {
namespace {

// Timer ids belong to their window, so small fixed numbers are enough; WM_TIMER tells them apart
// by wparam.
constexpr UINT_PTR kRepaintTimer = 1;
constexpr UINT_PTR kRebuildTimer = 2;

}  // namespace

bool TickerStrip::RegisterStripClass() {
    // The local static runs the registration once per process; a class of the same name that
    // already exists counts as success.
    static const bool registered = [] {
        WNDCLASSEXW type{};
        type.cbSize = sizeof type;
        type.lpfnWndProc = &TickerStrip::WindowProc;
        type.hInstance = GetModuleHandleW(nullptr);
        type.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // the arrow
        type.lpszClassName = kTickerStripClass;
        return RegisterClassExW(&type) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
    }();
    return registered;
}

// state_ is built from *clock_, which is already set because clock_ is declared before state_; the
// clock must not be null.
TickerStrip::TickerStrip(std::vector<TickerItem> items, std::vector<std::string> keys,
                         std::uint32_t textColour, std::uint32_t backgroundColour,
                         std::shared_ptr<const Clock> clock, std::shared_ptr<TickerOutcome> outcome)
    : clock_(std::move(clock)),
      state_(std::move(items), std::move(keys), *clock_),
      outcome_(std::move(outcome)),
      // 0x00BBGGRR is a COLORREF already.
      textColour_(static_cast<COLORREF>(textColour)),
      background_(CreateSolidBrush(static_cast<COLORREF>(backgroundColour))) {}

// Removed by its own rebuild or with the parent window: either way the run is over.
TickerStrip::~TickerStrip() {
    // CreateSolidBrush can return null, and only a real brush is deleted.
    if (background_ != nullptr) {
        DeleteObject(background_);
    }
    // The end of the run is reported when the window's destruction takes the object down.
    outcome_->End(0, nullptr);
}

HWND TickerStrip::Create(HWND parent, const RECT& over, std::vector<TickerItem> items,
                         std::vector<std::string> keys, std::uint32_t textColour,
                         std::uint32_t backgroundColour, std::shared_ptr<const Clock> clock,
                         std::shared_ptr<TickerOutcome> outcome) {
    // A failed class registration is treated like a window that could not be made.
    const HWND window =
        RegisterStripClass()
            ? CreateWindowExW(0, kTickerStripClass, L"", WS_CHILD | WS_CLIPSIBLINGS, over.left,
                              over.top, over.right - over.left, over.bottom - over.top, parent,
                              nullptr, GetModuleHandleW(nullptr), nullptr)
            : nullptr;
    // No strip object exists yet, so the outcome is ended here directly with kTickerNoWindow.
    if (window == nullptr) {
        outcome->End(1, kTickerNoWindow);
        return nullptr;
    }
    auto* strip = new TickerStrip(std::move(items), std::move(keys), textColour,
                                  backgroundColour, std::move(clock), std::move(outcome));
    strip->window_ = window;
    // From here on, WindowProc finds the strip; any message sent during CreateWindowExW saw null
    // user data and went to DefWindowProcW.
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(strip));
    if (SetTimer(window, kRepaintTimer, kTickerRepaintPeriod_ms, nullptr) == 0 ||
        SetTimer(window, kRebuildTimer, kTickerRebuildPeriod_ms, nullptr) == 0) {
        strip->outcome_->End(1, nullptr);
        DestroyWindow(window);  // deletes the strip
        return nullptr;
    }
    // When the first text is empty, the window stays created but hidden while its timers run.
    // Otherwise Advance sets the first slice before the window is shown, so its first paint has
    // text.
    if (!strip->state_.BuildFirst().empty()) {
        strip->Advance();
        // HWND_TOP raises the strip above its sibling controls, so it covers the rectangle it was
        // placed over.
        SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    }
    return window;
}

LRESULT CALLBACK TickerStrip::WindowProc(HWND window, UINT message, WPARAM wparam,
                                         LPARAM lparam) {
    auto* strip = reinterpret_cast<TickerStrip*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (strip == nullptr) {
        return DefWindowProcW(window, message, wparam, lparam);
    }
    // WM_NCDESTROY is the last message a window gets; the user data is cleared before the delete,
    // so nothing later can reach the freed object.
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        delete strip;
        return DefWindowProcW(window, message, wparam, lparam);
    }
    return strip->OnMessage(message, wparam, lparam);
}

LRESULT TickerStrip::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_TIMER:
            if (wparam == kRepaintTimer) {
                Advance();
                InvalidateRect(window_, nullptr, FALSE);
            } else if (wparam == kRebuildTimer && !state_.Rebuild()) {
                KillTimer(window_, kRepaintTimer);
                KillTimer(window_, kRebuildTimer);
                DestroyWindow(window_);
            }
            return 0;
        // Returning 1 reports the background as erased; Paint fills it itself, so there is no
        // separate erase before each paint.
        case WM_ERASEBKGND:
            return 1;
        case WM_PAINT:
            Paint();
            return 0;
        case WM_DESTROY:
            // The timers are also killed here for the case where destruction comes from the parent
            // window rather than from a failed rebuild.
            KillTimer(window_, kRepaintTimer);
            KillTimer(window_, kRebuildTimer);
            return 0;
        default:
            return DefWindowProcW(window_, message, wparam, lparam);
    }
}

std::size_t TickerStrip::FitCount(const std::wstring& text) const {
    RECT client{};
    GetClientRect(window_, &client);
    // The window's own font, as a paint's device context has it; one measurement.
    const HDC dc = GetDC(window_);
    int fit = 0;
    SIZE size{};
    // GetTextExtentExPointW puts into fit how many characters fit within client.right pixels,
    // which is the client width; any failure gives a count of 0.
    if (dc == nullptr ||
        !GetTextExtentExPointW(dc, text.data(), static_cast<int>(text.size()), client.right,
                               &fit, nullptr, &size)) {
        fit = 0;
    }
    if (dc != nullptr) {
        ReleaseDC(window_, dc);
    }
    return static_cast<std::size_t>(fit);
}

void TickerStrip::Advance() {
    // The fit is measured on the whole current text, and NextPaint uses it to choose the slice
    // shown now; that slice also becomes the window text.
    const std::string shown = state_.NextPaint(FitCount(WideOfBytes(state_.text())));
    shown_ = WideOfBytes(shown);
    SetWindowTextW(window_, shown_.c_str());
}

void TickerStrip::Paint() {
    PAINTSTRUCT paint{};
    const HDC dc = BeginPaint(window_, &paint);
    RECT area{};
    GetClientRect(window_, &area);
    // The whole client area is refilled on every paint, since WM_ERASEBKGND erases nothing.
    FillRect(dc, &area, background_);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, textColour_);
    // DT_NOPREFIX keeps an ampersand in the text from being drawn as an underline.
    DrawTextW(dc, shown_.c_str(), static_cast<int>(shown_.size()), &area,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    EndPaint(window_, &paint);
}

}  // namespace tresmic::win32ui
