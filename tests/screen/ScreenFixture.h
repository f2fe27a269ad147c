#pragma once
// A game screen over a fake desktop, and windows painted with just enough of the game's
// graphics for the finder: an edge marker with its caption and rim, or the board marker.
#include <gtest/gtest.h>

#include <string>

#include "engine/BoardValues.h"
#include "platform/Platform.h"
#include "platform/fake/FakeClock.h"
#include "platform/fake/FakeDesktop.h"
#include "platform/fake/FakeInput.h"
#include "screen/GameScreen.h"
#include "vision/Capture.h"
#include "vision/Resources.h"

namespace tresmic::testing {

// A page colour that is neither the caption's dark grey nor black, so only painted captions
// count.
inline constexpr Colour kPage = 0xC8C8C8;
inline constexpr Colour kCaption = 0x212121;
inline const Colour kRim = MakeColour(255, 150, 0);

inline void FillRect(PixelBuffer& image, const Rect& r, Colour colour) {
    for (int y = r.top; y <= r.bottom; ++y) {
        for (int x = r.left; x <= r.right; ++x) {
            if (x >= 0 && y >= 0 && x < image.width() && y < image.height()) {
                image.setPixel(x, y, colour);
            }
        }
    }
}

inline PixelBuffer Page(int width, int height) {
    PixelBuffer image(width, height);
    image.fill(kPage);
    return image;
}

enum class WithCaption : bool { No = false, Yes = true };

// Edge marker C centred at p, the dark caption to its right and the orange rim below it.
inline void PaintEdgeMarker(PixelBuffer& image, Point p, WithCaption caption = WithCaption::Yes) {
    const PixelBuffer marker = LoadResourceBitmap(998);
    PastePixels(marker, image, p.x - marker.width() / 2, p.y - marker.height() / 2);
    if (caption == WithCaption::Yes) {
        FillRect(image, {p.x + 40, p.y - 5, p.x + 100, p.y + 5}, kCaption);
    }
    FillRect(image, {p.x + 20, p.y + 14, p.x + 30, p.y + 20}, kRim);
}

// The start button's caption where the reader looks for it beside an edge marker at p: an edge
// marker in the left third of the window stands for the start screen only with it.
inline void PaintStartCaption(PixelBuffer& image, Point p) {
    PastePixels(LoadResourceBitmap(211), image, p.x + 50, p.y - 20);
}

// The board marker centred at q; the game's reference point is then (q.x - 273, q.y + 226).
inline void PaintBoardMarker(PixelBuffer& image, Point q) {
    const PixelBuffer marker = LoadResourceBitmap(157);
    PastePixels(marker, image, q.x - marker.width() / 2, q.y - marker.height() / 2);
}

class ScreenTest : public ::testing::Test {
  protected:
    ScreenTest() {
        SetPlatform({&desktop, &desktop});
        for (PixelBuffer& slot : ButtonImage) {
            slot = PixelBuffer();
        }
    }
    ~ScreenTest() override { SetPlatform({}); }

    WindowHandle AddBrowser(PixelBuffer image, int left = 100, int top = 50,
                            std::string class_name = "Chrome_WidgetWin_1",
                            std::string title = "Hangman - Chromium") {
        const WindowHandle w = desktop.AddWindow(
            left, top, std::move(image), FakeWindowTraits{std::move(title), std::move(class_name)});
        desktop.SetForeground(w);
        return w;
    }

    // Calls LocateGameArea up to `calls` times; true as soon as one locates the game.
    bool LocateWithin(int calls) {
        for (int i = 0; i < calls; ++i) {
            if (screen.LocateGameArea()) {
                return true;
            }
        }
        return false;
    }

    FakeDesktop desktop{1920, 1080};
    FakeClock clock;
    FakeInput input{{1920, 1080}, &clock};
    GameScreen screen{desktop, input, clock};
};

}  // namespace tresmic::testing
