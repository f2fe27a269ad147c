#include "ReaderSteps.h"

#include <algorithm>

#include "PracticeLayout.h"
#include "vision/Capture.h"
#include "vision/ColourSearch.h"
#include "vision/GlyphTable.h"
#include "vision/TemplateSearch.h"
#include "vision/TextRecog.h"

namespace tresmic::practice::testing {
namespace {

constexpr int kEdgeMarkerIds[3] = {998, 997, 996};  // C, B, A
constexpr Colour kTile = 0xFAFAFA;

struct ToleranceScope {
    explicit ToleranceScope(int t) { ColourTolerance = t; }
    ~ToleranceScope() { ColourTolerance = 0; }
};

bool FindIn(int id, const Rect& r, int tolerance) {
    ToleranceScope scope(tolerance);
    Point p;
    return FindResourceTemplateInArea(kGameWindow, id, r.left, r.top, r.right, r.bottom, p);
}

Point FindTile(const Rect& r, ScanMode mode) {
    Point p;
    FindColourInArea(kGameWindow, kTile, r.left, r.top, r.right, r.bottom, mode, p);
    return p;
}

std::string ReadRow(const Rect& r, int font, int tolerance) {
    TextRecog recog;
    recog.Init(kGameWindow, font);
    return recog.ReadText(r.left, r.top, r.right, r.bottom, 0x000000, 0xFFFFFF, tolerance, 1,
                          Tighten::Yes);
}

std::vector<std::string> ReadWordColumn(Point o) {
    const Rect area{o.x - 117, o.y - 277, o.x + 199, o.y - 3};
    const Point l = FindTile(area, kScanLeftmost);
    const Point t = FindTile(area, kScanTopmost);
    const Point b = FindTile(area, kScanBottommost);
    std::string word;
    for (int k = 0; t.y + 23 + 25 * k < b.y + 10; ++k) {
        word += ReadTileLetter(
            {l.x + 4 + 2 * k, t.y + 6 + 25 * k, l.x + 20 + 2 * k, t.y + 16 + 25 * k});
    }
    return {word};
}

std::vector<std::string> ReadWordRows(Point o) {
    std::vector<std::string> words;
    int band_top = o.y - 277;
    while (band_top < o.y - 3) {
        const Point t = FindTile({o.x - 117, band_top, o.x + 199, o.y - 3}, kScanTopmost);
        if (t.x < 0) {
            break;
        }
        const Rect band{o.x - 117, t.y, o.x + 199, t.y + 35};
        const Point l = FindTile(band, kScanLeftmost);
        const Point r = FindTile(band, kScanRightmost);
        const Point b = FindTile(band, kScanBottommost);
        std::string word;
        for (int k = 0; l.x + 28 * (k + 1) < r.x + 10; ++k) {
            word += ReadTileLetter(
                {l.x + 4 + 28 * k, t.y + 11 - 2 * k, l.x + 22 + 28 * k, b.y - 4 - 2 * k});
        }
        words.push_back(word);
        band_top = t.y + 35;
    }
    return words;
}

}  // namespace

ScreenState MakeState(Screen screen, std::vector<std::string> words, std::string guessed,
                      OverPlace over, WordLayout layout, Pointer pointer) {
    ScreenState s;
    s.screen = screen;
    s.words = std::move(words);
    s.guessed = std::move(guessed);
    s.over = over;
    s.column = layout == WordLayout::Column;
    s.hover = pointer == Pointer::OnButton;
    return s;
}

Pos CanvasInWindow(int window_width) {
    const int viewport_width = window_width - 2 * kViewportLeft;
    return {kViewportLeft + std::max(0, (viewport_width - kCanvasWidth) / 2),
            kViewportTop + kCanvasTop};
}

void ShowInWindow(const PixelBuffer& canvas, int width, int height) {
    PixelBuffer window(width + 1, height + 1);
    window.fill(MakeColour(222, 226, 232));
    for (int y = kViewportTop; y < height - kViewportLeft; ++y) {
        for (int x = kViewportLeft; x < width - kViewportLeft; ++x) {
            window.setPixel(x, y, MakeColour(0x12, 0x24, 0x5c));
        }
    }
    const Pos at = CanvasInWindow(width);
    PastePixels(canvas, window, at.x, at.y);
    WindowSnapshot = std::move(window);
}

bool FindEdgeMarker(const Rect& region, Point& centre) {
    ToleranceScope scope(35);
    for (int id : kEdgeMarkerIds) {
        if (FindResourceTemplateInArea(kGameWindow, id, region.left, region.top, region.right,
                                       region.bottom, centre)) {
            return true;
        }
    }
    return false;
}

bool VerifyEdgeMarker(Point p) {
    const Rect caption{p.x + 35, p.y - 8, p.x + 140, p.y + 10};
    auto count = [](const Rect& r, Colour c, int t) {
        return CountColourInArea(kGameWindow, c, r.left, r.top, r.right, r.bottom, t);
    };
    if (count(caption, 0x212121, 5) < 50 && count(caption, 0x000000, 5) < 50) {
        return false;
    }
    const Colour orange = MakeColour(255, 150, 0);
    return count({p.x + 20, p.y + 12, p.x + 30, p.y + 28}, orange, 35) >= 10 ||
           count({p.x + 20, p.y - 23, p.x + 30, p.y - 7}, orange, 35) >= 10;
}

Location LocateInRegion(const Rect& region, int width) {
    Location out;
    Point p;
    if (FindEdgeMarker(region, p) && VerifyEdgeMarker(p)) {
        out.found = true;
        out.origin = p;
        out.marker_in_left_third = p.x < width / 3;
        return out;
    }
    Point q;
    ColourTolerance = 0;
    if (FindResourceTemplateInArea(kGameWindow, 157, region.left, region.top, region.right,
                                   region.bottom, q)) {
        out.found = true;
        out.origin = {q.x - 273, q.y + 226};
        out.board_layout = true;
    }
    return out;
}

std::vector<Rect> SearchRegions(int width, int height) {
    const int w = width;
    const int h = height;
    return {{0, 0, w / 2, h / 2}, {w / 2, 0, w, h / 2},           {0, h / 2, w / 2, h},
            {w / 2, h / 2, w, h}, {w / 2 - 30, 0, w / 2 + 30, h}, {0, h / 2 - 30, w, h / 2 + 30}};
}

Location Locate(int width, int height) {
    for (const Rect& r : SearchRegions(width, height)) {
        const Location at = LocateInRegion(r, width);
        if (at.found) {
            return at;
        }
    }
    return {};
}

char ReadTileLetter(const Rect& piece_rect) {
    const PixelBuffer piece = CaptureArea(kGameWindow, piece_rect.left, piece_rect.top,
                                          piece_rect.right, piece_rect.bottom);
    ToleranceScope scope(10);
    for (char c = 'a'; c <= 'z'; ++c) {
        const int id = c == 'y' ? 204 : c == 'z' ? 203 : 179 + (c - 'a');
        Point p;
        if (FindInResourceBitmap(id, piece, p)) {
            return c;
        }
    }
    return '.';
}

BoardRead ReadBoardAt(const Location& at) {
    BoardRead out;
    out.state = "......";
    const int x = at.origin.x;
    const int y = at.origin.y;
    const Rect rect0{x + 45, y - 28, x + 101, y - 2};
    const Rect rect1{x + 43, y - 49, x + 100, y - 21};
    const Rect rect2{x + 53, y - 34, x + 92, y - 9};
    out.state[1] = FindIn(207, rect1, 25) || FindIn(208, rect1, 25) ? 'X' : '.';
    out.state[2] = FindIn(205, rect2, 25) || FindIn(206, rect2, 25) ? 'X' : '.';
    out.state[0] = FindIn(211, rect0, 25) || FindIn(212, rect0, 25) ? 'X' : '.';
    const Rect tries[3] = {{x + 45, y - 8, x + 99, y + 25},
                           {x + 46, y + 19, x + 100, y + 55},
                           {x + 43, y + 4, x + 105, y + 45}};
    for (const Rect& r : tries) {
        out.over_rect = r;
        if (FindIn(209, r, 30) || FindIn(210, r, 30)) {
            out.state[3] = 'X';
            break;
        }
    }
    if (out.state[3] != 'X') {
        out.over_rect = {x - 82, y - 66, x + 216, y + 86};
        Point p;
        if (FindEdgeMarker(out.over_rect, p) && VerifyEdgeMarker(p)) {
            out.state[3] = 'X';
            out.over_rect = {p.x + 30, p.y - 12, p.x + 152, p.y + 15};
        }
    }
    if (at.board_layout) {
        out.letters = ReadRow({x - 86, y + 43, x + 260, y + 68}, LetterFont, 75) +
                      ReadRow({x - 86, y + 73, x + 255, y + 100}, LetterFont, 75);
        const Rect area{x - 117, y - 277, x + 199, y - 3};
        const Point l = FindTile(area, kScanLeftmost);
        const Point r = FindTile(area, kScanRightmost);
        const int span = r.x - l.x;
        out.words = l.x >= 0 && span >= 11 && span <= 54 ? ReadWordColumn(at.origin)
                                                         : ReadWordRows(at.origin);
    }
    const int cx = (out.over_rect.left + out.over_rect.right) / 2;
    const int cy = (out.over_rect.top + out.over_rect.bottom) / 2;
    out.result_text = ReadRow({cx - 27, cy - 59, cx + 28, cy - 34}, DigitFont, 25);
    out.result = ParseNumber(out.result_text);
    return out;
}

}  // namespace tresmic::practice::testing
