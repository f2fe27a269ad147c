#pragma once
// The program's own pictures: the main window's skin, the command buttons' faces, the board
// display's pointer and the icons, drawn here and written to res/bitmaps/.
#include <map>
#include <string>
#include <vector>

#include "base/PixelBuffer.h"

namespace tresmic::art {

// The font the captions are set in (Debian's fonts-dejavu-core).
inline constexpr const char* kCaptionFontFile =
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Every picture by resource id. On failure (no font) returns an empty map and says why.
std::map<int, PixelBuffer> DrawProgramArt(std::string* error);

// Writes root/res/bitmaps/<id>.bmp for every picture; false on failure with the reason.
bool WriteProgramArt(const std::string& root, std::string* error);

// Paths of the files WriteProgramArt writes, relative to root, sorted.
std::vector<std::string> ProgramArtFiles();

}  // namespace tresmic::art
