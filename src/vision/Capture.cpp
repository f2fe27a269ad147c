#include "vision/Capture.h"

#include <cstring>

#include "base/ScreenSource.h"
#include "vision/Placement.h"

namespace tresmic {

int ColourTolerance = 0;
PixelBuffer WindowSnapshot;
Point WindowSnapshotOrigin{0, 0};
const UnknownLines* SnapshotUnknownLines = nullptr;

const UnknownLines* UnknownLinesOf(WindowHandle window) {
    if (SnapshotUnknownLines == nullptr ||
        (SnapshotUnknownLines->columns.empty() && SnapshotUnknownLines->rows.empty())) {
        return nullptr;
    }
    const ScreenSource* screen = InstalledScreenSource();
    if (screen != nullptr && window != kNoWindow && window == screen->DesktopWindow()) {
        return nullptr;
    }
    return SnapshotUnknownLines;
}

void PastePixels(const PixelBuffer& source, PixelBuffer& target, int x, int y) {
    ForEachPlacedRow(source, target, x, y, [](const uint8_t* src, uint8_t* dst, int pixels) {
        std::memcpy(dst, src, static_cast<size_t>(pixels) * 3);
    });
}

PixelBuffer CutArea(const PixelBuffer& image, int left, int top, int right, int bottom) {
    PixelBuffer out = BlankCapture(Rect{left, top, right, bottom});
    if (!out.empty()) {
        PastePixels(image, out, -left, -top);
    }
    return out;
}

bool TakeSnapshot(WindowHandle window) {
    WindowSnapshot = PixelBuffer();
    WindowSnapshotOrigin = {0, 0};
    const ScreenSource* screen = InstalledScreenSource();
    const std::optional<Rect> rect =
        screen != nullptr ? screen->WindowRect(window) : std::nullopt;
    if (!rect) {
        return false;
    }
    // The window's right and bottom are exclusive, the capture's inclusive: the snapshot keeps
    // one column and one row beyond the window, as the board positions were measured with it.
    WindowSnapshot = screen->CaptureScreen(*rect);
    return true;
}

PixelBuffer CaptureArea(WindowHandle window, int left, int top, int right, int bottom) {
    const ScreenSource* screen = InstalledScreenSource();
    if (screen != nullptr && window != kNoWindow && window == screen->DesktopWindow()) {
        return screen->CaptureScreen(Rect{left, top, right, bottom});
    }
    const Point o = WindowSnapshotOrigin;
    return CutArea(WindowSnapshot, left - o.x, top - o.y, right - o.x, bottom - o.y);
}

}  // namespace tresmic
