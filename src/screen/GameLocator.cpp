#include "screen/GameLocator.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "screen/BoardReader.h"
#include "screen/MarkerPretest.h"
#include "vision/ColourSearch.h"
#include "vision/ColourShift.h"
#include "vision/Resources.h"
#include "vision/SmoothScale.h"
#include "vision/TemplateSearch.h"

namespace tresmic {

namespace {

// Template pairs (normal, pale) of buttons 0, 1, 2.
constexpr int kButtonTemplates[3][2] = {{211, 212}, {207, 208}, {205, 206}};

std::string PointText(Point p) {
    char text[48];
    std::snprintf(text, sizeof text, "(%d, %d)", p.x, p.y);
    return text;
}

void Log(SearchNotes& notes, const ScreenView& view, const Rect& region, std::string outcome) {
    if (notes.log == nullptr) {
        return;
    }
    SearchTry entry;
    entry.window = notes.window;
    entry.view = view.Name();
    entry.region = region;
    entry.frame = notes.frame;
    entry.outcome = std::move(outcome);
    notes.log->push_back(std::move(entry));
}

// Whether the start button shows beside the edge marker at marker. Below 100 % the marker may
// also match a pixel before its place (a line passed over hides the row or column that tells
// them apart): then the place beside it where the button shows is taken, and marker moves there.
bool StartButtonBesideMarker(const WindowSnapshot& frame, const ScreenView& view, Point& marker,
                             NeighbourRound round, SearchNotes& notes) {
    auto shows_button = [&](Point at) {
        return ReadButtonFlag(frame, view, GeometryAt(at, EdgeMarkerLayout).buttonRect[0],
                              kStartButton) == 'X';
    };
    if (shows_button(marker)) {
        return true;
    }
    if (!view.LeavesLinesOut()) {
        return false;
    }
    if (round == NeighbourRound::First) {
        notes.startButtonMissed = true;
        return false;
    }
    // The same neighbours the template search weighs against its first match.
    for (const Point step : {Point{1, 0}, Point{0, 1}, Point{1, 1}}) {
        const Point next{marker.x + step.x, marker.y + step.y};
        if (VerifyEdgeMarker(frame, next) && shows_button(next)) {
            marker = next;
            return true;
        }
    }
    return false;
}

}  // namespace

Location GeometryAt(Point origin, int layout) {
    Location at;
    at.origin = origin;
    at.layout = layout;
    at.marker = origin;
    at.buttonRect.fill(Rect{0, 10, 0, 10});
    const int x = origin.x;
    const int y = origin.y;
    at.buttonRect[kStartButton] = {x + 45, y - 28, x + 101, y - 2};
    at.buttonRect[kFirstDialogOk] = {x + 43, y - 49, x + 100, y - 21};
    at.buttonRect[kSecondDialogOk] = {x + 53, y - 34, x + 92, y - 9};
    at.buttonRect[kGameOverButton] = {x + 45, y - 8, x + 99, y + 25};
    at.LetterGridOrigin = {x - 68, y + 56};
    return at;
}

bool VerifyEdgeMarker(const WindowSnapshot& frame, Point p, std::string* reason) {
    const Rect caption{p.x + 35, p.y - 8, p.x + 140, p.y + 10};
    const int dark = CountColourInArea(frame, 0x212121, caption, 5);
    const int black = dark < 50 ? CountColourInArea(frame, 0x000000, caption, 5) : 0;
    if (dark < 50 && black < 50) {
        if (reason != nullptr) {
            *reason = "no dark caption to its right (" + std::to_string(std::max(dark, black)) +
                      " of 50 pixels)";
        }
        return false;
    }
    const Colour orange = MakeColour(255, 150, 0);
    const int below =
        CountColourInArea(frame, orange, {p.x + 20, p.y + 12, p.x + 30, p.y + 28}, 35);
    if (below >= kRimPixels) {
        return true;
    }
    const int above = CountColourInArea(frame, orange, {p.x + 20, p.y - 23, p.x + 30, p.y - 7}, 35);
    if (above >= kRimPixels) {
        return true;
    }
    if (reason != nullptr) {
        *reason = "no orange rim above or below it (" + std::to_string(std::max(below, above)) +
                  " of 10 pixels)";
    }
    return false;
}

char ReadButtonFlag(const WindowSnapshot& frame, const ScreenView& view, const Rect& rect,
                    int index) {
    if (index < 0 || index > 2) {
        return '.';
    }
    const int tolerance = view.Tolerance(SearchKind::Button);
    Point p;
    for (int id : kButtonTemplates[index]) {
        if (FindResourceTemplateInArea(frame, id, rect, tolerance, p)) {
            return 'X';
        }
    }
    // Another font rendering draws the start button's caption lighter or darker than the
    // template's ink; its shape on the button's yellow is the same.
    if (index == kStartButton && !view.Blurred() && !view.LeavesLinesOut()) {
        const Rect local{rect.left - frame.origin.x, rect.top - frame.origin.y,
                         rect.right - frame.origin.x, rect.bottom - frame.origin.y};
        for (int id : kButtonTemplates[index]) {
            if (FindInkShiftedTemplate(frame.pixels, LoadResourceBitmap(id), local, tolerance,
                                       kMaxInkShift)) {
                return 'X';
            }
        }
    }
    return '.';
}

std::optional<Point> FindEdgeMarker(const WindowSnapshot& frame, const ScreenView& view,
                                    const Rect& region) {
    const int tolerance = view.Tolerance(SearchKind::EdgeMarker);
    // The three share their rim's orange: one scan tells whether any of them may show.
    if (!AreaMayHoldAnyTemplate(frame, kEdgeMarkers, region, tolerance)) {
        return std::nullopt;
    }
    for (int id : kEdgeMarkers) {
        Point centre;
        if (FindResourceTemplateInArea(frame, id, region, tolerance, centre)) {
            return centre;
        }
    }
    return std::nullopt;
}

std::optional<Point> FindBoardMarker(const WindowSnapshot& frame, const ScreenView& view,
                                     const Rect& region) {
    Point centre;
    if (!view.Blurred()) {
        const int tolerance = view.Tolerance(SearchKind::BoardMarker);
        if (AreaMayHoldTemplate(frame, kBoardMarker, region, tolerance) &&
            FindResourceTemplateInArea(frame, kBoardMarker, region, tolerance, centre)) {
            return centre;
        }
        return std::nullopt;
    }
    const PixelBuffer area = CaptureArea(frame, region);
    if (FindNearestTemplate(area, LoadResourceBitmap(kBoardMarker),
                            view.Tolerance(SearchKind::BoardMarker), centre) < 0) {
        return std::nullopt;
    }
    return Point{centre.x + region.left, centre.y + region.top};
}

std::optional<Location> SearchMarkers(const WindowSnapshot& frame, const ScreenView& view,
                                      const Rect& region, int window_width, NeighbourRound round,
                                      SearchNotes& notes) {
    std::string refused;
    if (std::optional<Point> p = FindEdgeMarker(frame, view, region)) {
        notes.lastMarker = *p;
        std::string reason;
        if (VerifyEdgeMarker(frame, *p, &reason)) {
            const bool left_third = p->x < window_width / 3;
            // The edge marker's tolerance and the loose counts around it also pass the yellow
            // button drawn scaled or zoomed, where no button can be read or clicked: there the
            // start screen's marker in the left third counts only with its start button beside
            // it. At the game's own pixels the marker and its checks decide.
            Point marker = *p;
            if (!left_third || view.IsNative() ||
                StartButtonBesideMarker(frame, view, marker, round, notes)) {
                Location at = GeometryAt(marker, EdgeMarkerLayout);
                at.markerInLeftThird = left_third;
                notes.lastMarker = marker;
                // Scaled, zoomed or with its colours moved back, the marker and its loose
                // counts also pass a web page's own yellow button with an orange rim and a
                // dark caption (whose game-over fallback would have it clicked): there the
                // location counts only where one of the game's buttons shows its caption.
                if (view.IsNative() || ShowsAGameButton(frame, view, at)) {
                    Log(notes, view, region, "located by an edge marker at " + PointText(marker));
                    return at;
                }
                refused = "an edge marker at " + PointText(marker) +
                          " refused: none of the game's buttons beside it; ";
            } else {
                refused =
                    "an edge marker at " + PointText(*p) + " refused: no start button beside it; ";
            }
        } else {
            refused = "an edge marker at " + PointText(*p) + " refused: " + reason + "; ";
        }
    }
    if (std::optional<Point> q = FindBoardMarker(frame, view, region)) {
        notes.lastMarker = *q;
        Location at = GeometryAt({q->x - kBoardMarkerDx, q->y + kBoardMarkerDy}, BoardMarkerLayout);
        at.marker = *q;
        Log(notes, view, region, refused + "located by the board marker at " + PointText(*q));
        return at;
    }
    Log(notes, view, region, refused + "no marker found");
    return std::nullopt;
}

Rect SearchRegion(int phase, int w, int h, Point last) {
    switch (phase) {
        case 1:
            return {0, 0, w / 2, h / 2};
        case 2:
            return {w / 2, 0, w, h / 2};
        case 3:
            return {0, h / 2, w / 2, h};
        case 4:
            return {w / 2, h / 2, w, h};
        case 5:
            return {w / 2 - 30, 0, w / 2 + 30, h};
        case 6:
            return {0, h / 2 - 30, w, h / 2 + 30};
        default:
            return {last.x - 25, last.y - 25, last.x + 25, last.y + 25};
    }
}

std::optional<Location> SearchEveryRegion(const WindowSnapshot& frame, const ScreenView& view,
                                          NeighbourRound round, SearchNotes& notes) {
    const int w = frame.width() - 1;
    const int h = frame.height() - 1;
    // The regions in the order of an uncached search, so that the marker found first is the
    // one a search at 1x would find.
    for (int phase = 1; phase <= 6; ++phase) {
        if (std::optional<Location> at =
                SearchMarkers(frame, view, SearchRegion(phase, w, h, {0, 0}), w, round, notes)) {
            return at;
        }
    }
    return std::nullopt;
}

std::vector<TemplateTried> TemplatesSearched(const ScreenView& view) {
    std::vector<TemplateTried> out;
    for (int id : kEdgeMarkers) {
        out.push_back({id, view.Tolerance(SearchKind::EdgeMarker)});
    }
    out.push_back({kBoardMarker, view.Tolerance(SearchKind::BoardMarker)});
    return out;
}

std::string NearestMissText(const SearchTry& search) {
    if (!search.frame || search.frame->empty()) {
        return "nothing captured";
    }
    // Views are not kept with the entry; the tolerances are the native ones unless said.
    std::string text;
    NearMiss best;
    int best_id = 0;
    for (int id : kEdgeMarkers) {
        const NearMiss miss =
            NearestMissInArea(*search.frame, LoadResourceBitmap(id), search.region);
        if (miss.found && miss.largestDifference < best.largestDifference) {
            best = miss;
            best_id = id;
        }
    }
    const NearMiss board =
        NearestMissInArea(*search.frame, LoadResourceBitmap(kBoardMarker), search.region);
    char line[200];
    if (best.found) {
        std::snprintf(line, sizeof line,
                      "nearest edge marker: template %d at %s, largest channel difference %d "
                      "(tolerance 35)",
                      best_id, PointText(best.centre).c_str(), best.largestDifference);
        text += line;
    }
    if (board.found) {
        std::snprintf(line, sizeof line,
                      "%snearest board marker: template %d at %s, largest channel difference %d "
                      "(tolerance 0)",
                      text.empty() ? "" : "; ", kBoardMarker, PointText(board.centre).c_str(),
                      board.largestDifference);
        text += line;
    }
    return text.empty() ? "region too small for the markers" : text;
}

}  // namespace tresmic
