#include "ui/CBitmapBtn.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include "app/MainLayout.h"
#include "ui/PixelImage.h"

namespace tresmic::ui {

ButtonFace ChooseFace(bool pressed, bool highlighted, bool disabled) {
    if (pressed) {
        return ButtonFace::Pressed;
    }
    if (highlighted) {
        return ButtonFace::Hover;
    }
    if (disabled) {
        return ButtonFace::Disabled;
    }
    return ButtonFace::Normal;
}

CBitmapBtn::CBitmapBtn(const QString& text, DefaultButton is_default, QWidget* parent)
    : QPushButton(text, parent) {
    setDefault(is_default == DefaultButton::Yes);
    setAutoDefault(false);
    // Focus by click only: Tab skips the buttons, and losing focus still ends the highlight.
    setFocusPolicy(Qt::ClickFocus);
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(kFaceWidth, kFaceHeight);
}

CBitmapBtn::~CBitmapBtn() {
    ReleaseCapture();
}

void CBitmapBtn::PreSubclassWindow() {
    if (isDefault()) {
        highlighted_ = true;
    }
}

void CBitmapBtn::LoadBitmaps(int normal, int hover, int pressed, int disabled) {
    faces_[static_cast<int>(ButtonFace::Normal)] = LoadResourceImage(normal);
    faces_[static_cast<int>(ButtonFace::Hover)] = LoadResourceImage(hover);
    faces_[static_cast<int>(ButtonFace::Pressed)] = LoadResourceImage(pressed);
    faces_[static_cast<int>(ButtonFace::Disabled)] = LoadResourceImage(disabled);
    highlighted_ = false;
    ReleaseCapture();
}

ButtonFace CBitmapBtn::CurrentFace() const {
    return ChooseFace(isDown(), highlighted_, !isEnabled());
}

const QImage& CBitmapBtn::Face(ButtonFace face) const {
    return faces_[static_cast<int>(face)];
}

void CBitmapBtn::paintEvent(QPaintEvent*) {
    const QImage& face = Face(CurrentFace());
    if (face.isNull()) {
        return;  // a missing face leaves the area unpainted
    }
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), face, QRect(QPoint(0, 0), size()));
}

void CBitmapBtn::mouseMoveEvent(QMouseEvent* event) {
    QPushButton::mouseMoveEvent(event);
    const bool left_down = (event->buttons() & Qt::LeftButton) != 0;
    if (left_down && !highlighted_) {
        return;  // a drag coming in from elsewhere does not light the button
    }
    if (!capturing_) {
        if (QApplication::activeWindow() != nullptr && parentWidget() != nullptr) {
            highlighted_ = true;
            // Holding the pointer makes the move that leaves the button arrive here as well.
            TakeCapture();
            update();
        }
        return;
    }
    // Outside the program's windows there is no widget: that is leaving the button too.
    const QWidget* under = QApplication::widgetAt(event->globalPosition().toPoint());
    if (under != this) {
        if (highlighted_) {
            highlighted_ = false;
            update();
        }
        if (!left_down) {
            ReleaseCapture();
        }
    }
}

void CBitmapBtn::focusOutEvent(QFocusEvent* event) {
    QPushButton::focusOutEvent(event);
    highlighted_ = false;
    update();
}

void CBitmapBtn::hideEvent(QHideEvent* event) {
    // A hidden widget keeping the pointer would swallow every click of the program.
    ReleaseCapture();
    QPushButton::hideEvent(event);
}

void CBitmapBtn::changeEvent(QEvent* event) {
    // A disabled widget gets no mouse events, so it could never give the pointer back.
    if (event->type() == QEvent::EnabledChange && !isEnabled()) {
        ReleaseCapture();
    }
    QPushButton::changeEvent(event);
}

void CBitmapBtn::TakeCapture() {
    grabMouse();
    capturing_ = true;
}

void CBitmapBtn::ReleaseCapture() {
    if (capturing_) {
        releaseMouse();
        capturing_ = false;
    }
}

}  // namespace tresmic::ui
