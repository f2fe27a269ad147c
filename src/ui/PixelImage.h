#pragma once
// Pictures of the core (24-bit BGR PixelBuffer) as Qt images and back.
#include <QIcon>
#include <QImage>

#include "base/PixelBuffer.h"

namespace tresmic::ui {

// An RGB32 copy of the buffer; a null image for an empty buffer.
QImage ToQImage(const PixelBuffer& buffer);
// An ARGB32 copy in which pixels of exactly 0xFFFFFF are fully transparent and all others opaque.
QImage ToQImageWhiteTransparent(const PixelBuffer& buffer);
// A copy of the image as a buffer; alpha is dropped.
PixelBuffer ToPixelBuffer(const QImage& image);
// Resource bitmap id as an image; a null image when the resource is missing.
QImage LoadResourceImage(int id);
// Resource bitmap id as an icon with exact white transparent; a null icon when it is missing.
QIcon IconFromBitmap(int id);

}  // namespace tresmic::ui
