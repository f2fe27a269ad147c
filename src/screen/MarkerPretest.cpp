#include "screen/MarkerPretest.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <mutex>
#include <vector>

#include "base/RectOps.h"
#include "vision/Resources.h"

namespace tresmic {

namespace {

struct KeyPixel {
    bool known = false;
    std::uint8_t b = 0, g = 0, r = 0;
};

// The template's pixel farthest from a grey (its largest channel spread): page text and
// backgrounds are greys, so that is the pixel least often matched on an ordinary page.
KeyPixel KeyOf(int id) {
    const PixelBuffer needle = LoadResourceBitmap(id);
    KeyPixel key;
    int best = -1;
    for (int y = 0; y < needle.height(); ++y) {
        const std::uint8_t* p = needle.scanline(y);
        for (int x = 0; x < needle.width(); ++x, p += 3) {
            const int spread = std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]});
            if (spread > best) {
                best = spread;
                key = {true, p[0], p[1], p[2]};
            }
        }
    }
    return key;
}

KeyPixel CachedKeyOf(int id) {
    // Asked from the user-interface thread and the other views' worker.
    static std::mutex mutex;
    static std::map<int, KeyPixel> keys;
    const std::lock_guard<std::mutex> lock(mutex);
    auto it = keys.find(id);
    if (it == keys.end()) {
        it = keys.emplace(id, KeyOf(id)).first;
    }
    return it->second;
}

bool Near(std::uint8_t v, std::uint8_t key, int tolerance) {
    return std::abs(static_cast<int>(v) - static_cast<int>(key)) <= tolerance;
}

// |v - key| <= tolerance as one unsigned comparison: v - lo <= span in 8 bits.
struct Range {
    std::uint8_t lo;
    std::uint8_t span;
    Range(std::uint8_t key, int tolerance)
        : lo(static_cast<std::uint8_t>(std::max(0, key - tolerance))),
          span(static_cast<std::uint8_t>(std::min(255, key + tolerance) - lo)) {}
    bool Holds(std::uint8_t v) const { return static_cast<std::uint8_t>(v - lo) <= span; }
};

// Whether some pixel of the row's count pixels lies near the key. Each row is first passed over
// as plain bytes, which vectorises: without a byte near the key's most telling channel, no
// pixel can be near it.
bool RowHolds(const std::uint8_t* row, int count, const KeyPixel& key, int tolerance) {
    const Range b(key.b, tolerance), g(key.g, tolerance), r(key.r, tolerance);
    // The channel whose range is narrowest and farthest from the page's black and white.
    const Range* telling = &g;
    auto score = [](const Range& range) {
        return range.span + (range.lo == 0 || range.lo + range.span == 255 ? 256 : 0);
    };
    if (score(b) < score(*telling)) {
        telling = &b;
    }
    if (score(r) < score(*telling)) {
        telling = &r;
    }
    const size_t bytes = static_cast<size_t>(count) * 3;
    unsigned any = 0;
    for (size_t i = 0; i < bytes; ++i) {
        any |= telling->Holds(row[i]) ? 1U : 0U;
    }
    if (any == 0) {
        return false;
    }
    for (int x = 0; x < count; ++x, row += 3) {
        if (b.Holds(row[0]) && g.Holds(row[1]) && r.Holds(row[2])) {
            return true;
        }
    }
    return false;
}

bool KeyMayShow(const WindowSnapshot& frame, const KeyPixel& key, const Rect& area,
                int tolerance);

}  // namespace

bool AreaMayHoldAnyTemplate(const WindowSnapshot& frame, std::span<const int> ids,
                            const Rect& area, int tolerance) {
    std::vector<KeyPixel> keys;
    for (int id : ids) {
        const KeyPixel key = CachedKeyOf(id);
        if (std::none_of(keys.begin(), keys.end(), [&key](const KeyPixel& k) {
                return k.b == key.b && k.g == key.g && k.r == key.r;
            })) {
            keys.push_back(key);
        }
    }
    return std::any_of(keys.begin(), keys.end(), [&](const KeyPixel& key) {
        return KeyMayShow(frame, key, area, tolerance);
    });
}

bool AreaMayHoldTemplate(const WindowSnapshot& frame, int id, const Rect& area, int tolerance) {
    const int ids[] = {id};
    return AreaMayHoldAnyTemplate(frame, ids, area, tolerance);
}

namespace {

bool KeyMayShow(const WindowSnapshot& frame, const KeyPixel& key, const Rect& area,
                int tolerance) {
    if (!key.known || frame.Lines() != nullptr || tolerance >= 255) {
        return true;
    }
    const Rect bounds = frame.Bounds();
    const Rect inside = Clip(area, bounds);
    const bool reaches_out = IsEmpty(inside) || inside != area;
    if (reaches_out && Near(0, key.b, tolerance) && Near(0, key.g, tolerance) &&
        Near(0, key.r, tolerance)) {
        return true;
    }
    if (IsEmpty(inside)) {
        return false;
    }
    const int width = inside.right - inside.left + 1;
    for (int y = inside.top; y <= inside.bottom; ++y) {
        const std::uint8_t* p = frame.pixels.scanline(y - frame.origin.y) +
                                static_cast<size_t>(inside.left - frame.origin.x) * 3;
        if (RowHolds(p, width, key, tolerance)) {
            return true;
        }
    }
    return false;
}

}  // namespace

}  // namespace tresmic
