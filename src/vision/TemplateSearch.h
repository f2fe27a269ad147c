#pragma once
// Template searches: where a small picture (the needle) occurs in a larger one (the haystack).
#include "base/WindowHandle.h"
#include "base/PixelBuffer.h"

namespace tresmic {

// Searches haystack for needle, every pixel matching within ColourTolerance. Candidate offsets
// are tried row by row from the top, each row from the left; the first full match wins. Sets
// point to the centre of the match, (offset x + needle width / 2, offset y + needle height / 2),
// or to (-1, -1) and returns false when needle is empty or does not occur.
bool FindTemplate(const PixelBuffer& haystack, const PixelBuffer& needle, Point& point);

// FindTemplate with the resource bitmap id as the haystack; not found for an unknown id.
bool FindInResourceBitmap(int id, const PixelBuffer& needle, Point& point);

// Where the inclusive window area (as CaptureArea gives it) comes nearest inside the resource
// bitmap id, every pixel within tolerance: the least sum of channel differences, -1 when it
// fits nowhere. The area's unknown lines (see SnapshotUnknownLines) are passed over, as are the
// haystack's in the searches of a window area below.
long long NearestAreaInResourceBitmap(int id, WindowHandle window, const Rect& area,
                                      int tolerance, Point& point);

// FindTemplate in the inclusive area (left, top, right, bottom) of the window, as CaptureArea
// gives it; point in window coordinates (screen coordinates for the desktop window).
bool FindTemplateInArea(WindowHandle window, const PixelBuffer& needle, int left, int top,
                        int right, int bottom, Point& point);

// FindTemplateInArea with the resource bitmap id as the needle; not found for an unknown id.
bool FindResourceTemplateInArea(WindowHandle window, int id, int left, int top, int right,
                                int bottom, Point& point);

}  // namespace tresmic
