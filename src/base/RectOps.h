#pragma once
// The inclusive rectangles' plain geometry, shared by every place that cuts one from another.
#include <algorithm>

#include "base/PixelBuffer.h"

namespace tresmic {

// The part of r that lies inside to; empty (see IsEmpty) when none does.
inline Rect Clip(const Rect& r, const Rect& to) {
    return {std::max(r.left, to.left), std::max(r.top, to.top), std::min(r.right, to.right),
            std::min(r.bottom, to.bottom)};
}

inline bool IsEmpty(const Rect& r) {
    return r.left > r.right || r.top > r.bottom;
}

}  // namespace tresmic
