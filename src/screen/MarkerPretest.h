#pragma once
// A cheap test before a marker's template search: every pixel of a template must match within
// the tolerance for the template to be found, so an area without one pixel near the template's
// most colourful pixel (the edge markers' orange rim, say) cannot hold it. A page of text and
// white boxes is passed over in one scan instead of a copy and a search per template.
#include <span>

#include "base/PixelBuffer.h"
#include "vision/Capture.h"

namespace tresmic {

// Whether the template search of resource id in the frame's area (black beyond the frame)
// with tolerance may find it: false only when no pixel there lies within tolerance, on every
// channel, of the template's most colourful pixel. Always true for frames with unknown lines,
// whose pixels match anything there.
bool AreaMayHoldTemplate(const WindowSnapshot& frame, int id, const Rect& area, int tolerance);
// The same for any of the templates, in one scan for the templates that share their pixel.
bool AreaMayHoldAnyTemplate(const WindowSnapshot& frame, std::span<const int> ids,
                            const Rect& area, int tolerance);

}  // namespace tresmic
