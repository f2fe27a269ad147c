/*
 * Converts pictures between the core's PixelBuffer and Qt's QImage by copying pixel by pixel. One
 * helper serves both directions into Qt; only the white-transparent form gives any pixel an alpha
 * other than opaque. The resource loaders pass LoadResourceBitmap's buffer through these
 * converters, so an empty buffer becomes a null image and then a null icon.
 */
#include "ui/PixelImage.h"

#include <QPixmap>

#include "vision/BitmapOps.h"
#include "vision/Resources.h"

namespace tresmic::ui {

namespace {

QImage Convert(const PixelBuffer& buffer, bool white_transparent) {
    // A default QImage is null; LoadResourceImage passes that on, and IconFromBitmap checks for it
    // to return an empty icon.
    if (buffer.empty()) {
        return {};
    }
    QImage image(buffer.width(), buffer.height(),
                 white_transparent ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < buffer.height(); ++y) {
        // Both formats store one 32-bit QRgb word per pixel, so each row can be written as an
        // array of QRgb.
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < buffer.width(); ++x) {
            const Colour c = buffer.pixel(x, y);
            const bool clear = white_transparent && c == kTransparentColour;
            // RGB32 ignores the alpha byte, so alpha 0 only matters in the ARGB32 case, where it
            // is given to pixels equal to kTransparentColour.
            line[x] = qRgba(RedOf(c), GreenOf(c), BlueOf(c), clear ? 0 : 255);
        }
    }
    return image;
}

}  // namespace

QImage ToQImage(const PixelBuffer& buffer) {
    return Convert(buffer, false);
}

QImage ToQImageWhiteTransparent(const PixelBuffer& buffer) {
    return Convert(buffer, true);
}

PixelBuffer ToPixelBuffer(const QImage& image) {
    // Normalising any input format to RGB32 lets every scan line be read as QRgb words; any alpha
    // is lost here.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    PixelBuffer buffer(rgb.width(), rgb.height());
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            buffer.setPixel(x, y,
                            MakeColour(static_cast<uint8_t>(qRed(line[x])),
                                       static_cast<uint8_t>(qGreen(line[x])),
                                       static_cast<uint8_t>(qBlue(line[x]))));
        }
    }
    return buffer;
}

QImage LoadResourceImage(int id) {
    return ToQImage(LoadResourceBitmap(id));
}

QIcon IconFromBitmap(int id) {
    const QImage image = ToQImageWhiteTransparent(LoadResourceBitmap(id));
    return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}

}  // namespace tresmic::ui
