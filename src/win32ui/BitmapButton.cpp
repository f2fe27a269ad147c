/*
 * Paints an owner-drawn button from four bitmaps picked by its state, and subclasses the control
 * so the pointer lights it and shows the hand cursor. Bitmaps come from MadeFace, which caches
 * each bitmap id in made_ at the current dpi_; faces_ points into that cache. FreeFaces deletes
 * every cached bitmap and empties faces_, so a SetDpi rebuilds the faces at the new density.
 * Nothing is drawn until SetFaces has given the ids. The destructor removes the subclass before
 * freeing the bitmaps.
 */
#include "win32ui/BitmapButton.h"

#include <commctrl.h>

#include "app/DpiScale.h"
#include "win32ui/Gdi.h"

namespace tresmic::win32ui {

namespace {

// The order is the index order of faces_ as LoadFaces fills it.
enum Face { kNormal, kHover, kPressed, kDisabled };

}  // namespace

BitmapButton::~BitmapButton() {
    if (button_ != nullptr) {
        // The subclass id 1 must match the one used in Attach; it goes first so Proc stops
        // receiving this object.
        RemoveWindowSubclass(button_, &BitmapButton::Proc, 1);
    }
    FreeFaces();
}

void BitmapButton::Attach(HWND button) {
    button_ = button;
    // The object's address is the subclass data that Proc casts back, so the object must stay
    // alive while attached.
    SetWindowSubclass(button, &BitmapButton::Proc, 1, reinterpret_cast<DWORD_PTR>(this));
    // Tab skips the bitmap buttons: they draw no focus.
    SetWindowLongPtrW(button, GWL_STYLE, GetWindowLongPtrW(button, GWL_STYLE) & ~WS_TABSTOP);
}

void BitmapButton::FreeFaces() {
    for (auto& [id, face] : made_) {
        if (face != nullptr) {
            DeleteObject(face);
        }
    }
    made_.clear();
    // Emptied as well, so Draw finds null faces and paints nothing rather than using deleted
    // handles.
    faces_ = {};
}

// A bitmap that fails to load is cached as null too, so it is not tried again until the next
// FreeFaces. A FaceSet that repeats an id shares one bitmap.
HBITMAP BitmapButton::MadeFace(int id) {
    // Each face is made once per density: auto-play and collapse switch between two sets.
    const auto found = made_.find(id);
    if (found != made_.end()) {
        return found->second;
    }
    HBITMAP face = LoadBitmapResource(id);
    // At the base density the loaded bitmap is used as it is. Otherwise the scaled copy replaces
    // it and the unscaled one is deleted.
    if (face != nullptr && dpi_ != kBaseDpi) {
        HBITMAP scaled = ScaledBitmap(face, dpi_);
        DeleteObject(face);
        face = scaled;
    }
    made_.emplace(id, face);
    return face;
}

void BitmapButton::LoadFaces() {
    faces_ = {MadeFace(ids_.normal), MadeFace(ids_.hover), MadeFace(ids_.pressed),
              MadeFace(ids_.disabled)};
}

void BitmapButton::SetDpi(int dpi) {
    // The same density keeps the cached faces.
    if (dpi == dpi_) {
        return;
    }
    dpi_ = dpi;
    FreeFaces();
    // ids_ keeps its zero default until SetFaces, and then there is nothing to load.
    if (ids_.normal != 0) {
        LoadFaces();
    }
    if (button_ != nullptr) {
        InvalidateRect(button_, nullptr, FALSE);
    }
}

void BitmapButton::SetFaces(const FaceSet& faces) {
    ids_ = faces;
    LoadFaces();
    // The new faces are first painted unlit.
    hover_ = false;
    if (button_ != nullptr) {
        InvalidateRect(button_, nullptr, FALSE);
    }
}

void BitmapButton::Highlight() {
    hover_ = true;
    if (button_ != nullptr) {
        InvalidateRect(button_, nullptr, FALSE);
    }
}

void BitmapButton::PointerOverDisabled(bool over) {
    // An enabled button tracks its own pointer through Proc. An unchanged state needs no repaint.
    if (button_ == nullptr || IsWindowEnabled(button_) || over == hover_) {
        return;
    }
    hover_ = over;
    InvalidateRect(button_, nullptr, FALSE);
}

void BitmapButton::Draw(const DRAWITEMSTRUCT& item) const {
    // The first that applies: pressed, lit, disabled, normal.
    Face face = kNormal;
    // Pressed comes before lit, and lit comes before disabled, so a disabled button under the
    // pointer shows its hover face.
    if ((item.itemState & ODS_SELECTED) != 0) {
        face = kPressed;
    } else if (hover_) {
        face = kHover;
    } else if ((item.itemState & ODS_DISABLED) != 0) {
        face = kDisabled;
    }
    HBITMAP bitmap = faces_[face];
    if (bitmap == nullptr) {
        return;  // a missing face leaves the area as it is
    }
    // The bitmap is drawn from its corner (0, 0) into the item rectangle.
    DrawPart(item.hDC, bitmap, item.rcItem, 0, 0);
}

LRESULT CALLBACK BitmapButton::Proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam,
                                    UINT_PTR, DWORD_PTR self) {
    auto* button = reinterpret_cast<BitmapButton*>(self);
    switch (message) {
        case WM_MOUSEMOVE:
            // The button repaints only when the pointer comes in.
            if (!button->hover_) {
                // A drag coming in from elsewhere does not light the button.
                if ((wparam & MK_LBUTTON) == 0 || GetCapture() == window) {
                    button->hover_ = true;
                    InvalidateRect(window, nullptr, FALSE);
                }
            }
            {
                // A leave request covers a single leave, so it is asked for again on every move.
                TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, window, 0};
                TrackMouseEvent(&track);
            }
            break;
        case WM_MOUSELEAVE:
        // Losing focus also ends a highlight set by Highlight.
        case WM_KILLFOCUS:
            if (button->hover_) {
                button->hover_ = false;
                InvalidateRect(window, nullptr, FALSE);
            }
            break;
        case WM_SETCURSOR:
            SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(32649)));  // the hand
            return TRUE;
        case WM_ERASEBKGND:
            return TRUE;  // the face covers it all
        default:
            break;
    }
    // The handled moves and leaves also reach the default procedure, so the button keeps its own
    // pressed and focus behaviour.
    return DefSubclassProc(window, message, wparam, lparam);
}

}  // namespace tresmic::win32ui
