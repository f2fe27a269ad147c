#pragma once
// Colour searches, colour counts and binarisation over pixel buffers and window areas.
#include "base/PixelBuffer.h"
#include "base/WindowHandle.h"

namespace tresmic {

// The (mode, direction) pair of FindColour. Only the four pairs below find anything.
struct ScanMode {
    int mode = 0;
    int direction = 0;
};
// The matching pixel with the smallest x; among those, the topmost.
inline constexpr ScanMode kScanLeftmost{0, 0};
// The matching pixel with the largest x; among those, the topmost.
inline constexpr ScanMode kScanRightmost{0, 1};
// The leftmost match of the first row from the top that holds one.
inline constexpr ScanMode kScanTopmost{1, 0};
// The leftmost match of the first row from the bottom that holds one.
inline constexpr ScanMode kScanBottommost{1, 1};

struct WindowSnapshot;

// Searches columns x0 .. x1 - 1 and rows y0 .. y1 - 1 (clipped to the image) for a pixel that
// matches colour within tolerance, as scan picks it. Sets point to the match, or to (-1, -1)
// and returns false when there is none.
bool FindColour(const PixelBuffer& image, Colour colour, int x0, int y0, int x1, int y1,
                ScanMode scan, int tolerance, Point& point);

// FindColour over the whole image.
bool FindColourInImage(const PixelBuffer& image, Colour colour, ScanMode scan, int tolerance,
                       Point& point);

// FindColour over the inclusive area of the frame, its unknown lines passed over; point in the
// frame's coordinates.
bool FindColourInArea(const WindowSnapshot& frame, Colour colour, const Rect& area, ScanMode scan,
                      int tolerance, Point& point);

// Number of pixels that match colour within tolerance.
int CountColour(const PixelBuffer& image, Colour colour, int tolerance);

// CountColour over the inclusive area of the frame.
int CountColourInArea(const WindowSnapshot& frame, Colour colour, const Rect& area, int tolerance);

struct BinarisedImage {
    PixelBuffer image;     // only the ink and the paper colour
    bool has_ink = false;  // at least one pixel became ink
};

// A copy of image in which pixels matching ink within tolerance are exactly ink and every other
// pixel is exactly paper.
BinarisedImage Binarise(const PixelBuffer& image, Colour ink, Colour paper, int tolerance);

}  // namespace tresmic
