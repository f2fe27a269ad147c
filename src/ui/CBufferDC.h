#pragma once
// The painting context of one paint event that composes everything off-screen: drawing goes to
// an image of the widget's whole client size, copied onto the widget in one operation when the
// context goes out of scope.
#include <QImage>
#include <QPainter>
#include <QWidget>

namespace tresmic::ui {

class CBufferDC {
  public:
    // Begins painting widget (call inside its paintEvent); nothing is composed for a null or
    // empty widget.
    explicit CBufferDC(QWidget* widget);
    // Copies the composed picture to the widget at its client origin, whole size; the platform
    // clips the copy to the region being painted.
    ~CBufferDC();
    CBufferDC(const CBufferDC&) = delete;
    CBufferDC& operator=(const CBufferDC&) = delete;

    // Whether an off-screen picture exists.
    bool valid() const { return painter_.isActive(); }
    // Draws onto the off-screen picture, in the widget's logical coordinates.
    QPainter& painter() { return painter_; }
    // The off-screen picture as composed so far.
    const QImage& image() const { return image_; }

  private:
    QWidget* widget_;
    QImage image_;
    QPainter painter_;
};

}  // namespace tresmic::ui
