#pragma once
// The ticker's strip on Windows: a child window laid over the status bar's rectangle, white on
// red, moved on and repainted every 150 ms, its text rebuilt every second, gone when the text
// is. It owns itself and goes with its parent window; its window text is what it shows.
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "ticker/StatusBarTicker.h"
#include "ticker/TickerStripState.h"

namespace tresmic::win32ui {

inline constexpr wchar_t kTickerStripClass[] = L"TresmicTickerStrip";

class TickerStrip {
  public:
    // Makes the strip over `over` (parent's client coordinates) and shows it when its first
    // text is not empty; null when the window or its timers cannot be made (the run then ends
    // as having stopped early). The end of the run is reported to outcome when it goes.
    static HWND Create(HWND parent, const RECT& over, std::vector<TickerItem> items,
                       std::vector<std::string> keys, std::uint32_t textColour,
                       std::uint32_t backgroundColour, std::shared_ptr<const Clock> clock,
                       std::shared_ptr<TickerOutcome> outcome);

    TickerStrip(const TickerStrip&) = delete;
    TickerStrip& operator=(const TickerStrip&) = delete;

  private:
    TickerStrip(std::vector<TickerItem> items, std::vector<std::string> keys,
                std::uint32_t textColour, std::uint32_t backgroundColour,
                std::shared_ptr<const Clock> clock, std::shared_ptr<TickerOutcome> outcome);
    ~TickerStrip();

    static bool RegisterStripClass();
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    LRESULT OnMessage(UINT message, WPARAM wparam, LPARAM lparam);
    // One scroll step of the current text.
    void Advance();
    std::size_t FitCount(const std::wstring& text) const;
    void Paint();

    HWND window_ = nullptr;
    std::shared_ptr<const Clock> clock_;
    TickerStripState state_;
    std::shared_ptr<TickerOutcome> outcome_;
    COLORREF textColour_;
    HBRUSH background_;  // made once: nothing is made per paint
    std::wstring shown_;
};

}  // namespace tresmic::win32ui
