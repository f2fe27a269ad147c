#include "vision/ZoomOut.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

#include "vision/DisplayScale.h"
#include "vision/GlyphTable.h"
#include "vision/Resources.h"
#include "vision/TemplateSearch.h"

namespace tresmic {

namespace {

struct Zoom {
    double factor;
    int phases;  // q of factor = p / q
};

// Chromium's and Firefox's zoom steps below 100 %; 67 % is two thirds.
const Zoom kZooms[] = {{0.9, 10}, {0.8, 5}, {0.75, 4}, {2.0 / 3.0, 3}};
// The zooms read. Chromium's 75 % puts a window pixel's centre on the edge between two game
// pixels in every third row and column and gives it to either by region: with those lines
// uncertain, the word tiles and letters no longer come apart. 67 % is not one sampling at all.
const double kReadZooms[] = {0.9, 0.8};

int SourceOf(int k, double factor, double phase) {
    return static_cast<int>(std::floor((k + 0.5 - phase) / factor));
}

}  // namespace

ZoomOutAxis ZoomOutGather(int window_extent, double factor, double phase) {
    ZoomOutAxis axis;
    if (window_extent <= 0) {
        return axis;
    }
    const int extent = SourceOf(window_extent - 1, factor, phase) + 1;
    const std::vector<int> shown = ZoomOutShownBy(extent, factor, phase);
    axis.from.resize(shown.size());
    axis.state.resize(shown.size());
    for (size_t i = 0; i < shown.size(); ++i) {
        axis.state[i] = shown[i] < 0 ? kLineUnknown : kLineKnown;
        if (shown[i] >= 0) {
            axis.from[i] = shown[i];
        } else if (i > 0) {
            axis.from[i] = shown[i - 1];  // two in a row are never left out above 50 %
        } else {
            axis.from[i] = shown.size() > 1 ? shown[1] : 0;
        }
    }
    // A browser puts the picture's corner on a whole window pixel. Under a factor p / q with q
    // even, the phases that gives lie on the lines between two of the ways the pixels fall,
    // where some window pixels' centres fall exactly on the edge between two game pixels; the
    // browser gives such a pixel to one or the other by its rounding, not the same way across
    // the window (Chromium's 90 % and 75 % do both). The phase found lies halfway between two
    // such lines: for either, a pixel on an edge shows the game pixel the phase gives it or the
    // other one beside the edge, which the phase leaves unshown.
    const int q = ZoomOutPhaseCount(factor);
    if (q % 2 == 0 && q > 0) {
        for (const double edge : {phase - 0.5 / q, phase + 0.5 / q}) {
            for (int k = 0; k < window_extent; ++k) {
                const double at = (k + 0.5 - edge) / factor;
                const int n = static_cast<int>(std::lround(at));
                if (std::fabs(at - n) > 1e-6) {
                    continue;
                }
                const int given = SourceOf(k, factor, phase);
                const int other = given == n ? n - 1 : n;
                if (given < 0 || static_cast<size_t>(given) >= axis.state.size() || other < 0 ||
                    static_cast<size_t>(other) >= axis.state.size()) {
                    continue;
                }
                axis.state[static_cast<size_t>(given)] = other > given ? kLineOrNext : kLineOrPrevious;
                axis.state[static_cast<size_t>(other)] = kLineUnknown;
            }
        }
    }
    return axis;
}

namespace {

std::vector<PixelBuffer> LetterPictures() {
    std::vector<PixelBuffer> out;
    for (char c = 'a'; c <= 'z'; ++c) {
        out.push_back(LoadResourceBitmap(c == 'y' ? 204 : c == 'z' ? 203 : 179 + (c - 'a')));
    }
    return out;
}

std::vector<PixelBuffer> Glyphs(int font, const char* characters) {
    std::vector<PixelBuffer> out;
    for (const char* c = characters; *c != 0; ++c) {
        out.push_back(RenderGlyph(font, *c));
    }
    return out;
}

}  // namespace

const std::vector<double>& ZoomOutFactors() {
    static const std::vector<double> factors = [] {
        std::vector<double> out;
        for (const Zoom& z : kZooms) {
            out.push_back(z.factor);
        }
        return out;
    }();
    return factors;
}

int ZoomOutPhaseCount(double factor) {
    for (const Zoom& z : kZooms) {
        if (std::fabs(z.factor - factor) < 1e-9) {
            return z.phases;
        }
    }
    return 0;
}

double ZoomOutPhase(double factor, int index) {
    const int q = ZoomOutPhaseCount(factor);
    return q == 0 ? 0.0 : 0.5 - (index + 0.5) / q;
}

std::vector<int> ZoomOutSources(int extent, double factor, double phase) {
    std::vector<int> out;
    for (int k = 0;; ++k) {
        const int source = static_cast<int>(std::floor((k + 0.5 - phase) / factor));
        if (source >= extent) {
            break;
        }
        if (source >= 0) {
            out.push_back(source);
        }
    }
    return out;
}

PixelBuffer ZoomOutPicture(const PixelBuffer& picture, double factor, double phase_x,
                           double phase_y) {
    if (picture.empty()) {
        return PixelBuffer();
    }
    return GatherPixels(picture, ZoomOutSources(picture.width(), factor, phase_x),
                        ZoomOutSources(picture.height(), factor, phase_y));
}

std::optional<ZoomOutMatch> FindZoomedOut(const PixelBuffer& window, const PixelBuffer& needle,
                                          double factor) {
    const int q = ZoomOutPhaseCount(factor);
    if (q == 0 || needle.empty()) {
        return std::nullopt;
    }
    std::optional<ZoomOutMatch> best;
    for (int iy = 0; iy < q; ++iy) {
        const double py = ZoomOutPhase(factor, iy);
        for (int ix = 0; ix < q; ++ix) {
            const double px = ZoomOutPhase(factor, ix);
            const PixelBuffer small = ZoomOutPicture(needle, factor, px, py);
            Point centre;
            if (!FindTemplate(window, small, 0, centre)) {
                continue;
            }
            const Point pixel{centre.x - small.width() / 2, centre.y - small.height() / 2};
            // The first match in reading order wins, as at 1x.
            if (!best || pixel.y < best->pixel.y ||
                (pixel.y == best->pixel.y && pixel.x < best->pixel.x)) {
                best = ZoomOutMatch{pixel, pixel.x + px, pixel.y + py};
            }
        }
    }
    return best;
}

bool ZoomOutKeepsApart(const std::vector<PixelBuffer>& pictures, double factor) {
    const int q = ZoomOutPhaseCount(factor);
    if (q == 0) {
        return false;
    }
    for (int iy = 0; iy < q; ++iy) {
        for (int ix = 0; ix < q; ++ix) {
            std::vector<PixelBuffer> small;
            for (const PixelBuffer& p : pictures) {
                small.push_back(ZoomOutPicture(p, factor, ZoomOutPhase(factor, ix),
                                               ZoomOutPhase(factor, iy)));
            }
            for (size_t a = 0; a < small.size(); ++a) {
                for (size_t b = a + 1; b < small.size(); ++b) {
                    if (small[a] == small[b]) {
                        return false;
                    }
                }
            }
        }
    }
    return true;
}

int ZoomOut::GameWidth(int window_width) const {
    return window_width <= 0 ? 0 : SourceOf(window_width - 1, factor, phaseX) + 1;
}

int ZoomOut::GameHeight(int window_height) const {
    return window_height <= 0 ? 0 : SourceOf(window_height - 1, factor, phaseY) + 1;
}

int ZoomOut::FirstPixel(int i, double phase, double factor) {
    // The first k with k + 0.5 - phase >= i * factor.
    return static_cast<int>(std::ceil(i * factor + phase - 0.5));
}

int ZoomOut::LastPixel(int i, double phase, double factor) {
    return FirstPixel(i + 1, phase, factor) - 1;
}

Point ZoomOut::ToWindow(Point game) const {
    return {FirstPixel(game.x, phaseX, factor), FirstPixel(game.y, phaseY, factor)};
}

Rect ZoomOut::ToWindow(const Rect& game) const {
    return {FirstPixel(game.left, phaseX, factor), FirstPixel(game.top, phaseY, factor),
            LastPixel(game.right, phaseX, factor), LastPixel(game.bottom, phaseY, factor)};
}

std::vector<int> ZoomOutShownBy(int game_extent, double factor, double phase) {
    std::vector<int> out(static_cast<size_t>(std::max(game_extent, 0)), -1);
    for (int i = 0; i < game_extent; ++i) {
        const int k = ZoomOut::FirstPixel(i, phase, factor);
        if (SourceOf(k, factor, phase) == i) {
            out[static_cast<size_t>(i)] = k;
        }
    }
    return out;
}

ZoomedOutPixels ZoomOutToGamePixels(const PixelBuffer& window, const ZoomOut& zoom) {
    ZoomedOutPixels out;
    const ZoomOutAxis columns = ZoomOutGather(window.width(), zoom.factor, zoom.phaseX);
    const ZoomOutAxis rows = ZoomOutGather(window.height(), zoom.factor, zoom.phaseY);
    if (columns.from.empty() || rows.from.empty()) {
        return out;
    }
    out.game = GatherPixels(window, columns.from, rows.from);
    out.unknown.columns = columns.state;
    out.unknown.rows = rows.state;
    return out;
}

bool ZoomOutIsRead(double factor) {
    if (std::none_of(std::begin(kReadZooms), std::end(kReadZooms),
                     [factor](double z) { return std::fabs(z - factor) < 1e-9; })) {
        return false;
    }
    // Worked out once per factor: the pictures are the program's own.
    static std::mutex lock;
    static std::map<double, bool> known;
    const std::lock_guard<std::mutex> guard(lock);
    const auto it = known.find(factor);
    if (it != known.end()) {
        return it->second;
    }
    const bool apart = ZoomOutKeepsApart(LetterPictures(), factor) &&
                       ZoomOutKeepsApart(Glyphs(LetterFont, "abcdefghijklmnopqrstuvwxyz"), factor) &&
                       ZoomOutKeepsApart(Glyphs(DigitFont, "0123456789"), factor);
    known[factor] = apart;
    return apart;
}

}  // namespace tresmic
