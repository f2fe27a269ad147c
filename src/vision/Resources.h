#pragma once
// The bitmaps built into the executable, one per numeric id, and the folder of game templates
// that may replace them.
#include <cstddef>
#include <cstdint>
#include <string>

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

// A new buffer holding bitmap id: the templates folder's <id>.bmp when there is a readable one,
// else the embedded bitmap; empty when neither exists.
PixelBuffer LoadResourceBitmap(int id);

// Makes dir the templates folder whose files replace embedded bitmaps; "" for none. A folder's
// files are read once, at their first use after this call.
void SetTemplatesDir(const std::string& dir);

// The templates folder in use; "" for none.
std::string TemplatesDir();

}  // namespace tresmic
