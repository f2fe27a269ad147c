// The views other than the one kept, tried over a picture of the whole window after a cycle of
// misses (or beside an edge marker without its start button): the display scales pixelated and
// smoothed, the zooms below 100 %. A try builds its own frame and changes nothing when it misses.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <utility>

#include "screen/ColourCorrectedView.h"
#include "screen/GameColours.h"
#include "screen/GameScreen.h"
#include "vision/ColourSearch.h"
#include "vision/FineScale.h"
#include "vision/Resources.h"
#include "vision/SmoothScale.h"
#include "vision/TemplateSearch.h"

namespace tresmic {

namespace {

// Pixels of the word tiles' white that a window shows when a board is on it: two tiles' worth.
constexpr int kBoardTilePixels = 2 * 24 * 24;
// The best-fitting scales searched for the game after a full cycle of misses.
constexpr int kScaleCandidates = 3;
// The word tiles' flat white stays within a few levels of its own under a smoothed scale.
constexpr int kSmoothedTileTolerance = 6;
// How far the tiles' white may lie from its own in a window the other views are tried on.
constexpr int kTileWhiteSlack = 4;
// Below 100 % the game is searched for this far around where a zoomed marker matched.
constexpr int kZoomedSearchMargin = 40;

// A cheap signature of a picture's pixels: equal pictures always match, and a change of any
// byte almost always changes it.
std::uint64_t Signature(const PixelBuffer& picture) {
    std::uint64_t h = 0x9E3779B97F4A7C15ull ^ static_cast<std::uint64_t>(picture.width()) << 32 ^
                      static_cast<std::uint64_t>(picture.height());
    for (int y = 0; y < picture.height(); ++y) {
        const uint8_t* row = picture.scanline(y);
        const size_t bytes = picture.stride();
        size_t i = 0;
        for (; i + 8 <= bytes; i += 8) {
            std::uint64_t word;
            std::memcpy(&word, row + i, 8);
            h = (h ^ word) * 0x100000001B3ull;
            h ^= h >> 29;
        }
        for (; i < bytes; ++i) {
            h = (h ^ row[i]) * 0x100000001B3ull;
        }
    }
    return h;
}

// The word tiles' white counts only in rows of at least this many pixels: a tile's white at
// the smallest zoom read (80 %) is 17 or 18 wide, while a page's anti-aliased text leaves single
// pixels and short runs of such a white, and Chromium's scrollbar track 15 (at 100 %).
constexpr int kTileRun = 16;
// And only this much of it: a tile's worth at 80 %.
constexpr int kTileBlockPixels = kTileRun * kTileRun;

// A smoothed scale leaves the tiles' flat white a level or two below its own (Chromium's 249),
// and a colour profile moves that by a few more.
constexpr int kSmoothedTileDarker = 2;

bool IsTileWhite(const uint8_t* p) {
    constexpr int low = 250 - kTileWhiteSlack - kSmoothedTileDarker;
    constexpr int high = 250 + kTileWhiteSlack;
    return p[0] >= low && p[0] <= high && p[1] >= low && p[1] <= high && p[2] >= low &&
           p[2] <= high;
}

// Whether two neighbouring rows of an edge-marker hit centred at p are alike. The marker the
// game draws first (998) is a gradient, every row its own colour, and shows no row twice at its
// own pixels; drawn at a display scale some of its rows are repeated, and a web page's flat
// yellow button edge that passes for it within the tolerance repeats them all.
bool MarkerRowsRepeat(const PixelBuffer& picture, Point p) {
    constexpr int kHalfHeight = 11;  // of the 23 rows of 998
    constexpr int kHalfWidth = 2;    // inside every edge marker
    if (p.x - kHalfWidth < 0 || p.y - kHalfHeight < 0 || p.x + kHalfWidth >= picture.width() ||
        p.y + kHalfHeight >= picture.height()) {
        return false;
    }
    for (int y = p.y - kHalfHeight; y < p.y + kHalfHeight; ++y) {
        const uint8_t* a = picture.scanline(y) + 3 * (p.x - kHalfWidth);
        const uint8_t* b = picture.scanline(y + 1) + 3 * (p.x - kHalfWidth);
        if (std::memcmp(a, b, 3 * (2 * kHalfWidth + 1)) == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool ShowsGameColours(const PixelBuffer& picture) {
    int rim = 0;
    int tile = 0;
    for (int y = 0; y < picture.height(); ++y) {
        const uint8_t* p = picture.scanline(y);
        int run = 0;
        for (int x = 0; x < picture.width(); ++x, p += 3) {
            // Blue, green, red: the rim is (255, 150, 0) within 35, the tiles 250 within a few.
            if (p[0] <= 35 && p[1] >= 115 && p[1] <= 185 && p[2] >= 220) {
                run = 0;
                if (++rim >= kRimPixels) {
                    return true;
                }
            } else if (IsTileWhite(p)) {
                ++run;
                // A run counts in full once it is long enough.
                tile += run == kTileRun ? kTileRun : run > kTileRun ? 1 : 0;
                if (tile >= kTileBlockPixels) {
                    return true;
                }
            } else {
                run = 0;
            }
        }
    }
    return false;
}

std::optional<GameScreen::Found> GameScreen::LocateUnder(ViewPtr view, const PixelBuffer& picture,
                                                         NeighbourRound round,
                                                         bool* start_button_missed) {
    auto frame = std::make_shared<const WindowSnapshot>(view->GameFrame(picture));
    SearchNotes notes = Notes(frame);
    std::optional<Location> at = SearchEveryRegion(*frame, *view, round, notes);
    if (start_button_missed != nullptr) {
        *start_button_missed = notes.startButtonMissed;
    }
    if (!at) {
        return std::nullopt;
    }
    return Found{std::move(view), std::move(frame), *at};
}

std::optional<GameScreen::Found> GameScreen::TryOtherViews(bool with_zoom) {
    if (!windowFrame_ || windowFrame_->empty()) {
        return std::nullopt;
    }
    const PixelBuffer& picture = windowFrame_->pixels;
    // The same pixels miss under every view as they did last time: a page that stands still
    // (a browser showing anything but the game) costs one signature per cycle, not the tries.
    const std::uint64_t signature = Signature(picture);
    std::optional<std::uint64_t>& missed = with_zoom ? missedSignature_ : tieMissedSignature_;
    if (missed && *missed == signature && missedWindow_ == gameWindow_) {
        ++viewTriesSkipped_;
        explanationNotes_.push_back(WindowName() +
                                    ": other views not tried again: the window's pixels are "
                                    "those they all missed in");
        return std::nullopt;
    }
    // A page with neither the rim's orange nor a block of the tiles' white is not searched
    // under any view. A page's plain white (255) lies beyond the tiles' 250 by more than a
    // colour profile moves it.
    if (!ShowsGameColours(picture)) {
        ++viewTriesSkipped_;
        explanationNotes_.push_back(WindowName() +
                                    ": other views not tried: no orange of the edge marker's "
                                    "rim and no block of the word tiles' white in the window");
        missed = signature;
        missedWindow_ = gameWindow_;
        return std::nullopt;
    }
    ++viewTries_;
    std::optional<Found> found = TryColourShift(picture);
    if (!found) {
        found = TryDisplayScales(picture);
    }
    if (!found) {
        found = TrySmoothScales(picture);
    }
    if (!found && with_zoom) {
        found = TryZoomOut(picture);
    }
    missed = found ? std::nullopt : std::optional<std::uint64_t>(signature);
    missedWindow_ = gameWindow_;
    return found;
}

std::optional<GameScreen::Found> GameScreen::TryDisplayScales(const PixelBuffer& picture) {
    pixelatedScaleSeen_ = false;
    // Beside an edge marker found at the game's own pixels without its start button: a scale
    // that fits the picture, with the marker's rows repeated as blocks of a scale repeat them,
    // says the marker is not at the game's own pixels (the start button's caption, had any
    // view shown it, would have told).
    const bool rows_repeat = location_.layout == EdgeMarkerLayout &&
                             MarkerRowsRepeat(picture, location_.marker);
    auto note_fit = [&] { pixelatedScaleSeen_ = pixelatedScaleSeen_ || rows_repeat; };
    const PixelatedFit fit(picture);
    // The display's DPI setting names the likeliest factor: found under it, the game spares
    // the fits of all the others. A wrong hint only costs its own fit.
    const std::optional<double> hinted =
        UsualFactorNear(desktop_.ScaleHint(gameWindow_).value_or(1.0));
    if (hinted) {
        ++scaleFactorsFitted_;
        if (const std::optional<ScaleCandidate> candidate = fit.Fit(*hinted)) {
            note_fit();
            if (std::optional<Found> found = LocateUnder(PixelatedScaleView(candidate->scale),
                                                         picture, NeighbourRound::Second)) {
                return found;
            }
        }
    }
    std::vector<ScaleCandidate> candidates;
    for (double factor : UsualScaleFactors()) {
        if (hinted && factor == *hinted) {
            continue;
        }
        ++scaleFactorsFitted_;
        if (const std::optional<ScaleCandidate> candidate = fit.Fit(factor)) {
            candidates.push_back(*candidate);
        }
    }
    if (!candidates.empty()) {
        note_fit();
    }
    for (const DisplayScale& scale : BestScaleCandidates(std::move(candidates), kScaleCandidates)) {
        if (std::optional<Found> found =
                LocateUnder(PixelatedScaleView(scale), picture, NeighbourRound::Second)) {
            return found;
        }
    }
    // A setting between the usual ones (a laptop's 115 % or 140 %): the factor is measured.
    // Near 1 the edges may fit several phases, each reading some rows or columns off their
    // neighbour but one: the markers alone may match under more than one, and the read that
    // recognises the most of the game's buttons and letters tells the game's own.
    const std::vector<FineScaleFit> fits = FinePixelatedScaleFits(picture, kScaleCandidates);
    if (!fits.empty()) {
        note_fit();
    }
    std::optional<Found> best;
    int best_score = -1;
    auto consider = [&](const DisplayScale& scale, bool alone) -> bool {
        std::optional<Found> found =
            LocateUnder(PixelatedScaleView(scale), picture, NeighbourRound::Second);
        if (!found) {
            return false;
        }
        const BoardRead read = ReadBoardAt(*found->frame, *found->view, found->at, textRecog_);
        int score = 0;
        for (const char c : read.BoardState) {
            score += c == 'X' ? 1 : 0;
        }
        bool unread = false;
        for (const char c : read.AvailableLetters) {
            score += c >= 'a' && c <= 'z' ? 1 : 0;
            unread = unread || c < 'a' || c > 'z';
        }
        for (const std::string& word : read.WordPatterns) {
            for (const char c : word) {
                score += c >= 'a' && c <= 'z' ? 1 : 0;
            }
        }
        const bool complete = !unread && (found->at.layout == BoardMarkerLayout ||
                                          read.BoardState.find('X') < kGameOverButton);
        if (score > best_score) {
            best_score = score;
            best = std::move(found);
        }
        return alone || complete;
    };
    for (const FineScaleFit& fine : fits) {
        if (consider(fine.scale, fine.otherPhases.empty())) {
            return best;
        }
    }
    for (const FineScaleFit& fine : fits) {
        for (const DisplayScale& scale : fine.otherPhases) {
            if (consider(scale, false)) {
                return best;
            }
        }
    }
    if (best) {
        return best;
    }
    return std::nullopt;
}

std::optional<GameScreen::Found> GameScreen::TryColourShift(const PixelBuffer& picture) {
    // A display's colour profile moves the game's colours a few levels per channel: measured
    // on the first marker that shows so moved, the frame is moved back and read as at 1x.
    if (!windowFrame_) {
        return std::nullopt;
    }
    const Rect all{0, 0, windowFrame_->width() - 1, windowFrame_->height() - 1};
    const std::optional<ColourShiftFound> shift = MeasureColourShift(*windowFrame_, all);
    if (!shift) {
        return std::nullopt;
    }
    return LocateUnder(ColourCorrectedView(NativeView(), shift->offset, shift->noise), picture,
                       NeighbourRound::Second);
}

std::optional<GameScreen::Found> GameScreen::TrySmoothScales(const PixelBuffer& picture) {
    smoothedScaleSeen_ = false;
    auto locate = [&](const std::vector<DisplayScale>& scales) -> std::optional<Found> {
        for (const DisplayScale& scale : scales) {
            const ViewPtr view = SmoothedScaleView(scale);
            auto frame = std::make_shared<const WindowSnapshot>(view->GameFrame(picture));
            SearchNotes notes = Notes(frame);
            if (std::optional<Location> at =
                    SearchEveryRegion(*frame, *view, NeighbourRound::Second, notes)) {
                return Found{view, std::move(frame), *at};
            }
            // A board's worth of tiles under a blend that explains the picture: a smoothed game,
            // though none of its markers could be matched.
            const Rect all{0, 0, frame->width() - 1, frame->height() - 1};
            smoothedScaleSeen_ = smoothedScaleSeen_ ||
                                 CountColourInArea(*frame, kTileColour, all, kSmoothedTileTolerance) >=
                                     kBoardTilePixels;
        }
        return std::nullopt;
    };
    // The usual factors first, fitted to the blend itself; then a setting between them, whose
    // factor is measured where the blends between flat colours cross halfway.
    if (std::optional<Found> found = locate(SmoothScaleCandidates(picture))) {
        return found;
    }
    return locate(FineSmoothScaleCandidates(picture));
}

std::optional<GameScreen::Found> GameScreen::TryZoomOut(const PixelBuffer& picture) {
    // Every phase of every zoom is a search of the whole picture: a picture without the board's
    // tiles (on every screen with a board marker) is not searched for the board marker, one
    // without the orange of the edge marker's rim not for the edge markers.
    const bool shows_tiles = CountColour(picture, kTileColour, 0) > 0;
    const bool shows_rim = CountColour(picture, MakeColour(255, 150, 0), 35) >= kRimPixels;
    if (!shows_tiles && !shows_rim) {
        return std::nullopt;
    }
    // Zooms at which a start screen's marker showed without its button beside it, for the
    // second round, where the start button is looked for beside the marker's neighbours too.
    struct Retry {
        ZoomOut zoom;
        Rect region;
    };
    std::vector<Retry> retry;
    // The game is searched for around the game point of the window pixel the marker matched
    // at, not over the whole frame: the match names the place, and the region's margin takes
    // in the rounding of the zoom's phase.
    auto locate_at = [&](const ZoomOut& zoom, double window_x, double window_y,
                         NeighbourRound round) -> std::optional<Found> {
        const ViewPtr view = ZoomedOutView(zoom);
        auto frame = std::make_shared<const WindowSnapshot>(view->GameFrame(picture));
        const int gx = static_cast<int>(std::lround((window_x - zoom.phaseX) / zoom.factor));
        const int gy = static_cast<int>(std::lround((window_y - zoom.phaseY) / zoom.factor));
        const Rect region{gx - kZoomedSearchMargin, gy - kZoomedSearchMargin,
                          gx + kZoomedSearchMargin, gy + kZoomedSearchMargin};
        SearchNotes notes = Notes(frame);
        std::optional<Location> at =
            SearchMarkers(*frame, *view, region, frame->width() - 1, round, notes);
        if (!at) {
            if (round == NeighbourRound::First && notes.startButtonMissed) {
                retry.push_back({zoom, region});
            }
            return std::nullopt;
        }
        return Found{view, std::move(frame), *at};
    };
    const int edge_tolerance = NativeTolerance(SearchKind::EdgeMarker);
    for (double factor : ZoomOutFactors()) {
        if (!ZoomOutIsRead(factor)) {
            continue;
        }
        // The game pixels' edges run through the marker's: the phase of the one nearest the
        // window's edge.
        auto phase = [factor](double edge) { return edge - std::round(edge / factor) * factor; };
        auto zoom_at = [&](double edge_x, double edge_y) {
            return ZoomOut{factor, phase(edge_x), phase(edge_y)};
        };
        // The board marker is matched exactly, at one phase.
        if (const std::optional<ZoomOutMatch> match =
                shows_tiles ? FindZoomedOut(picture, LoadResourceBitmap(kBoardMarker), factor)
                            : std::nullopt) {
            const PixelBuffer marker = LoadResourceBitmap(kBoardMarker);
            const double cx = match->edgeX + factor * (marker.width() / 2);
            const double cy = match->edgeY + factor * (marker.height() / 2);
            if (std::optional<Found> found =
                    locate_at(zoom_at(match->edgeX, match->edgeY), cx, cy, NeighbourRound::First)) {
                return found;
            }
        } else if (shows_rim) {
            // The edge markers' tolerance passes them at several phases, and on other flat
            // borders: each phase they are found at is tried until one locates the game.
            const int q = ZoomOutPhaseCount(factor);
            for (int i = 0; i < q * q; ++i) {
                const double px = ZoomOutPhase(factor, i % q);
                const double py = ZoomOutPhase(factor, i / q);
                for (int id : kEdgeMarkers) {
                    const PixelBuffer small =
                        ZoomOutPicture(LoadResourceBitmap(id), factor, px, py);
                    Point centre;
                    if (FindTemplate(picture, small, edge_tolerance, centre)) {
                        const double edge_x = centre.x - small.width() / 2 + px;
                        const double edge_y = centre.y - small.height() / 2 + py;
                        const PixelBuffer marker = LoadResourceBitmap(id);
                        if (std::optional<Found> found = locate_at(
                                zoom_at(edge_x, edge_y), edge_x + factor * (marker.width() / 2),
                                edge_y + factor * (marker.height() / 2), NeighbourRound::First)) {
                            return found;
                        }
                        break;
                    }
                }
            }
        }
    }
    for (const Retry& r : retry) {
        const ViewPtr view = ZoomedOutView(r.zoom);
        auto frame = std::make_shared<const WindowSnapshot>(view->GameFrame(picture));
        SearchNotes notes = Notes(frame);
        if (std::optional<Location> at = SearchMarkers(*frame, *view, r.region, frame->width() - 1,
                                                       NeighbourRound::Second, notes)) {
            return Found{view, std::move(frame), *at};
        }
    }
    return std::nullopt;
}

}  // namespace tresmic
