#pragma once
// Template searches: where a small picture (the needle) occurs in a larger one (the haystack).
#include "base/PixelBuffer.h"
#include "base/WindowHandle.h"

namespace tresmic {

struct WindowSnapshot;

// Searches haystack for needle, every pixel matching within tolerance. Candidate offsets are
// tried row by row from the top, each row from the left; the first full match wins. Sets point
// to the centre of the match, (offset x + needle width / 2, offset y + needle height / 2), or to
// (-1, -1) and returns false when needle is empty or does not occur.
bool FindTemplate(const PixelBuffer& haystack, const PixelBuffer& needle, int tolerance,
                  Point& point);

// FindTemplate with the resource bitmap id as the haystack; not found for an unknown id.
bool FindInResourceBitmap(int id, const PixelBuffer& needle, int tolerance, Point& point);

// Where the inclusive frame area comes nearest inside the resource bitmap id, every pixel within
// tolerance: the least sum of channel differences, -1 when it fits nowhere. The frame's unknown
// lines are passed over, as are the haystack's in the searches of a frame area below.
long long NearestAreaInResourceBitmap(int id, const WindowSnapshot& frame, const Rect& area,
                                      int tolerance, Point& point);

// FindTemplate in the inclusive area of the frame; point in the frame's coordinates.
bool FindTemplateInArea(const WindowSnapshot& frame, const PixelBuffer& needle, const Rect& area,
                        int tolerance, Point& point);

// FindTemplateInArea with the resource bitmap id as the needle; not found for an unknown id.
bool FindResourceTemplateInArea(const WindowSnapshot& frame, int id, const Rect& area,
                                int tolerance, Point& point);

// The place where needle comes nearest to matching in the frame's area: the offset whose largest
// channel difference over the needle's pixels is least (the tolerance it would have needed).
// found false when the needle does not fit in the area at all.
struct NearMiss {
    bool found = false;
    Point centre{-1, -1};
    int largestDifference = 256;
};
NearMiss NearestMissInArea(const WindowSnapshot& frame, const PixelBuffer& needle,
                           const Rect& area);

}  // namespace tresmic
