#include "vision/TemplateSearch.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "vision/Capture.h"
#include "vision/Resources.h"

namespace tresmic {

namespace {

// The accepted range of one channel: value - lo <= span, in unsigned 8-bit arithmetic.
struct ChannelRange {
    uint8_t lo;
    uint8_t span;
};

struct PixelRange {
    ChannelRange b, g, r;
};

PixelRange RangeAround(const uint8_t* pixel, int tolerance) {
    auto channel = [tolerance](uint8_t v) {
        const int lo = std::max(0, v - tolerance);
        const int hi = std::min(255, v + tolerance);
        return ChannelRange{static_cast<uint8_t>(lo), static_cast<uint8_t>(hi - lo)};
    };
    return {channel(pixel[0]), channel(pixel[1]), channel(pixel[2])};
}

inline bool InRange(const uint8_t* p, const PixelRange& range) {
    return static_cast<uint8_t>(p[0] - range.b.lo) <= range.b.span &&
           static_cast<uint8_t>(p[1] - range.g.lo) <= range.g.span &&
           static_cast<uint8_t>(p[2] - range.r.lo) <= range.r.span;
}

// Whether two pixels are so far apart on some channel that no haystack pixel matches both
// within tolerance: such a pixel makes a good second probe on flat backgrounds.
bool Distinct(const uint8_t* a, const uint8_t* b, int tolerance) {
    for (int c = 0; c < 3; ++c) {
        if (std::abs(a[c] - b[c]) > 2 * tolerance) {
            return true;
        }
    }
    return false;
}

// Whether the rows of haystack at (ox, oy) hold needle within tolerance. The order of the
// comparisons inside one candidate does not change which candidate wins.
bool MatchesAt(const PixelBuffer& haystack, const PixelBuffer& needle, int ox, int oy,
               int tolerance) {
    const size_t bytes = needle.stride();
    const size_t offset = static_cast<size_t>(ox) * 3;
    if (tolerance == 0) {
        for (int y = 0; y < needle.height(); ++y) {
            if (std::memcmp(haystack.scanline(oy + y) + offset, needle.scanline(y), bytes) != 0) {
                return false;
            }
        }
        return true;
    }
    const unsigned t = static_cast<unsigned>(tolerance);
    for (int y = 0; y < needle.height(); ++y) {
        const uint8_t* h = haystack.scanline(oy + y) + offset;
        const uint8_t* n = needle.scanline(y);
        // |h - n| <= t as one unsigned comparison; the whole row at once so that it vectorises.
        unsigned bad = 0;
        for (size_t i = 0; i < bytes; ++i) {
            bad |= static_cast<unsigned>(static_cast<int>(h[i]) - n[i] + tolerance) > 2 * t;
        }
        if (bad != 0) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool FindTemplate(const PixelBuffer& haystack, const PixelBuffer& needle, Point& point) {
    point = Point{};
    const int wn = needle.width();
    const int hn = needle.height();
    if (needle.empty() || haystack.empty() || wn > haystack.width() || hn > haystack.height()) {
        return false;
    }
    const int tolerance = std::min(ColourTolerance, 255);
    if (tolerance < 0) {
        return false;  // no difference is at most a negative number
    }

    // Two probes reject almost every candidate before the full compare: the needle's first
    // pixel, and the first pixel after it that no haystack pixel can match together with it.
    const uint8_t* first = needle.scanline(0);
    const PixelRange first_range = RangeAround(first, tolerance);
    int probe_x = 0;
    int probe_y = 0;
    bool have_probe = false;
    for (int y = 0; y < hn && !have_probe; ++y) {
        const uint8_t* row = needle.scanline(y);
        for (int x = 0; x < wn && !have_probe; ++x) {
            if (Distinct(row + 3 * x, first, tolerance)) {
                probe_x = x;
                probe_y = y;
                have_probe = true;
            }
        }
    }
    const PixelRange probe_range = RangeAround(needle.scanline(probe_y) + 3 * probe_x, tolerance);

    const int last_ox = haystack.width() - wn;
    const int last_oy = haystack.height() - hn;
    for (int oy = 0; oy <= last_oy; ++oy) {
        const uint8_t* row = haystack.scanline(oy);
        const uint8_t* probe_row = haystack.scanline(oy + probe_y) + 3 * probe_x;
        for (int ox = 0; ox <= last_ox; ++ox) {
            if (!InRange(row + 3 * ox, first_range) || !InRange(probe_row + 3 * ox, probe_range)) {
                continue;
            }
            if (MatchesAt(haystack, needle, ox, oy, tolerance)) {
                point = Point{ox + wn / 2, oy + hn / 2};
                return true;
            }
        }
    }
    return false;
}

bool FindInResourceBitmap(int id, const PixelBuffer& needle, Point& point) {
    const PixelBuffer haystack = LoadResourceBitmap(id);
    return FindTemplate(haystack, needle, point);
}

bool FindTemplateInArea(WindowHandle window, const PixelBuffer& needle, int left, int top,
                        int right, int bottom, Point& point) {
    const PixelBuffer area = CaptureArea(window, left, top, right, bottom);
    if (!FindTemplate(area, needle, point)) {
        return false;
    }
    point.x += left;
    point.y += top;
    return true;
}

bool FindResourceTemplateInArea(WindowHandle window, int id, int left, int top, int right,
                                int bottom, Point& point) {
    const PixelBuffer needle = LoadResourceBitmap(id);
    if (needle.empty()) {
        point = Point{};
        return false;  // without a template there is nothing to capture the area for
    }
    return FindTemplateInArea(window, needle, left, top, right, bottom, point);
}

}  // namespace tresmic
