#include "screen/ScreenView.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#include "base/RectOps.h"
#include "base/ScreenSource.h"

namespace tresmic {

namespace {

// The game's pixels solved from a smoothed picture miss their colours by up to about 30 levels
// at sharp edges (Chromium's at 125 % and 150 %, kept with 256 colours): under a smoothed scale
// the buttons, the game-over button and the result's digits are matched with at least this
// much. The edge marker keeps its own: wider, it passes a smoothed button's plain border.
constexpr int kSmoothedTolerance = 40;
// The board marker's own pixels miss by at most this much.
constexpr int kSmoothedMarkerTolerance = 24;
// The tiles' extents: their white's pixels whose blends are all that white keep it within a
// level (a picture kept with fewer colours moves it by one); a white line beside another
// colour is solved a few levels off it and must not pass.
constexpr int kSmoothedTileEdgeTolerance = 1;

// The screen capture of window pixels r of the window at window_rect.
PixelBuffer CaptureWindowPart(const Rect& window_rect, const Rect& r) {
    const ScreenSource* screen = InstalledScreenSource();
    if (screen == nullptr) {
        return PixelBuffer();
    }
    return screen->CaptureScreen({window_rect.left + r.left, window_rect.top + r.top,
                                  window_rect.left + r.right, window_rect.top + r.bottom});
}

// The whole window's snapshot size: the window plus one column and one row.
int SnapshotWidth(const Rect& window_rect) {
    return window_rect.right - window_rect.left + 1;
}
int SnapshotHeight(const Rect& window_rect) {
    return window_rect.bottom - window_rect.top + 1;
}

bool UsableRect(const Rect& window_rect) {
    return InstalledScreenSource() != nullptr && window_rect.right > window_rect.left &&
           window_rect.bottom > window_rect.top;
}

std::string Describe(const char* kind, double factor, double px, double py) {
    char text[96];
    std::snprintf(text, sizeof text, "%s %.4g (phase %+.2f, %+.2f)", kind, factor, px, py);
    return text;
}

class Native final : public ScreenView {
  public:
    std::string Name() const override { return "native"; }
    WindowSnapshot GameFrame(const PixelBuffer& picture) const override { return FrameOf(picture); }
    std::optional<WindowSnapshot> CaptureGameArea(const Rect& window_rect, const Rect& area,
                                                  SmoothSolveCache&) const override {
        if (!UsableRect(window_rect)) {
            return std::nullopt;
        }
        const Rect game =
            Clip(area, {0, 0, SnapshotWidth(window_rect) - 1, SnapshotHeight(window_rect) - 1});
        if (IsEmpty(game)) {
            return std::nullopt;
        }
        WindowSnapshot frame;
        frame.pixels = CaptureWindowPart(window_rect, game);
        if (frame.pixels.empty()) {
            return std::nullopt;
        }
        frame.origin = {game.left, game.top};
        return frame;
    }
    int GameWidth(int w) const override { return w; }
    int GameHeight(int h) const override { return h; }
    Point ToWindow(Point game) const override { return game; }
    Rect ToWindow(const Rect& game) const override { return game; }
    bool IsNative() const override { return true; }
};

// Shared by the two display-scale views: the blocks' geometry.
class Scaled : public ScreenView {
  public:
    explicit Scaled(const DisplayScale& scale) : scale_(scale) {}
    int GameWidth(int w) const override { return scale_.GameWidth(w); }
    int GameHeight(int h) const override { return scale_.GameHeight(h); }
    Point ToWindow(Point game) const override { return scale_.ToWindow(game); }
    Rect ToWindow(const Rect& game) const override { return scale_.ToWindow(game); }
    DisplayScale Scale() const override { return scale_; }

  protected:
    // The game rectangle of area inside the whole window's game pixels.
    Rect GameRect(const Rect& window_rect, const Rect& area) const {
        return Clip(area, {0, 0, scale_.GameWidth(SnapshotWidth(window_rect)) - 1,
                           scale_.GameHeight(SnapshotHeight(window_rect)) - 1});
    }

    DisplayScale scale_;
};

class Pixelated final : public Scaled {
  public:
    using Scaled::Scaled;
    std::string Name() const override {
        return Describe("pixelated scale", scale_.factor, scale_.phaseX, scale_.phaseY);
    }
    WindowSnapshot GameFrame(const PixelBuffer& picture) const override {
        return FrameOf(scale_.ToGamePixels(picture));
    }
    std::optional<WindowSnapshot> CaptureGameArea(const Rect& window_rect, const Rect& area,
                                                  SmoothSolveCache&) const override {
        if (!UsableRect(window_rect)) {
            return std::nullopt;
        }
        const Rect game = GameRect(window_rect, area);
        if (IsEmpty(game)) {
            return std::nullopt;
        }
        const int width = SnapshotWidth(window_rect);
        const int height = SnapshotHeight(window_rect);
        // Each game pixel from the window pixel nearest its block's middle, as for the whole
        // window.
        auto column = [&](int i) {
            return std::min(DisplayScale::WindowPixel(i, scale_.phaseX, scale_.factor), width - 1);
        };
        auto row = [&](int j) {
            return std::min(DisplayScale::WindowPixel(j, scale_.phaseY, scale_.factor), height - 1);
        };
        const Rect from{column(game.left), row(game.top), column(game.right), row(game.bottom)};
        const PixelBuffer piece = CaptureWindowPart(window_rect, from);
        if (piece.empty()) {
            return std::nullopt;
        }
        std::vector<int> columns(static_cast<size_t>(game.right - game.left + 1));
        for (size_t i = 0; i < columns.size(); ++i) {
            columns[i] = column(game.left + static_cast<int>(i)) - from.left;
        }
        std::vector<int> rows(static_cast<size_t>(game.bottom - game.top + 1));
        for (size_t j = 0; j < rows.size(); ++j) {
            rows[j] = row(game.top + static_cast<int>(j)) - from.top;
        }
        WindowSnapshot frame;
        frame.pixels = GatherPixels(piece, columns, rows);
        frame.origin = {game.left, game.top};
        return frame;
    }
};

class Smoothed final : public Scaled {
  public:
    using Scaled::Scaled;
    std::string Name() const override {
        return Describe("smoothed scale", scale_.factor, scale_.phaseX, scale_.phaseY);
    }
    WindowSnapshot GameFrame(const PixelBuffer& picture) const override {
        return FrameOf(UnblendSmoothScale(picture, scale_, scale_.GameWidth(picture.width()),
                                          scale_.GameHeight(picture.height())));
    }
    std::optional<WindowSnapshot> CaptureGameArea(const Rect& window_rect, const Rect& area,
                                                  SmoothSolveCache& cache) const override {
        if (!UsableRect(window_rect)) {
            return std::nullopt;
        }
        const Rect game = GameRect(window_rect, area);
        if (IsEmpty(game)) {
            return std::nullopt;
        }
        // The area's pixels solved from the window pixels around it, as for the whole window.
        const SmoothArea source =
            SmoothAreaSource(scale_, game, SnapshotWidth(window_rect), SnapshotHeight(window_rect));
        const PixelBuffer piece = CaptureWindowPart(window_rect, source.from);
        if (piece.empty()) {
            return std::nullopt;
        }
        WindowSnapshot frame;
        frame.pixels = cache.Unblend(piece, source.scale, game.right - game.left + 1,
                                     game.bottom - game.top + 1);
        frame.origin = {game.left, game.top};
        return frame;
    }
    int Tolerance(SearchKind kind) const override {
        switch (kind) {
            case SearchKind::EdgeMarker:
                return NativeTolerance(kind);
            case SearchKind::BoardMarker:
                return kSmoothedMarkerTolerance;
            case SearchKind::Tile:
                return kSmoothedLetterTolerance;
            case SearchKind::TileEdge:
                return kSmoothedTileEdgeTolerance;
            default:
                return std::max(NativeTolerance(kind), kSmoothedTolerance);
        }
    }
    bool Blurred() const override { return true; }
};

class ZoomedOut final : public ScreenView {
  public:
    explicit ZoomedOut(const ZoomOut& zoom) : zoom_(zoom) {}
    std::string Name() const override {
        return Describe("zoomed out", zoom_.factor, zoom_.phaseX, zoom_.phaseY);
    }
    WindowSnapshot GameFrame(const PixelBuffer& picture) const override {
        ZoomedOutPixels pixels = ZoomOutToGamePixels(picture, zoom_);
        WindowSnapshot frame;
        frame.pixels = std::move(pixels.game);
        frame.unknown = std::move(pixels.unknown);
        return frame;
    }
    std::optional<WindowSnapshot> CaptureGameArea(const Rect& window_rect, const Rect& area,
                                                  SmoothSolveCache&) const override {
        if (!UsableRect(window_rect)) {
            return std::nullopt;
        }
        const int width = SnapshotWidth(window_rect);
        const int height = SnapshotHeight(window_rect);
        const Rect game =
            Clip(area, {0, 0, zoom_.GameWidth(width) - 1, zoom_.GameHeight(height) - 1});
        if (IsEmpty(game)) {
            return std::nullopt;
        }
        // Each game pixel from the window pixel the whole window's read takes it from, and the
        // lines' states as that read gives them.
        const ZoomOutAxis xs = ZoomOutGather(width, zoom_.factor, zoom_.phaseX);
        const ZoomOutAxis ys = ZoomOutGather(height, zoom_.factor, zoom_.phaseY);
        std::vector<int> columns(xs.from.begin() + game.left, xs.from.begin() + game.right + 1);
        std::vector<int> rows(ys.from.begin() + game.top, ys.from.begin() + game.bottom + 1);
        const Rect from{*std::min_element(columns.begin(), columns.end()),
                        *std::min_element(rows.begin(), rows.end()),
                        *std::max_element(columns.begin(), columns.end()),
                        *std::max_element(rows.begin(), rows.end())};
        const PixelBuffer piece = CaptureWindowPart(window_rect, from);
        if (piece.empty()) {
            return std::nullopt;
        }
        for (int& c : columns) {
            c -= from.left;
        }
        for (int& r : rows) {
            r -= from.top;
        }
        WindowSnapshot frame;
        frame.pixels = GatherPixels(piece, columns, rows);
        frame.origin = {game.left, game.top};
        frame.unknown.columns = xs.state;
        frame.unknown.rows = ys.state;
        return frame;
    }
    int GameWidth(int w) const override { return zoom_.GameWidth(w); }
    int GameHeight(int h) const override { return zoom_.GameHeight(h); }
    Point ToWindow(Point game) const override { return zoom_.ToWindow(game); }
    Rect ToWindow(const Rect& game) const override { return zoom_.ToWindow(game); }
    bool LeavesLinesOut() const override { return true; }
    ZoomOut Zoom() const override { return zoom_; }

  private:
    ZoomOut zoom_;
};

}  // namespace

int NativeTolerance(SearchKind kind) {
    switch (kind) {
        case SearchKind::EdgeMarker:
            return 35;
        case SearchKind::BoardMarker:
            return 0;
        case SearchKind::Button:
            return 25;
        case SearchKind::GameOver:
            return 30;
        case SearchKind::ResultDigits:
            return 25;
        case SearchKind::Tile:
            return 10;
        case SearchKind::TileEdge:
            return 0;
    }
    return 0;
}

ViewPtr NativeView() {
    static const ViewPtr native = std::make_shared<Native>();
    return native;
}

ViewPtr PixelatedScaleView(const DisplayScale& scale) {
    if (scale.IsNative()) {
        return NativeView();
    }
    return std::make_shared<Pixelated>(scale);
}

ViewPtr SmoothedScaleView(const DisplayScale& scale) {
    return std::make_shared<Smoothed>(scale);
}

ViewPtr ZoomedOutView(const ZoomOut& zoom) {
    return std::make_shared<ZoomedOut>(zoom);
}

}  // namespace tresmic
