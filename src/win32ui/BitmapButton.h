#pragma once
// An owner-drawn push button painted from four bitmaps (normal, hover, pressed, disabled), lit
// while the pointer is over it, with the hand pointer.
#include <windows.h>

#include <array>
#include <map>

namespace tresmic::win32ui {

// Bitmap ids of the four faces.
struct FaceSet {
    int normal, hover, pressed, disabled;
};

class BitmapButton {
  public:
    BitmapButton() = default;
    ~BitmapButton();
    BitmapButton(const BitmapButton&) = delete;
    BitmapButton& operator=(const BitmapButton&) = delete;

    // Takes over the dialog's button control (BS_OWNERDRAW) for its pointer messages.
    void Attach(HWND button);
    // Replaces the faces and repaints; the highlight goes until the pointer moves in again.
    void SetFaces(const FaceSet& faces);
    // The faces are drawn for 96 dpi: at another density they are scaled to it, each once per
    // density. The button's size is the dialog's business.
    void SetDpi(int dpi);
    // Lights the button until the pointer leaves it (the default button at start).
    void Highlight();
    // A disabled button gets no pointer messages: its dialog says whether the pointer is over it.
    // A disabled button under the pointer shows its hover face, as an enabled one does.
    void PointerOverDisabled(bool over);
    // Whether the hover face is drawn.
    bool lit() const { return hover_; }
    // Paints for the dialog's WM_DRAWITEM.
    void Draw(const DRAWITEMSTRUCT& item) const;

    HWND hwnd() const { return button_; }

  private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam,
                                 UINT_PTR id, DWORD_PTR self);
    void FreeFaces();

    HWND button_ = nullptr;
    void LoadFaces();
    HBITMAP MadeFace(int id);

    std::array<HBITMAP, 4> faces_{};  // of made_
    std::map<int, HBITMAP> made_;     // the faces made at dpi_, by bitmap id; owned
    FaceSet ids_{};
    int dpi_ = 96;
    bool hover_ = false;
};

}  // namespace tresmic::win32ui
