#pragma once
// Locating the game in one frame under one view: the marker searches, the checks around an edge
// marker, and the board geometry that follows from the reference point. Everything here is a
// function of its arguments; a search that misses leaves nothing behind but its notes.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/PixelBuffer.h"
#include "screen/GameScreenOps.h"
#include "screen/ScreenView.h"
#include "vision/Capture.h"

namespace tresmic {

// Which marker located the game.
enum BoardLayoutKind : int { EdgeMarkerLayout = 0, BoardMarkerLayout = 1 };

inline constexpr int kBoardMarker = 157;
inline constexpr int kEdgeMarkers[3] = {998, 997, 996};  // C, B, A: the order they are tried in
// Where the board marker sits relative to the reference point.
inline constexpr int kBoardMarkerDx = 273;
inline constexpr int kBoardMarkerDy = 226;
inline constexpr Colour kTileColour = 0xFAFAFA;
// Pixels of the edge marker's orange rim that VerifyEdgeMarker asks for beside a marker.
inline constexpr int kRimPixels = 10;

// Where the game was found and what follows from it.
struct Location {
    Point origin{0, 0};
    int layout = EdgeMarkerLayout;
    // The centre of the marker hit.
    Point marker{0, 0};
    bool markerInLeftThird = false;
    std::array<Rect, kButtonRectCount> buttonRect{};
    Point LetterGridOrigin{0, 0};
};

// The button rectangles and the letter grid for a reference point.
Location GeometryAt(Point origin, int layout);

// The start button looked for beside the neighbours of a zoomed-out edge marker: not in a first
// round over the zooms (a phase a fraction off may show the button beside a neighbour too), in
// the second.
enum class NeighbourRound { First, Second };

// One search of one region under one view, as the explanation tells it.
struct SearchTry {
    std::string window;
    std::string view;
    Rect region{0, 0, -1, -1};
    std::shared_ptr<const WindowSnapshot> frame;
    ViewPtr viewPtr;
    std::string outcome;
};

// What a search saw besides a location.
struct SearchNotes {
    // The centre of the last marker hit, refused or not.
    std::optional<Point> lastMarker;
    // An edge marker stood where the start screen's does, without the start button beside it.
    bool startButtonMissed = false;
    // The searches of a pass, for the explanation; nullptr when nobody asks.
    std::vector<SearchTry>* log = nullptr;
    // The frame the log's entries refer to, and the window's description.
    std::shared_ptr<const WindowSnapshot> frame;
    std::string window;
};

// Whether a hit of an edge marker centred at p has the button's caption and rim around it; why
// not in reason when given.
bool VerifyEdgeMarker(const WindowSnapshot& frame, Point p, std::string* reason = nullptr);

// 'X' when button 0, 1 or 2 shows in its rectangle, else '.'.
char ReadButtonFlag(const WindowSnapshot& frame, const ScreenView& view, const Rect& rect,
                    int index);

// The edge markers searched in region: the first hit's centre.
std::optional<Point> FindEdgeMarker(const WindowSnapshot& frame, const ScreenView& view,
                                    const Rect& region);
// The board marker: exactly at 1x and pixelated, the nearest tolerant match when blurred.
std::optional<Point> FindBoardMarker(const WindowSnapshot& frame, const ScreenView& view,
                                     const Rect& region);

// The marker searches in one region of the frame (game pixels); window_width is the game width
// of the whole window, for the left-third test.
std::optional<Location> SearchMarkers(const WindowSnapshot& frame, const ScreenView& view,
                                      const Rect& region, int window_width, NeighbourRound round,
                                      SearchNotes& notes);

// The search region of a phase (1 ... 7) for a window of outer size w x h; phase 7 around last.
Rect SearchRegion(int phase, int w, int h, Point last);

// The marker searches over every region of the frame, in the order of an uncached search.
std::optional<Location> SearchEveryRegion(const WindowSnapshot& frame, const ScreenView& view,
                                          NeighbourRound round, SearchNotes& notes);

// The templates a region's search tries, in order, with their tolerance under view.
struct TemplateTried {
    int id;
    int tolerance;
};
std::vector<TemplateTried> TemplatesSearched(const ScreenView& view);

// The nearest miss of the templates of a search try: which template came nearest where, and its
// largest channel difference; a line of text.
std::string NearestMissText(const SearchTry& search);

}  // namespace tresmic
