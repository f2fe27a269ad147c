/*
 * Registers the board control's window class and paints it from what BoardPicture::NextFrame gives
 * for each paint. The paint draws, in order: the skin's part under the control (or white), the
 * game's button picture, the hint letter, and the pointers. Places are kept in 96-dpi pixels and
 * turned into device pixels by Px. SetDpi rebuilds the pointer bitmap and the hint font, and
 * empties the scaled-button cache. Attach stores the view in the window's GWLP_USERDATA for Proc,
 * and the destructor clears it so later messages get default handling.
 */
#include "win32ui/BoardView.h"

#include "app/DpiScale.h"
#include "app/MainLayout.h"
#include "app/ResourceIds.h"
#include "win32ui/Gdi.h"

namespace tresmic::win32ui {

namespace {

// Arial's ascent plus descent are 1.1 em, so the em of the hint's cell is 29 pixels.
constexpr int kHintFontEmPx = kHintCellHeightPx * 10 / 11;

}  // namespace

// A class that is already registered counts as success, so repeated calls are harmless.
bool RegisterBoardClass() {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    if (GetClassInfoExW(GetModuleHandleW(nullptr), kBoardClass, &wc)) {
        return true;
    }
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &BoardView::Proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
    wc.lpszClassName = kBoardClass;
    return RegisterClassExW(&wc) != 0;
}

BoardView::BoardView(BoardPictureSources sources,
                     std::function<const PixelBuffer*(int index)> button_image)
    : picture_(std::move(sources)), buttonImage_(std::move(button_image)) {
    // pointer96_ is owned and is the source of every scaled pointer; at 96 dpi pointer_ is the
    // same handle.
    pointer96_ = LoadBitmapResource(IDB_POINTER);
    pointer_ = pointer96_;
    MakeHintFont();
}

void BoardView::MakeHintFont() {
    // The font is selected into a DC only within Paint and put back there, so the old one is not
    // in use when deleted.
    if (hintFont_ != nullptr) {
        DeleteObject(hintFont_);
    }
    // A negative height asks for the em, not the cell.
    hintFont_ = CreateFontW(-Px(kHintFontEmPx), 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE,
                            DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                            ANTIALIASED_QUALITY, DEFAULT_PITCH | FF_SWISS, L"Arial");
}

int BoardView::Px(int px96) const {
    return ScaleToDpi(px96, dpi_);
}

// The skin handle is replaced on every call, even at the same density, and its corner is
// recomputed from the 96-dpi one.
void BoardView::SetDpi(int dpi, HBITMAP skin) {
    skin_ = skin;
    if (dpi != dpi_) {
        dpi_ = dpi;
        // Only a scaled copy is deleted here; pointer96_ stays for the next scaling and for the
        // destructor.
        if (pointer_ != pointer96_ && pointer_ != nullptr) {
            DeleteObject(pointer_);
        }
        pointer_ = dpi_ == kBaseDpi ? pointer96_ : ScaledBitmap(pointer96_, dpi_);
        MakeHintFont();
        // Emptying the cache makes ScaledButton rescale each button picture on its next use.
        buttons_ = {};
    }
    skinX_ = Px(skinX96_);
    skinY_ = Px(skinY96_);
    if (control_ != nullptr) {
        InvalidateRect(control_, nullptr, FALSE);
    }
}

const PixelBuffer& BoardView::ScaledButton(int index, const PixelBuffer& image) {
    // index must be below the cache's size; Paint checks this before calling. The picture is
    // rescaled when the game's picture differs from the cached source, or when nothing is cached
    // yet.
    ScaledPicture& picture = buttons_[static_cast<size_t>(index)];
    if (!(picture.source == image) || picture.scaled.empty()) {
        picture.source = image;
        picture.scaled = ScaleBitmapToDpi(image, dpi_);
    }
    return picture.scaled;
}

BoardView::~BoardView() {
    if (control_ != nullptr) {
        // Proc then sees no view and falls back to default handling.
        SetWindowLongPtrW(control_, GWLP_USERDATA, 0);
    }
    if (pointer_ != nullptr && pointer_ != pointer96_) {
        DeleteObject(pointer_);
    }
    if (pointer96_ != nullptr) {
        DeleteObject(pointer96_);
    }
    if (hintFont_ != nullptr) {
        DeleteObject(hintFont_);
    }
}

void BoardView::Attach(HWND control, HBITMAP skin, int skin_x, int skin_y) {
    control_ = control;
    skin_ = skin;
    skinX96_ = skin_x;
    skinY96_ = skin_y;
    skinX_ = Px(skin_x);
    skinY_ = Px(skin_y);
    // Proc reads the view from here.
    SetWindowLongPtrW(control, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    InvalidateRect(control, nullptr, FALSE);
}

void BoardView::SetBoardState(const std::string& board_state) {
    picture_.SetBoardState(board_state);
    if (control_ != nullptr) {
        InvalidateRect(control_, nullptr, FALSE);
    }
}

void BoardView::ShowActions(const EngineActions& actions) {
    picture_.ShowActions(actions);
    if (control_ != nullptr) {
        InvalidateRect(control_, nullptr, FALSE);
    }
}

void BoardView::Paint() {
    BufferedPaint paint(control_);
    HDC dc = paint.dc();
    if (skin_ != nullptr) {
        DrawPart(dc, skin_, paint.client(), skinX_, skinY_);
    } else {
        FillRect(dc, &paint.client(), static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    const BoardFrame frame = picture_.NextFrame();
    if (frame.button >= 0 && buttonImage_) {
        if (const PixelBuffer* image = buttonImage_(frame.button)) {
            // At the base density, or for a button index past the cache's slots, the unscaled
            // picture is drawn.
            const PixelBuffer& shown =
                dpi_ == kBaseDpi || frame.button >= static_cast<int>(buttons_.size())
                    ? *image
                    : ScaledButton(frame.button, *image);
            // The place is computed in 96-dpi units from the unscaled picture and the layout's
            // display size, and only then scaled with Px.
            const ControlBox& display = LayOutMainWindow().board_display;
            const Point at = BoardPicture::ButtonPlace(frame.button_at, image->width(),
                                                       image->height(), display.width,
                                                       display.height);
            DrawTransparent(dc, shown, Px(at.x), Px(at.y));
        }
    }
    if (frame.hint) {
        HGDIOBJ old = SelectObject(dc, hintFont_);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, RGB(0, 0, 0));
        // The box's edges are inclusive.
        RECT box{Px(frame.hint_box.left), Px(frame.hint_box.top), Px(frame.hint_box.right + 1),
                 Px(frame.hint_box.bottom + 1)};
        // Going through unsigned char makes a byte above 127 a code unit from 128 to 255 rather
        // than a negative value.
        wchar_t letter[2] = {static_cast<wchar_t>(static_cast<unsigned char>(frame.hint_letter)),
                             0};
        // DT_VCENTER takes effect only together with DT_SINGLELINE.
        DrawTextW(dc, letter, 1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP);
        SelectObject(dc, old);
    }
    // The pointers come last, over the button and the hint.
    for (const Point& at : frame.pointers) {
        DrawTransparent(dc, pointer_, Px(at.x), Px(at.y));
    }
}

LRESULT CALLBACK BoardView::Proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    // Null before Attach and after the view is destroyed.
    auto* view = reinterpret_cast<BoardView*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    switch (message) {
        case WM_ERASEBKGND:
            return TRUE;  // every paint covers the whole control
        case WM_PAINT:
            if (view != nullptr) {
                view->Paint();
                return 0;
            }
            // Without a view, the default procedure handles the paint.
            break;
        default:
            break;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace tresmic::win32ui
