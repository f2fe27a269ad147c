/*
 * Finds, counts and binarises pixels that match a colour within a per-channel tolerance. Each
 * operation builds one ColourMatcher and tests blue-green-red triples with it; a negative
 * tolerance makes it match nothing. FindColour clips its half-open range to the image and runs one
 * of four scan orders. The frame variants cut a buffer from the frame with CaptureArea, work on
 * that buffer, and move any found point back into frame coordinates.
 */
#include "vision/ColourSearch.h"

#include <algorithm>

#include "vision/Capture.h"

namespace tresmic {
namespace {

// A pixel matches when every channel lies in [lo, lo + span]; the unsigned subtraction makes
// values below lo wrap to large numbers, so each channel costs one subtraction and one compare.
class ColourMatcher {
  public:
    // Example: a red of 250 with tolerance 10 gives a red lo of 240 and a span of 15, because the
    // upper end is clipped at 255.
    ColourMatcher(Colour colour, int tolerance) {
        if (tolerance < 0) {
            never_ = true;
            return;
        }
        // A tolerance above 255 is capped, and at 255 every channel value lies within range.
        const int t = std::min(tolerance, 255);
        SetChannel(0, BlueOf(colour), t);
        SetChannel(1, GreenOf(colour), t);
        SetChannel(2, RedOf(colour), t);
    }

    bool never() const { return never_; }

    // p points at a blue-green-red triple.
    bool operator()(const uint8_t* p) const {
        // Example: with lo 240 and span 15, a value of 100 gives -140, which wraps to about four
        // billion as unsigned, so there is no match.
        return static_cast<unsigned>(p[0] - lo_[0]) <= span_[0] &&
               static_cast<unsigned>(p[1] - lo_[1]) <= span_[1] &&
               static_cast<unsigned>(p[2] - lo_[2]) <= span_[2];
    }

  private:
    void SetChannel(int i, int value, int t) {
        // The range is clipped to 0..255 at both ends, so the span never exceeds 255.
        const int lo = std::max(value - t, 0);
        const int hi = std::min(value + t, 255);
        lo_[i] = lo;
        span_[i] = static_cast<unsigned>(hi - lo);
    }

    int lo_[3] = {0, 0, 0};
    unsigned span_[3] = {0, 0, 0};
    // Set only for a negative tolerance; every caller checks it before testing any pixel.
    bool never_ = false;
};

// First matching x in [x0, x1) of a row, or -1.
int FirstMatch(const uint8_t* row, int x0, int x1, const ColourMatcher& match) {
    for (int x = x0; x < x1; ++x) {
        if (match(row + static_cast<size_t>(x) * 3)) {
            return x;
        }
    }
    return -1;
}

// Last matching x in [x0, x1) of a row, or -1.
int LastMatch(const uint8_t* row, int x0, int x1, const ColourMatcher& match) {
    for (int x = x1 - 1; x >= x0; --x) {
        if (match(row + static_cast<size_t>(x) * 3)) {
            return x;
        }
    }
    return -1;
}

void WriteColour(uint8_t* p, Colour c) {
    p[0] = BlueOf(c);
    p[1] = GreenOf(c);
    p[2] = RedOf(c);
}

}  // namespace

bool FindColour(const PixelBuffer& image, Colour colour, int x0, int y0, int x1, int y1,
                ScanMode scan, int tolerance, Point& point) {
    // Reset first, so a miss always leaves (-1, -1).
    point = Point{-1, -1};
    const int w = image.width();
    const int h = image.height();
    // Clipping to [0, w] and [0, h] keeps the half-open ranges inside the image; an empty or
    // inverted range returns false.
    x0 = std::clamp(x0, 0, w);
    x1 = std::clamp(x1, 0, w);
    y0 = std::clamp(y0, 0, h);
    y1 = std::clamp(y1, 0, h);
    if (x0 >= x1 || y0 >= y1) {
        return false;
    }
    const ColourMatcher match(colour, tolerance);
    if (match.never()) {
        return false;
    }
    const int mode = scan.mode;
    const int direction = scan.direction;
    if (mode == 0 && direction == 0) {
        // Later rows can only win with a strictly smaller x, so each row is scanned only up to
        // the best x so far, and a match in column x0 cannot be beaten.
        for (int y = y0; y < y1 && point.x != x0; ++y) {
            const int x = FirstMatch(image.scanline(y), x0, point.x < 0 ? x1 : point.x, match);
            if (x >= 0) {
                point = Point{x, y};
            }
        }
    } else if (mode == 0 && direction == 1) {
        // Mirror of the leftmost scan: only x beyond the best match so far is searched, so ties
        // keep the topmost row, and a match in column x1 - 1 ends the search.
        for (int y = y0; y < y1 && point.x != x1 - 1; ++y) {
            const int x = LastMatch(image.scanline(y), point.x < 0 ? x0 : point.x + 1, x1, match);
            if (x >= 0) {
                point = Point{x, y};
            }
        }
    } else if (mode == 1 && direction == 0) {
        // Stops at the first row from the top that holds a match; FirstMatch gives that row's
        // leftmost pixel.
        for (int y = y0; y < y1; ++y) {
            const int x = FirstMatch(image.scanline(y), x0, x1, match);
            if (x >= 0) {
                point = Point{x, y};
                break;
            }
        }
    } else if (mode == 1 && direction == 1) {
        // The same search, with rows taken from the bottom up.
        for (int y = y1 - 1; y >= y0; --y) {
            const int x = FirstMatch(image.scanline(y), x0, x1, match);
            if (x >= 0) {
                point = Point{x, y};
                break;
            }
        }
    }
    // Any other mode and direction pair scans nothing and returns false.
    return point.x != -1;
}

bool FindColourInImage(const PixelBuffer& image, Colour colour, ScanMode scan, int tolerance,
                       Point& point) {
    return FindColour(image, colour, 0, 0, image.width(), image.height(), scan, tolerance, point);
}

bool FindColourInArea(const WindowSnapshot& frame, Colour colour, const Rect& r, ScanMode scan,
                      int tolerance, Point& point) {
    const int left = r.left;
    const int top = r.top;
    PixelBuffer area = CaptureArea(frame, r);
    if (const UnknownLines* lines = frame.Lines()) {
        // A filled pixel is no edge: it is given a colour no search this close can match.
        const Colour never = MakeColour(static_cast<uint8_t>(255 - RedOf(colour)),
                                        static_cast<uint8_t>(255 - GreenOf(colour)),
                                        static_cast<uint8_t>(255 - BlueOf(colour)));
        // Example: for red 10, green 200, blue 30, the unknown pixels are painted red 245, green
        // 55, blue 225.
        for (int y = 0; y < area.height(); ++y) {
            for (int x = 0; x < area.width(); ++x) {
                // Rows and columns are tested in frame coordinates, which is how UnknownLines
                // holds them.
                if (lines->Row(top + y) || lines->Column(left + x)) {
                    area.setPixel(x, y, never);
                }
            }
        }
    }
    if (!FindColourInImage(area, colour, scan, tolerance, point)) {
        return false;
    }
    // Moves the point from area coordinates back to the frame's: the area's (0, 0) is r's top
    // left.
    point.x += left;
    point.y += top;
    return true;
}

int CountColour(const PixelBuffer& image, Colour colour, int tolerance) {
    const ColourMatcher match(colour, tolerance);
    if (match.never()) {
        return 0;
    }
    int count = 0;
    const int w = image.width();
    // The whole image is counted, so no clipping is needed.
    for (int y = 0; y < image.height(); ++y) {
        const uint8_t* row = image.scanline(y);
        for (int x = 0; x < w; ++x) {
            count += match(row + static_cast<size_t>(x) * 3) ? 1 : 0;
        }
    }
    return count;
}

int CountColourInArea(const WindowSnapshot& frame, Colour colour, const Rect& area, int tolerance) {
    return CountColour(CaptureArea(frame, area), colour, tolerance);
}

BinarisedImage Binarise(const PixelBuffer& image, Colour ink, Colour paper, int tolerance) {
    BinarisedImage out;
    // Same size as the input; every pixel is written below.
    out.image = PixelBuffer(image.width(), image.height());
    const ColourMatcher match(ink, tolerance);
    const int w = image.width();
    for (int y = 0; y < image.height(); ++y) {
        const uint8_t* src = image.scanline(y);
        uint8_t* dst = out.image.scanline(y);
        for (int x = 0; x < w; ++x) {
            const size_t i = static_cast<size_t>(x) * 3;
            // With a negative tolerance every pixel becomes paper and has_ink stays false.
            const bool is_ink = !match.never() && match(src + i);
            WriteColour(dst + i, is_ink ? ink : paper);
            out.has_ink = out.has_ink || is_ink;
        }
    }
    return out;
}

}  // namespace tresmic
