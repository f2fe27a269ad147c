#include "screen/BoardReader.h"

#include "vision/ColourSearch.h"
#include "vision/GlyphTable.h"
#include "vision/Resources.h"
#include "vision/SmoothScale.h"
#include "vision/TemplateSearch.h"

namespace tresmic {

const std::string BaseBoardState = "......";

namespace {

constexpr int kGameOverTemplates[2] = {209, 210};
// Fewer of the tiles' white than one tile shows around its letter is no tile.
constexpr int kTileWhitePixels = 150;

int TileTemplate(char letter) {
    if (letter == 'y') {
        return 204;
    }
    if (letter == 'z') {
        return 203;
    }
    return 179 + (letter - 'a');
}

struct NearestLetter {
    char letter = '.';
    // Another letter's tile comes as near as the one taken.
    bool tied = false;
};

// The letter whose tile comes nearest by distance (negative: not within its tolerance); the
// first of a tie in a-z order, with the tie said.
template <typename Distance>
NearestLetter NearestTileLetter(Distance distance) {
    NearestLetter nearest;
    long long least = -1;
    for (char letter = 'a'; letter <= 'z'; ++letter) {
        const long long d = distance(letter);
        if (d >= 0 && (least < 0 || d < least)) {
            least = d;
            nearest = {letter, false};
        } else if (d >= 0 && d == least) {
            nearest.tied = true;
        }
    }
    return nearest;
}

Point FindTilePixel(const WindowSnapshot& frame, const ScreenView& view, const Rect& area,
                    ScanMode scan) {
    Point p;
    FindColourInArea(frame, kTileColour, area, scan, view.Tolerance(SearchKind::TileEdge), p);
    return p;
}

std::vector<std::string> ReadWordColumn(const WindowSnapshot& frame, const ScreenView& view,
                                        Point origin, bool& tied) {
    const int x = origin.x;
    const int y = origin.y;
    const Rect area{x - 117, y - 277, x + 199, y - 3};
    const Point l = FindTilePixel(frame, view, area, kScanLeftmost);
    const Point t = FindTilePixel(frame, view, area, kScanTopmost);
    const Point b = FindTilePixel(frame, view, area, kScanBottommost);
    std::string word;
    for (int k = 0; t.y + 23 + 25 * k < b.y + 10; ++k) {
        bool tie = false;
        word += ReadTileLetter(
            frame, view, {l.x + 4 + 2 * k, t.y + 6 + 25 * k, l.x + 20 + 2 * k, t.y + 16 + 25 * k},
            &tie);
        tied = tied || tie;
    }
    return {word};
}

std::vector<std::string> ReadWordRows(const WindowSnapshot& frame, const ScreenView& view,
                                      Point origin, bool& tied) {
    std::vector<std::string> words;
    const int x = origin.x;
    const int y = origin.y;
    int band_top = y - 277;
    while (band_top < y - 3) {
        const Point t =
            FindTilePixel(frame, view, {x - 117, band_top, x + 199, y - 3}, kScanTopmost);
        if (t.x < 0) {
            break;
        }
        const Rect band{x - 117, t.y, x + 199, t.y + 35};
        if (view.Blurred() &&
            CountColourInArea(frame, kTileColour, band, view.Tolerance(SearchKind::TileEdge)) <
                kTileWhitePixels) {
            // A few solved pixels of another white, not a row of tiles.
            band_top = t.y + 1;
            continue;
        }
        const Point l = FindTilePixel(frame, view, band, kScanLeftmost);
        const Point r = FindTilePixel(frame, view, band, kScanRightmost);
        const Point b = FindTilePixel(frame, view, band, kScanBottommost);
        std::string word;
        for (int k = 0; l.x + 28 * (k + 1) < r.x + 10; ++k) {
            bool tie = false;
            word += ReadTileLetter(
                frame, view,
                {l.x + 4 + 28 * k, t.y + 11 - 2 * k, l.x + 22 + 28 * k, b.y - 4 - 2 * k}, &tie);
            tied = tied || tie;
        }
        words.push_back(word);
        band_top = t.y + 35;
    }
    return words;
}

std::string ReadLetterRow(const WindowSnapshot& frame, const Rect& rect, TextRecog& recog) {
    recog.Init(recog.window(), LetterFont);
    return recog.ReadText(frame, rect.left, rect.top, rect.right, rect.bottom, 0x000000, 0xFFFFFF,
                          75, 1, Tighten::Yes);
}

}  // namespace

char ReadTileLetter(const WindowSnapshot& frame, const ScreenView& view, const Rect& rect,
                    bool* tied) {
    const int tolerance = view.Tolerance(SearchKind::Tile);
    if (frame.Lines() != nullptr) {
        // Read below 100 %: the piece's unknown lines are passed over, the letter whose tile it
        // comes nearest wins, and a piece that two letters fit as near is not taken for either.
        const NearestLetter nearest = NearestTileLetter([&](char letter) {
            Point p;
            return NearestAreaInResourceBitmap(TileTemplate(letter), frame, rect, tolerance, p);
        });
        if (nearest.tied) {
            if (tied != nullptr) {
                *tied = true;
            }
            return '.';
        }
        return nearest.letter;
    }
    const PixelBuffer piece = CaptureArea(frame, rect);
    if (view.Blurred()) {
        // The letter whose tile the piece comes nearest.
        return NearestTileLetter([&](char letter) {
                   Point p;
                   return FindNearestTemplate(LoadResourceBitmap(TileTemplate(letter)), piece,
                                              tolerance, p);
               })
            .letter;
    }
    for (char letter = 'a'; letter <= 'z'; ++letter) {
        Point p;
        if (FindInResourceBitmap(TileTemplate(letter), piece, tolerance, p)) {
            return letter;
        }
    }
    return '.';
}

// Whether a game-over template shows in the button's rectangle or one of the two below it that
// the button moves to; over ends where it was found (or last tried).
bool GameOverTemplateShows(const WindowSnapshot& frame, const ScreenView& view, const Location& at,
                           Rect& over) {
    const int x = at.origin.x;
    const int y = at.origin.y;
    const int tolerance = view.Tolerance(SearchKind::GameOver);
    Point p;
    auto found_in = [&](const Rect& r) {
        over = r;
        return FindResourceTemplateInArea(frame, kGameOverTemplates[0], r, tolerance, p) ||
               FindResourceTemplateInArea(frame, kGameOverTemplates[1], r, tolerance, p);
    };
    return found_in(over) || found_in({x + 46, y + 19, x + 100, y + 55}) ||
           found_in({x + 43, y + 4, x + 105, y + 45});
}

char ReadGameOverFlag(const WindowSnapshot& frame, const ScreenView& view, const Location& at,
                      Rect& over, Rect& picture) {
    if (GameOverTemplateShows(frame, view, at, over)) {
        picture = over;
        return 'X';
    }
    const int x = at.origin.x;
    const int y = at.origin.y;
    over = {x - 82, y - 66, x + 216, y + 86};
    std::optional<Point> marker = FindEdgeMarker(frame, view, over);
    if (!marker || !VerifyEdgeMarker(frame, *marker)) {
        return '.';
    }
    // Below 100 % the marker the game was located by may match a pixel before the place the
    // locating settled on: it is the same marker.
    const int before_x = at.origin.x - marker->x;
    const int before_y = at.origin.y - marker->y;
    if (view.LeavesLinesOut() && at.layout == EdgeMarkerLayout &&
        (before_x == 0 || before_x == 1) && (before_y == 0 || before_y == 1)) {
        marker = at.origin;
    }
    over = {marker->x + 30, marker->y - 12, marker->x + 152, marker->y + 15};
    picture = YellowButtonAround(*marker, kYellowNextButtonTopPx);
    return 'X';
}

bool ShowsAGameButton(const WindowSnapshot& frame, const ScreenView& view, const Location& at) {
    for (int i = 0; i < 3; ++i) {
        if (ReadButtonFlag(frame, view, at.buttonRect[static_cast<size_t>(i)], i) == 'X') {
            return true;
        }
    }
    Rect over = at.buttonRect[kGameOverButton];
    return GameOverTemplateShows(frame, view, at, over);
}

BoardRead ReadBoardAt(const WindowSnapshot& frame, const ScreenView& view, const Location& at,
                      TextRecog& recog) {
    BoardRead read;
    read.LetterGridOrigin = at.LetterGridOrigin;
    read.gameOverRect = at.buttonRect[kGameOverButton];
    std::string& state = read.BoardState;
    state[1] = ReadButtonFlag(frame, view, at.buttonRect[1], 1);
    state[2] = ReadButtonFlag(frame, view, at.buttonRect[2], 2);
    state[0] = ReadButtonFlag(frame, view, at.buttonRect[0], 0);
    state[3] = ReadGameOverFlag(frame, view, at, read.gameOverRect, read.gameOverPicture);
    if (state[3] == 'X') {
        read.ResultNumber = ReadResultNumber(frame, view, read.gameOverRect, recog);
    }
    const int x = at.origin.x;
    const int y = at.origin.y;
    bool tied = false;
    if (at.layout == BoardMarkerLayout) {
        read.AvailableLetters = ReadLetterRow(frame, {x - 86, y + 43, x + 260, y + 68}, recog) +
                                ReadLetterRow(frame, {x - 86, y + 73, x + 255, y + 100}, recog);
        const Rect area{x - 117, y - 277, x + 199, y - 3};
        const Point left = FindTilePixel(frame, view, area, kScanLeftmost);
        const Point right = FindTilePixel(frame, view, area, kScanRightmost);
        const int span = right.x - left.x;
        read.WordPatterns = span >= 11 && span <= 54 ? ReadWordColumn(frame, view, at.origin, tied)
                                                     : ReadWordRows(frame, view, at.origin, tied);
    }
    // Below 100 % a letter button that does not read would count as a letter used: the words
    // that hold it would drop out of the candidates. Under a dialog nothing is played on the
    // letters.
    read.refused = tied || (view.LeavesLinesOut() && at.layout == BoardMarkerLayout &&
                            state.find('X') == std::string::npos &&
                            read.AvailableLetters.find_first_of(".?") != std::string::npos);
    return read;
}

int ReadResultNumber(const WindowSnapshot& frame, const ScreenView& view, const Rect& over,
                     TextRecog& recog) {
    const int cx = (over.left + over.right) / 2;
    const int cy = (over.top + over.bottom) / 2;
    recog.Init(recog.window(), DigitFont);
    const std::string text =
        recog.ReadText(frame, cx - 27, cy - 59, cx + 28, cy - 34, 0x000000, 0xFFFFFF,
                       view.Tolerance(SearchKind::ResultDigits), 1, Tighten::Yes);
    return ParseNumber(text);
}

}  // namespace tresmic
