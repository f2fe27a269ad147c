/*
 * Wraps another screen view so that every frame it produces has a fixed per-channel colour offset
 * undone, while sizes, coordinate mapping, blur, scale and zoom all come from the base view
 * unchanged. Each search tolerance is the base one plus a noise margin. MeasureColourShift
 * supplies the offset and noise by matching known markers with a shift allowed, and
 * ColourCorrectedView wraps a base view in a shared const instance.
 */
#include "screen/ColourCorrectedView.h"

#include <cstdio>
#include <string>
#include <utility>

#include "screen/GameLocator.h"
#include "vision/Resources.h"

namespace tresmic {

namespace {

class ColourCorrected final : public ScreenView {
  public:
    ColourCorrected(ViewPtr base, const ChannelOffset& offset, int noise)
        : base_(std::move(base)), offset_(offset), noise_(noise) {}

    std::string Name() const override {
        char text[64];
        // With offset (3, -2, 0) and noise 4 this appends ", colours +3/-2/+0 ~4" to the base
        // view's name.
        std::snprintf(text, sizeof text, ", colours %+d/%+d/%+d ~%d", offset_.red, offset_.green,
                      offset_.blue, noise_);
        return base_->Name() + text;
    }
    WindowSnapshot GameFrame(const PixelBuffer& window_picture) const override {
        WindowSnapshot frame = base_->GameFrame(window_picture);
        frame.pixels = UndoColourShift(frame.pixels, offset_);
        return frame;
    }
    std::optional<WindowSnapshot> CaptureGameArea(const Rect& window_rect, const Rect& area,
                                                  SmoothSolveCache& cache) const override {
        std::optional<WindowSnapshot> frame = base_->CaptureGameArea(window_rect, area, cache);
        // A missed capture stays empty; only a captured frame is corrected.
        if (frame) {
            frame->pixels = UndoColourShift(frame->pixels, offset_);
        }
        return frame;
    }
    int GameWidth(int window_width) const override { return base_->GameWidth(window_width); }
    int GameHeight(int window_height) const override { return base_->GameHeight(window_height); }
    Point ToWindow(Point game) const override { return base_->ToWindow(game); }
    Rect ToWindow(const Rect& game) const override { return base_->ToWindow(game); }
    // A base tolerance of 35 with noise 4 gives 39.
    int Tolerance(SearchKind kind) const override { return base_->Tolerance(kind) + noise_; }
    // Reported as non-native even over a native base, so SearchMarkers still asks for a game
    // button beside an edge marker.
    bool IsNative() const override { return false; }
    bool Blurred() const override { return base_->Blurred(); }
    bool LeavesLinesOut() const override { return base_->LeavesLinesOut(); }
    DisplayScale Scale() const override { return base_->Scale(); }
    ZoomOut Zoom() const override { return base_->Zoom(); }

  private:
    ViewPtr base_;
    ChannelOffset offset_;
    int noise_;
};

}  // namespace

ViewPtr ColourCorrectedView(ViewPtr base, const ChannelOffset& offset, int noise) {
    return std::make_shared<const ColourCorrected>(std::move(base), offset, noise);
}

std::optional<ColourShiftFound> MeasureColourShift(const WindowSnapshot& frame, const Rect& region) {
    // Frame coordinates of the region (the frame may be a part of the window).
    const Rect local{region.left - frame.origin.x, region.top - frame.origin.y,
                     region.right - frame.origin.x, region.bottom - frame.origin.y};
    // The first marker that matches decides; later ones are not tried.
    for (const int id : {kBoardMarker, kEdgeMarkers[0], kEdgeMarkers[1], kEdgeMarkers[2]}) {
        const PixelBuffer marker = LoadResourceBitmap(id);
        const auto match = FindShiftedTemplate(frame.pixels, marker, local, kMaxColourShift, kMaxColourNoise);
        if (!match) {
            continue;
        }
        // No offset and no residual means the colours are already exact, so no corrected view is
        // needed.
        if (match->offset.IsZero() && match->residual == 0) {
            return std::nullopt;
        }
        return ColourShiftFound{match->offset, match->residual};
    }
    return std::nullopt;
}

}  // namespace tresmic
