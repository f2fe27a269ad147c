#include "win32ui/BoardView.h"

#include "app/ResourceIds.h"
#include "win32ui/Gdi.h"

namespace tresmic::win32ui {

namespace {

// Arial's ascent plus descent are 1.1 em, so the em of the hint's cell is 29 pixels.
constexpr int kHintFontEmPx = kHintCellHeightPx * 10 / 11;

}  // namespace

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
    pointer_ = LoadBitmapResource(IDB_POINTER);
    // A negative height asks for the em, not the cell.
    hintFont_ = CreateFontW(-kHintFontEmPx, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE,
                            DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                            ANTIALIASED_QUALITY, DEFAULT_PITCH | FF_SWISS, L"Arial");
}

BoardView::~BoardView() {
    if (control_ != nullptr) {
        SetWindowLongPtrW(control_, GWLP_USERDATA, 0);
    }
    if (pointer_ != nullptr) {
        DeleteObject(pointer_);
    }
    if (hintFont_ != nullptr) {
        DeleteObject(hintFont_);
    }
}

void BoardView::Attach(HWND control, HBITMAP skin, int skin_x, int skin_y) {
    control_ = control;
    skin_ = skin;
    skinX_ = skin_x;
    skinY_ = skin_y;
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
            DrawTransparent(dc, *image, frame.button_at.x, frame.button_at.y);
        }
    }
    if (frame.hint) {
        HGDIOBJ old = SelectObject(dc, hintFont_);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, RGB(0, 0, 0));
        // The box's edges are inclusive.
        RECT box{frame.hint_box.left, frame.hint_box.top, frame.hint_box.right + 1,
                 frame.hint_box.bottom + 1};
        wchar_t letter[2] = {static_cast<wchar_t>(static_cast<unsigned char>(frame.hint_letter)),
                             0};
        DrawTextW(dc, letter, 1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP);
        SelectObject(dc, old);
    }
    for (const Point& at : frame.pointers) {
        DrawTransparent(dc, pointer_, at.x, at.y);
    }
}

LRESULT CALLBACK BoardView::Proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    auto* view = reinterpret_cast<BoardView*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    switch (message) {
        case WM_ERASEBKGND:
            return TRUE;  // every paint covers the whole control
        case WM_PAINT:
            if (view != nullptr) {
                view->Paint();
                return 0;
            }
            break;
        default:
            break;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace tresmic::win32ui
