#include "vision/ZoomOut.h"

#include <cmath>

#include "vision/DisplayScale.h"
#include "vision/TemplateSearch.h"

namespace tresmic {

namespace {

struct Zoom {
    double factor;
    int phases;  // q of factor = p / q
};

// Chromium's and Firefox's zoom steps below 100 %; 67 % is two thirds.
const Zoom kZooms[] = {{0.9, 10}, {0.8, 5}, {0.75, 4}, {2.0 / 3.0, 3}};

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
            if (!FindTemplate(window, small, centre)) {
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

}  // namespace tresmic
