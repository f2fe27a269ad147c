#pragma once
// A bitmap that draws itself with exactly white (0xFFFFFF) left transparent.
#include <QImage>
#include <QPainter>

#include "base/PixelBuffer.h"

namespace tresmic::ui {

class CTransBmp {
  public:
    CTransBmp() = default;
    explicit CTransBmp(const PixelBuffer& bitmap) { SetBitmap(bitmap); }
    virtual ~CTransBmp() = default;

    // Replaces the picture.
    void SetBitmap(const PixelBuffer& bitmap);
    // Loads bitmap resource id; false (and an empty picture) when it is missing.
    bool LoadBitmap(int id);
    // Draws the picture with its top-left corner at (x, y); white pixels leave the target as it
    // was. An empty picture draws nothing.
    void DrawTransparent(QPainter& painter, int x, int y) const;

    bool empty() const { return image_.isNull(); }
    int width() const { return image_.width(); }
    int height() const { return image_.height(); }

  private:
    QImage image_;
};

}  // namespace tresmic::ui
