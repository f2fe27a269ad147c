#pragma once
// Writes the practice game's generated files: its sprites, its layout script and the reader's
// templates cut from its composed screens.
#include <map>
#include <string>

#include "PracticeSprites.h"
#include "base/PixelBuffer.h"

namespace tresmic::practice {

// The reader's templates by resource id, cut from composed screens.
std::map<int, PixelBuffer> CutTemplates(const PracticeSprites& sprites);

// The text of practice/layout.js.
std::string LayoutScript(const PracticeSprites& sprites);

// Writes root/practice/sprites/<name>.png, root/practice/layout.js and root/res/bitmaps/<id>.bmp
// (folders created as needed). On failure returns false and says why in error.
bool WritePracticeArt(const std::string& root, std::string* error);

// Paths of the files WritePracticeArt writes, relative to root, sorted.
std::vector<std::string> PracticeArtFiles();

}  // namespace tresmic::practice
