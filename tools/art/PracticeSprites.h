#pragma once
// Every sprite of the practice game, drawn pixel by pixel. The page shows nothing else.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/PixelBuffer.h"

namespace tresmic::practice {

// Colours of the game that the reader's tests rely on.
inline constexpr Colour kTileColour = 0xFAFAFA;
inline constexpr Colour kCaptionDark = 0x212121;
inline constexpr Colour kRimOrange = MakeColour(255, 150, 0);

// Sheets hold frames side by side; frame i of a uniform sheet starts at x = i * frame width.
inline constexpr int kTileBlankFrame = 0;
inline constexpr int kTileBlueFrame = 1;  // + letter index: a revealed letter
inline constexpr int kTileRedFrame = 27;  // + letter index: a letter shown after a loss
inline constexpr int kTileFrames = 53;
inline constexpr int kUsedLetterFrame = 26;  // in the letter sheet, after a .. z

struct PracticeSprites {
    // Sprite name (the PNG file's base name) to its pixels, in file-name order.
    std::map<std::string, PixelBuffer> images;
    // Left edge and width of each digit 0 .. 9 in the "digits" sheet.
    std::vector<int> digit_x;
    std::vector<int> digit_width;

    const PixelBuffer& operator[](const std::string& name) const { return images.at(name); }
};

// Draws all sprites; the same call always gives the same pixels.
PracticeSprites DrawSprites();

// Copies the w x h block at (sx, sy) of src to (dx, dy) of dst, clipped to dst.
void Blit(PixelBuffer& dst, const PixelBuffer& src, int sx, int sy, int w, int h, int dx, int dy);
inline void Blit(PixelBuffer& dst, const PixelBuffer& src, int dx, int dy) {
    Blit(dst, src, 0, 0, src.width(), src.height(), dx, dy);
}

}  // namespace tresmic::practice
