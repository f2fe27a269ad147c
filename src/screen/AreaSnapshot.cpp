#include "screen/AreaSnapshot.h"

#include <algorithm>
#include <utility>

#include "base/ScreenSource.h"
#include "vision/Capture.h"
#include "vision/SmoothScale.h"

namespace tresmic {

namespace {

// A few pixels beyond the farthest place the reads were worked out to reach.
constexpr int kReachSlack = 4;

Rect Clip(const Rect& r, const Rect& to) {
    return {std::max(r.left, to.left), std::max(r.top, to.top), std::min(r.right, to.right),
            std::min(r.bottom, to.bottom)};
}

bool IsEmpty(const Rect& r) {
    return r.left > r.right || r.top > r.bottom;
}

bool Inside(const Rect& inner, const Rect& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

}  // namespace

Rect ReadReach(Point origin) {
    const int x = origin.x;
    const int y = origin.y;
    // Left: the word area (x - 117). Top: the word rows, whose tiles climb 2 pixels each
    // (y - 286). Right: the caption counted beside an edge marker found as far right as the
    // game-over fallback reaches (x + 216 + 140). Bottom: that marker's rim below it
    // (y + 86 + 28).
    return {x - 117 - kReachSlack, y - 286 - kReachSlack, x + 356 + kReachSlack,
            y + 114 + kReachSlack};
}

Rect SearchReach(const Rect& region) {
    // An edge marker centred anywhere in the region: its rim 23 pixels above and 28 below, the
    // start button's top 28 above, the caption to 140 right.
    return {region.left - kReachSlack, region.top - 28 - kReachSlack,
            region.right + 140 + kReachSlack, region.bottom + 28 + kReachSlack};
}

Rect BoundingRect(const Rect& a, const Rect& b) {
    if (IsEmpty(a)) {
        return b;
    }
    if (IsEmpty(b)) {
        return a;
    }
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

bool AreaSnapshot::Take(const Rect& window_rect, const DisplayScale& scale, bool smoothed,
                        const Rect& area, const ZoomOut* zoom) {
    taken_ = false;
    const ScreenSource* screen = InstalledScreenSource();
    if (screen == nullptr || window_rect.right <= window_rect.left ||
        window_rect.bottom <= window_rect.top) {
        return false;
    }
    // The whole window's snapshot: its size plus one column and one row, in game pixels.
    const int width = window_rect.right - window_rect.left + 1;
    const int height = window_rect.bottom - window_rect.top + 1;
    whole_ = {0, 0, scale.GameWidth(width) - 1, scale.GameHeight(height) - 1};
    if (zoom != nullptr) {
        whole_ = {0, 0, zoom->GameWidth(width) - 1, zoom->GameHeight(height) - 1};
    } else if (scale.IsNative()) {
        whole_ = {0, 0, width - 1, height - 1};
    }
    // Window pixels to the screen's.
    auto capture = [&](const Rect& r) {
        return screen->CaptureScreen({window_rect.left + r.left, window_rect.top + r.top,
                                      window_rect.left + r.right, window_rect.top + r.bottom});
    };
    const Rect game = Clip(area, whole_);
    if (IsEmpty(game)) {
        return false;
    }
    if (zoom != nullptr) {
        // Each game pixel from the window pixel the whole window's read takes it from.
        const ZoomOutAxis xs = ZoomOutGather(width, zoom->factor, zoom->phaseX);
        const ZoomOutAxis ys = ZoomOutGather(height, zoom->factor, zoom->phaseY);
        std::vector<int> columns(xs.from.begin() + game.left, xs.from.begin() + game.right + 1);
        std::vector<int> rows(ys.from.begin() + game.top, ys.from.begin() + game.bottom + 1);
        const Rect from{*std::min_element(columns.begin(), columns.end()),
                        *std::min_element(rows.begin(), rows.end()),
                        *std::max_element(columns.begin(), columns.end()),
                        *std::max_element(rows.begin(), rows.end())};
        const PixelBuffer piece = capture(from);
        if (piece.empty()) {
            return false;
        }
        for (int& c : columns) {
            c -= from.left;
        }
        for (int& r : rows) {
            r -= from.top;
        }
        WindowSnapshot = GatherPixels(piece, columns, rows);
    } else if (scale.IsNative()) {
        PixelBuffer piece = capture(game);
        if (piece.empty()) {
            return false;
        }
        WindowSnapshot = std::move(piece);
    } else if (smoothed) {
        // The area's pixels solved from the window pixels around it, as for the whole window.
        const SmoothArea source = SmoothAreaSource(scale, game, width, height);
        const PixelBuffer piece = capture(source.from);
        if (piece.empty()) {
            return false;
        }
        WindowSnapshot = smoothSolve_.Unblend(piece, source.scale, game.right - game.left + 1,
                                              game.bottom - game.top + 1);
    } else {
        // Each game pixel from the window pixel nearest its block's middle, as for the whole
        // window.
        auto column = [&](int i) {
            return std::min(DisplayScale::WindowPixel(i, scale.phaseX, scale.factor), width - 1);
        };
        auto row = [&](int j) {
            return std::min(DisplayScale::WindowPixel(j, scale.phaseY, scale.factor), height - 1);
        };
        const Rect from{column(game.left), row(game.top), column(game.right), row(game.bottom)};
        const PixelBuffer piece = capture(from);
        if (piece.empty()) {
            return false;
        }
        std::vector<int> columns(static_cast<size_t>(game.right - game.left + 1));
        for (size_t i = 0; i < columns.size(); ++i) {
            columns[i] = column(game.left + static_cast<int>(i)) - from.left;
        }
        std::vector<int> rows(static_cast<size_t>(game.bottom - game.top + 1));
        for (size_t j = 0; j < rows.size(); ++j) {
            rows[j] = row(game.top + static_cast<int>(j)) - from.top;
        }
        WindowSnapshot = GatherPixels(piece, columns, rows);
    }
    WindowSnapshotOrigin = {game.left, game.top};
    taken_area_ = game;
    taken_ = true;
    return true;
}

bool AreaSnapshot::Covers(const Rect& rect) const {
    if (!taken_) {
        return false;
    }
    const Rect needed = Clip(rect, whole_);
    return IsEmpty(needed) || Inside(needed, taken_area_);
}

const BoardReading* AreaSnapshot::Unchanged(Point origin, int layout,
                                            const Rect& game_over) const {
    if (!taken_ || !remembered_ || origin != read_origin_ || layout != read_layout_ ||
        game_over != read_game_over_ || WindowSnapshotOrigin != read_at_ ||
        !(WindowSnapshot == read_pixels_)) {
        return nullptr;
    }
    return &reading_;
}

void AreaSnapshot::Remember(BoardReading reading, Point origin, int layout,
                            const Rect& game_over) {
    remembered_ = taken_;
    if (!taken_) {
        read_pixels_ = PixelBuffer();
        return;
    }
    read_pixels_ = WindowSnapshot;
    read_at_ = WindowSnapshotOrigin;
    read_origin_ = origin;
    read_layout_ = layout;
    read_game_over_ = game_over;
    reading_ = std::move(reading);
}

}  // namespace tresmic
