#pragma once
// The bitmaps built into the executable, one per numeric id, and the folder of game templates
// that may replace them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/PixelBuffer.h"

namespace tresmic {

// One embedded BMP file.
struct EmbeddedBitmap {
    int id;
    const uint8_t* data;
    size_t size;
};

// A set of embedded bitmaps, sorted by id.
struct EmbeddedBitmapSet {
    const EmbeddedBitmap* bitmaps;
    size_t count;
};

// The program's bitmaps: every res/bitmaps/<id>.bmp, embedded at build time.
const EmbeddedBitmapSet& ShippedBitmaps();

// Makes set the embedded bitmaps that LoadResourceBitmap reads (initially ShippedBitmaps());
// the set must outlive its use. Tests install their own.
void UseEmbeddedBitmaps(const EmbeddedBitmapSet& set);

// A new buffer holding bitmap id: the templates folder's <id>.bmp when there is a usable one
// (a BMP of the embedded bitmap's size, any size for an id with none embedded), else the
// embedded bitmap; empty when neither exists.
PixelBuffer LoadResourceBitmap(int id);

// Makes dir the templates folder whose files replace embedded bitmaps; "" for none. A folder's
// files are read once, at their first use after this call.
void SetTemplatesDir(const std::string& dir);

// A file of the templates folder that is passed over for the embedded bitmap.
struct TemplateFileProblem {
    int id = 0;
    std::string file;    // "<id>.bmp"
    std::string reason;  // "not a BMP file (...)", "120 x 40 pixels, not 15 x 15"
};

// What a templates folder holds for the embedded bitmaps.
struct TemplatesDirReport {
    std::string dir;
    bool folder_missing = false;  // dir is not empty and is no folder
    std::vector<int> replaced;    // ids whose file is used
    std::vector<TemplateFileProblem> problems;
};

// SetTemplatesDir, then reads every <id>.bmp of the folder for the embedded ids at once and says
// which replace their bitmap and which are passed over.
TemplatesDirReport UseTemplatesDir(const std::string& dir);

// The templates folder in use; "" for none.
std::string TemplatesDir();

}  // namespace tresmic
