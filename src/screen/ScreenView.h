#pragma once
// A view is one way the game may be drawn in a browser window: at its own pixels, at a display
// scale (pixelated or smoothed), zoomed out. It maps game points to window points, brings a
// picture of the window to the game's own pixels (a frame every search runs on) and gives the
// searches their tolerances. Views are values: trying one changes nothing.
#include <memory>
#include <optional>
#include <string>

#include "base/PixelBuffer.h"
#include "vision/Capture.h"
#include "vision/DisplayScale.h"
#include "vision/SmoothScale.h"
#include "vision/ZoomOut.h"

namespace tresmic {

// What a tolerance is asked for.
enum class SearchKind {
    EdgeMarker,
    BoardMarker,
    Button,
    GameOver,
    ResultDigits,
    Tile,
    // The extents of the word tiles' white.
    TileEdge,
};

// The tolerance each search has at the game's own pixels.
int NativeTolerance(SearchKind kind);

class ScreenView {
  public:
    virtual ~ScreenView() = default;

    // A short name for explanations ("native", "pixelated 1.25 +0.40/+0.00", ...).
    virtual std::string Name() const = 0;
    // The game's pixels of a picture of the whole window taken at (0, 0).
    virtual WindowSnapshot GameFrame(const PixelBuffer& window_picture) const = 0;
    // The game pixels (edges inclusive) of area, captured from the screen where the window has
    // the outer rectangle window_rect; nullopt when nothing of it is on the window. cache keeps
    // a costly solve of unchanged pixels between passes.
    virtual std::optional<WindowSnapshot> CaptureGameArea(const Rect& window_rect, const Rect& area,
                                                          SmoothSolveCache& cache) const = 0;
    // The game-pixel size of a window so many pixels wide (high).
    virtual int GameWidth(int window_width) const = 0;
    virtual int GameHeight(int window_height) const = 0;
    // The window pixels that show a game point or rectangle.
    virtual Point ToWindow(Point game) const = 0;
    virtual Rect ToWindow(const Rect& game) const = 0;
    // The search's tolerance under this view.
    virtual int Tolerance(SearchKind kind) const { return NativeTolerance(kind); }
    // The game is drawn at its own pixels: every search is exact where the game's is.
    virtual bool IsNative() const { return false; }
    // The game's pixels are solved from a blend: markers and tiles are matched nearest, not
    // first.
    virtual bool Blurred() const { return false; }
    // The window leaves game lines out (drawn below 100 %): a marker may match a pixel before
    // its place, and a read that cannot tell two letters apart is refused.
    virtual bool LeavesLinesOut() const { return false; }
    // The display scale and the zoom below 100 % the view stands for (native and factor 0 when
    // it stands for none), for the figures and the tests.
    virtual DisplayScale Scale() const { return {}; }
    virtual ZoomOut Zoom() const { return {}; }
};

using ViewPtr = std::shared_ptr<const ScreenView>;

// The game at its own pixels.
ViewPtr NativeView();
// The game at a display scale, each game pixel a block of window pixels.
ViewPtr PixelatedScaleView(const DisplayScale& scale);
// The game at a display scale drawn with smoothing.
ViewPtr SmoothedScaleView(const DisplayScale& scale);
// The game zoomed out below 100 %.
ViewPtr ZoomedOutView(const ZoomOut& zoom);

}  // namespace tresmic
