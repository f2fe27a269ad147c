/*
 * Keeps a single QImage, converted from a PixelBuffer with white made transparent, so that drawing
 * it is a plain drawImage.
 */
#include "ui/CTransBmp.h"

#include "ui/PixelImage.h"
#include "vision/Resources.h"

namespace tresmic::ui {

void CTransBmp::SetBitmap(const PixelBuffer& bitmap) {
    image_ = ToQImageWhiteTransparent(bitmap);
}

bool CTransBmp::LoadBitmap(int id) {
    SetBitmap(LoadResourceBitmap(id));
    return !empty();
}

void CTransBmp::DrawTransparent(QPainter& painter, int x, int y) const {
    if (!image_.isNull()) {
        painter.drawImage(x, y, image_);
    }
}

}  // namespace tresmic::ui
