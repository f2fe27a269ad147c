#pragma once
// A push button drawn entirely from four bitmaps (normal, hover, pressed, disabled), highlighted
// while the pointer is over it, with the hand pointer.
#include <QImage>
#include <QPushButton>

#include "ui/ResourceIds.h"

namespace tresmic::ui {

enum class ButtonFace { Normal, Hover, Pressed, Disabled };

// The face for a button's state, first rule that applies: pressed, highlighted, disabled, normal.
ButtonFace ChooseFace(bool pressed, bool highlighted, bool disabled);

enum class DefaultButton : bool { No = false, Yes = true };

class CBitmapBtn : public QPushButton {
    Q_OBJECT
  public:
    // The button takes no part in Tab navigation.
    CBitmapBtn(const QString& text, DefaultButton is_default, QWidget* parent);

    // Binding to the dialog: a default button is highlighted from here on.
    void PreSubclassWindow();
    ~CBitmapBtn() override;

    // Replaces the four faces with bitmap resources; drops the highlight and the mouse capture.
    // Does not repaint.
    void LoadBitmaps(int normal, int hover, int pressed, int disabled);
    void LoadBitmaps(const FaceIds& faces) {
        LoadBitmaps(faces.normal, faces.hover, faces.pressed, faces.disabled);
    }

    bool highlighted() const { return highlighted_; }
    bool holdsCapture() const { return capturing_; }
    // The face the next paint draws.
    ButtonFace CurrentFace() const;
    const QImage& Face(ButtonFace face) const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void TakeCapture();
    void ReleaseCapture();

    QImage faces_[4];
    bool highlighted_ = false;
    bool capturing_ = false;
};

}  // namespace tresmic::ui
