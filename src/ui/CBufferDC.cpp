/*
 * Double-buffers one paint: the constructor prepares a black image at the widget's device-pixel
 * size and starts painting on it, and the destructor, only if painting started, copies it onto the
 * widget.
 */
#include "ui/CBufferDC.h"

namespace tresmic::ui {

CBufferDC::CBufferDC(QWidget* widget) : widget_(widget) {
    if (widget_ == nullptr || widget_->width() <= 0 || widget_->height() <= 0) {
        return;
    }
    const qreal ratio = widget_->devicePixelRatioF();
    image_ = QImage(widget_->size() * ratio, QImage::Format_RGB32);
    image_.setDevicePixelRatio(ratio);
    image_.fill(Qt::black);
    painter_.begin(&image_);
}

CBufferDC::~CBufferDC() {
    if (!painter_.isActive()) {
        return;
    }
    painter_.end();
    QPainter screen(widget_);
    screen.drawImage(0, 0, image_);
}

}  // namespace tresmic::ui
