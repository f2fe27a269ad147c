#include "vision/TemplateSearch.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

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

// The line states (LineState) of a picture cut from the snapshot: its line i is the snapshot's
// start + i in window coordinates; all known without lines.
std::vector<signed char> StatesAlong(const UnknownLines* lines, bool columns, int start,
                                     int count) {
    std::vector<signed char> out(static_cast<size_t>(count), kLineKnown);
    for (int i = 0; lines != nullptr && i < count; ++i) {
        out[static_cast<size_t>(i)] = static_cast<signed char>(
            columns ? lines->ColumnState(start + i) : lines->RowState(start + i));
    }
    return out;
}

// The lines of the reference picture a window line in that state may stand for, around i:
// count of them written to out; 0 for an unknown line, or one whose other may lie outside.
int Candidates(signed char state, int i, int extent, int out[2]) {
    out[0] = i;
    if (state == kLineKnown) {
        return 1;
    }
    const int other = state == kLineOrNext ? i + 1 : state == kLineOrPrevious ? i - 1 : -1;
    if (state == kLineUnknown || other < 0 || other >= extent) {
        return 0;
    }
    out[1] = other;
    return 2;
}

// The least sum of channel differences between pixel p and any of the reference pixels at the
// candidate lines, each channel within tolerance; -1 when none is.
int NearestOf(const uint8_t* p, const PixelBuffer& reference, const int* xs, int nx, const int* ys,
              int ny, int tolerance) {
    int best = -1;
    for (int a = 0; a < ny; ++a) {
        const uint8_t* row = reference.scanline(ys[a]);
        for (int b = 0; b < nx; ++b) {
            const uint8_t* r = row + static_cast<size_t>(xs[b]) * 3;
            const int d0 = std::abs(p[0] - r[0]);
            const int d1 = std::abs(p[1] - r[1]);
            const int d2 = std::abs(p[2] - r[2]);
            if (d0 <= tolerance && d1 <= tolerance && d2 <= tolerance &&
                (best < 0 || d0 + d1 + d2 < best)) {
                best = d0 + d1 + d2;
            }
        }
    }
    return best;
}

// The compare of a needle with a haystack when one of them is cut from the snapshot of a game
// drawn below 100 % (its lines' states from lines, its pixel (0, 0) at `at` in window
// coordinates) and the other is the game's own picture: an unknown line is left out, and a line
// that may show its neighbour matches either. A match is a place where every other pixel lies
// within tolerance; nearest, the one with the least sum of differences, else the first in the
// order FindTemplate tries them. The sum, or -1 when there is no match.
long long MatchSkipping(const PixelBuffer& haystack, const PixelBuffer& needle,
                        bool haystack_is_window, Point at, const UnknownLines* lines, int tolerance,
                        bool nearest, Point& point) {
    point = Point{};
    const int wn = needle.width();
    const int hn = needle.height();
    if (needle.empty() || haystack.empty() || wn > haystack.width() || hn > haystack.height() ||
        tolerance < 0) {
        return -1;
    }
    const PixelBuffer& window = haystack_is_window ? haystack : needle;
    const std::vector<signed char> columns = StatesAlong(lines, true, at.x, window.width());
    const std::vector<signed char> rows = StatesAlong(lines, false, at.y, window.height());
    long long best = -1;
    // The sum at (ox, oy), or -1 once a pixel is out of tolerance or the sum reaches limit.
    auto sum_at = [&](int ox, int oy, long long limit) -> long long {
        long long sum = 0;
        for (int y = 0; y < hn; ++y) {
            const int wy = haystack_is_window ? oy + y : y;
            int ys[2];
            const int ny =
                Candidates(rows[static_cast<size_t>(wy)], haystack_is_window ? y : oy + y,
                           haystack_is_window ? hn : haystack.height(), ys);
            if (ny == 0) {
                continue;
            }
            for (int x = 0; x < wn; ++x) {
                const int wx = haystack_is_window ? ox + x : x;
                int xs[2];
                const int nx =
                    Candidates(columns[static_cast<size_t>(wx)], haystack_is_window ? x : ox + x,
                               haystack_is_window ? wn : haystack.width(), xs);
                if (nx == 0) {
                    continue;
                }
                const uint8_t* p = window.scanline(wy) + static_cast<size_t>(wx) * 3;
                const int d =
                    NearestOf(p, haystack_is_window ? needle : haystack, xs, nx, ys, ny, tolerance);
                if (d < 0) {
                    return -1;
                }
                sum += d;
            }
            if (limit >= 0 && sum >= limit) {
                return -1;
            }
        }
        return sum;
    };
    for (int oy = 0; oy + hn <= haystack.height(); ++oy) {
        for (int ox = 0; ox + wn <= haystack.width(); ++ox) {
            const long long sum = sum_at(ox, oy, nearest ? best : -1);
            if (sum < 0) {
                continue;
            }
            best = sum;
            point = Point{ox + wn / 2, oy + hn / 2};
            if (!nearest) {
                // A line passed over may let the needle match a pixel before its place: the
                // nearer of the places a pixel on is taken.
                for (const auto& [dx, dy] : {std::pair{1, 0}, {0, 1}, {1, 1}}) {
                    if (ox + dx + wn > haystack.width() || oy + dy + hn > haystack.height()) {
                        continue;
                    }
                    const long long next = sum_at(ox + dx, oy + dy, best);
                    if (next >= 0 && next < best) {
                        best = next;
                        point = Point{ox + dx + wn / 2, oy + dy + hn / 2};
                    }
                }
                return best;
            }
            if (best == 0) {
                return best;
            }
        }
    }
    return best;
}

}  // namespace

bool FindTemplate(const PixelBuffer& haystack, const PixelBuffer& needle, int tolerance_in,
                  Point& point) {
    point = Point{};
    const int wn = needle.width();
    const int hn = needle.height();
    if (needle.empty() || haystack.empty() || wn > haystack.width() || hn > haystack.height()) {
        return false;
    }
    const int tolerance = std::min(tolerance_in, 255);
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

bool FindInResourceBitmap(int id, const PixelBuffer& needle, int tolerance, Point& point) {
    const PixelBuffer haystack = LoadResourceBitmap(id);
    return FindTemplate(haystack, needle, tolerance, point);
}

bool FindTemplateInArea(const WindowSnapshot& frame, const PixelBuffer& needle, const Rect& r,
                        int tolerance, Point& point) {
    const PixelBuffer area = CaptureArea(frame, r);
    const UnknownLines* lines = frame.Lines();
    const bool found = lines == nullptr
                           ? FindTemplate(area, needle, tolerance, point)
                           : MatchSkipping(area, needle, true, {r.left, r.top}, lines,
                                           std::min(tolerance, 255), false, point) >= 0;
    if (!found) {
        return false;
    }
    point.x += r.left;
    point.y += r.top;
    return true;
}

bool FindResourceTemplateInArea(const WindowSnapshot& frame, int id, const Rect& area,
                                int tolerance, Point& point) {
    const PixelBuffer needle = LoadResourceBitmap(id);
    if (needle.empty()) {
        point = Point{};
        return false;  // without a template there is nothing to capture the area for
    }
    return FindTemplateInArea(frame, needle, area, tolerance, point);
}

long long NearestAreaInResourceBitmap(int id, const WindowSnapshot& frame, const Rect& area,
                                      int tolerance, Point& point) {
    const PixelBuffer piece = CaptureArea(frame, area);
    return MatchSkipping(LoadResourceBitmap(id), piece, false, {area.left, area.top}, frame.Lines(),
                         tolerance, true, point);
}

NearMiss NearestMissInArea(const WindowSnapshot& frame, const PixelBuffer& needle, const Rect& r) {
    NearMiss miss;
    const PixelBuffer area = CaptureArea(frame, r);
    const int wn = needle.width();
    const int hn = needle.height();
    if (needle.empty() || area.empty() || wn > area.width() || hn > area.height()) {
        return miss;
    }
    miss.found = true;
    for (int oy = 0; oy + hn <= area.height(); ++oy) {
        for (int ox = 0; ox + wn <= area.width(); ++ox) {
            // The largest difference at this offset; abandoned once it cannot beat the best.
            int worst = 0;
            for (int y = 0; y < hn && worst < miss.largestDifference; ++y) {
                const uint8_t* h = area.scanline(oy + y) + static_cast<size_t>(ox) * 3;
                const uint8_t* n = needle.scanline(y);
                for (size_t i = 0; i < needle.stride(); ++i) {
                    worst = std::max(worst, std::abs(static_cast<int>(h[i]) - n[i]));
                }
            }
            if (worst < miss.largestDifference) {
                miss.largestDifference = worst;
                miss.centre = {r.left + ox + wn / 2, r.top + oy + hn / 2};
            }
        }
    }
    return miss;
}

}  // namespace tresmic
