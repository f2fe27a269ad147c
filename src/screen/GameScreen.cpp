#include "screen/GameScreen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <utility>

#include "platform/Input.h"
#include "screen/ColourCorrectedView.h"
#include "vision/ColourSearch.h"
#include "vision/FineScale.h"
#include "vision/Resources.h"
#include "platform/ScreenMonitors.h"
#include "vision/SmoothScale.h"
#include "vision/TemplateSearch.h"

namespace tresmic {

std::array<PixelBuffer, kButtonRectCount> ButtonImage;

namespace {

constexpr int kVirtualKeyControl = 0x11;
constexpr int kVirtualKeyZero = 0x30;
constexpr std::uint32_t kZoomResetDelayMs = 3000;
// Pixels of the word tiles' white that a window shows when a board is on it: two tiles' worth.
constexpr int kBoardTilePixels = 2 * 24 * 24;
// Searches in a row that cover the whole window once.
constexpr int kFullCycle = 6;
// Explanations keep the frames of at most this many other views tried in one pass.
constexpr int kExplainedViewFrames = 3;

// The pixels of exactly colour among the first w x h of a picture, counted without a copy.
int CountExactly(const PixelBuffer& picture, Colour colour, int w, int h) {
    const uint8_t b = BlueOf(colour);
    const uint8_t g = GreenOf(colour);
    const uint8_t r = RedOf(colour);
    int count = 0;
    for (int y = 0; y < std::min(h, picture.height()); ++y) {
        const uint8_t* p = picture.scanline(y);
        for (int x = 0; x < std::min(w, picture.width()); ++x, p += 3) {
            count += p[0] == b && p[1] == g && p[2] == r ? 1 : 0;
        }
    }
    return count;
}

}  // namespace

GameScreen::GameScreen(Desktop& desktop, Input& input, Clock& clock)
    : desktop_(desktop),
      input_(input),
      clock_(clock),
      windowChangeTick_(clock.TickCount()),
      view_(NativeView()) {
    buttonRect_.fill(Rect{0, 10, 0, 10});
}

GameScreen::~GameScreen() = default;

bool GameScreen::PrimaryButtonDown() const {
    return IsPrimaryButtonDown(input_);
}

// ---- the finder ------------------------------------------------------------------------------

bool GameScreen::FindGameWindow() {
    gameWindow_ = kNoWindow;
    gameWindowState_ = WindowState{};
    const WindowHandle desktop_window = desktop_.DesktopWindow();
    if (cachedGameWindow_ != kNoWindow && cachedGameWindow_ != desktop_window) {
        // One query for the whole pass: the rectangle read below is the one of this state.
        const WindowState state = desktop_.StateOf(cachedGameWindow_);
        if (state.Usable()) {
            gameWindow_ = cachedGameWindow_;
            gameWindowState_ = state;
            return true;
        }
    }
    const std::vector<WindowHandle> order = TryOrder();
    if (order.empty()) {
        tryWindow_ = kNoWindow;
    } else if (order.front() != tryTopmost_ ||
               std::find(order.begin(), order.end(), tryWindow_) == order.end()) {
        // A window raised by the user is what they want read: start again from the top.
        tryTopmost_ = order.front();
        tryWindow_ = order.front();
        tryMisses_ = 0;
    }
    gameWindow_ = tryWindow_;
    if (gameWindow_ != kNoWindow) {
        gameWindowState_ = desktop_.StateOf(gameWindow_);
    }
    const Point origin = location_.origin;
    if (gameWindow_ != kNoWindow && (origin.x != 0 || origin.y != 0)) {
        if (cachedGameWindow_ == kNoWindow) {
            // Confirm that the game's reference point really shows this window before trusting
            // it over windows that may later cover it.
            if (gameWindowState_.exists) {
                const Rect& rect = gameWindowState_.rect;
                const Point at = ToWindowPoint(origin);
                WindowHandle w = desktop_.WindowFromPoint({rect.left + at.x, rect.top + at.y});
                for (int depth = 0; depth < 256 && w != kNoWindow; ++depth) {
                    const WindowHandle parent = desktop_.ParentWindow(w);
                    if (parent == kNoWindow || parent == desktop_window) {
                        break;
                    }
                    w = parent;
                }
                if (w == gameWindow_) {
                    cachedGameWindow_ = gameWindow_;
                }
            }
        }
        if (cachedGameWindow_ != gameWindow_) {
            cachedGameWindow_ = kNoWindow;
            gameWindow_ = kNoWindow;
            gameWindowState_ = WindowState{};
            return false;
        }
    }
    return gameWindow_ != kNoWindow;
}

bool GameScreen::LocateGameArea() {
    location_.layout = EdgeMarkerLayout;
    if (PrimaryButtonDown()) {
        return locatedLastTime_;
    }
    return LocateWithButtonUp();
}

std::string GameScreen::WindowName() const {
    char text[64];
    std::snprintf(text, sizeof text, "window 0x%llx", static_cast<unsigned long long>(gameWindow_));
    const std::string title = desktop_.Title(gameWindow_);
    return std::string(text) + (title.empty() ? "" : " \"" + title.substr(0, 60) + "\"");
}

SearchNotes GameScreen::Notes(const std::shared_ptr<const WindowSnapshot>& frame) {
    SearchNotes notes;
    if (explaining_ && explanation_.size() < 64) {
        notes.log = &explanation_;
        notes.window = WindowName();
        // The pass's own frame is kept anyway; of the other views' frames only the first few
        // are kept for their nearest misses, so that the memory stays near one frame's.
        if (frame == frame_ || frame == windowFrame_) {
            notes.frame = frame;
        } else if (explainedViewFrames_ < kExplainedViewFrames) {
            notes.frame = frame;
            ++explainedViewFrames_;
        }
    }
    return notes;
}

void GameScreen::Keep(const Location& at) {
    location_ = at;
    buttonRect_ = at.buttonRect;
    lastMarkerPoint_ = at.marker;
    locatedLastTime_ = true;
}

void GameScreen::Lose() {
    location_.origin = {0, 0};
    location_.layout = EdgeMarkerLayout;
    location_.markerInLeftThird = false;
    locatedLastTime_ = false;
}

bool GameScreen::LocateWithButtonUp() {
    searchedTick_.reset();
    explanation_.clear();
    explanationNotes_.clear();
    explainedViewFrames_ = 0;
    location_.layout = EdgeMarkerLayout;
    if (!FindGameWindow()) {
        Lose();
        explanationNotes_.push_back("no window that may show the game");
        return false;
    }
    const Rect rect = gameWindowState_.rect;
    const int w = rect.right - rect.left;
    const int h = rect.bottom - rect.top;
    const bool resized = w != previousRect_.right - previousRect_.left ||
                         h != previousRect_.bottom - previousRect_.top;
    // Right after a resize the window may still show its old layout, the game where it was
    // before the page moved it: found there, it would be clicked at a spot it has left. The
    // search waits for a read at which the size holds.
    const bool settling =
        resized && gameWindow_ == previousWindow_ && previousRect_.right > previousRect_.left;
    if (resized) {
        locatedLastTime_ = false;
    }
    if (settling) {
        // Under load the repaint may take longer than the heartbeat the search waits.
        layoutUnsettled_ = true;
        unsettledSighting_.reset();
        pendingPasses_ = 0;
    }
    previousRect_ = rect;
    if (gameWindow_ != previousWindow_) {
        locatedLastTime_ = false;
        zoomResetPending_ = true;
        windowChangeTick_ = clock_.TickCount();
        contentLooksZoomed_ = false;
        zoomRetryArmed_ = true;
        smoothedScaleSeen_ = false;
        pixelatedScaleSeen_ = false;
        refusedReadResetAsked_ = false;
    }
    if (zoomResetPending_ && desktop_.ForegroundWindow() == gameWindow_ &&
        clock_.TickCount() - windowChangeTick_ >= kZoomResetDelayMs) {
        zoomResetPending_ = false;
        if (IsBrowserWindow()) {
            ResetBrowserZoom();
            // The page is drawn at 100 % from now on: a zoom below it read so far is gone.
            if (view_->LeavesLinesOut()) {
                view_ = NativeView();
            }
        }
    }
    previousWindow_ = gameWindow_;
    if (gameWindow_ != viewWindow_) {
        view_ = NativeView();
        viewWindow_ = kNoWindow;
    }

    searchPhase_ += 1;
    if (searchPhase_ >= 7) {
        searchPhase_ = 1;
    }
    if (locatedLastTime_) {
        searchPhase_ = 7;
    }
    if (settling) {
        Lose();
        explanationNotes_.push_back(WindowName() + ": resized, searched at the next heartbeat");
        return false;
    }
    // Asked before the picture is taken: nothing left to paint then, the picture is fresh.
    // A window that keeps something to paint for good (an animation that invalidates itself)
    // would hold presses back for ever: after a few such passes only the two sightings count.
    constexpr int kPendingPassesTrusted = 6;
    bool repaint_pending = layoutUnsettled_ && desktop_.WindowRepaintPending(gameWindow_);
    if (repaint_pending && ++pendingPasses_ > kPendingPassesTrusted) {
        repaint_pending = false;
    }
    if (std::optional<Found> found = TakeViewTrial(true)) {
        // The other views, tried on the worker since an earlier pass, found the game where
        // the window still shows it.
        Apply(std::move(*found));
        missesInRow_ = 0;
        tryMisses_ = 0;
        smoothedScaleSeen_ = false;
        NoteSighting(true, repaint_pending);
        searchedTick_ = clock_.TickCount();
        return true;
    }
    const int game_w = view_->GameWidth(w);
    const int game_h = view_->GameHeight(h);
    bool located = SearchRegionForGame(SearchRegion(searchPhase_, game_w, game_h), game_w);
    missesInRow_ = located ? 0 : missesInRow_ + 1;
    if (!located && missesInRow_ % kFullCycle == 0) {
        // A whole cycle of searches missed the game under the view kept: the page may be drawn
        // at another display scale or zoom (or the same one, moved by a fraction of a game
        // pixel). The view kept is given up; the others are tried over the window's picture,
        // on the worker when there is one.
        view_ = NativeView();
        viewWindow_ = kNoWindow;
        if (std::optional<Found> found = StartViewTrial(true)) {
            Apply(std::move(*found));
            located = true;
            missesInRow_ = 0;
        }
    } else if (located && view_->IsNative() && location_.layout == EdgeMarkerLayout &&
               ReadButtonFlag(*frame_, *view_, buttonRect_[kStartButton], kStartButton) == '.') {
        // The edge marker's tolerance lets it match the flat border of a scaled button too: a
        // new edge-marker location beside which the start button does not show is checked
        // once against the display scales, and a scale under which the game is located as
        // well wins. The start screen at 1x, marker and checks holding, stays located.
        std::optional<Found> found;
        bool asked = false;
        if (searchPhase_ == 7) {
            // Confirmed where it was located: checked then.
        } else if (tieCleared_ && tieCleared_->window == gameWindow_ &&
                   tieCleared_->origin == location_.origin) {
            // The other views missed beside this very marker on the worker.
            smoothedScaleSeen_ = tieCleared_->smoothed;
            pixelatedScaleSeen_ = tieCleared_->pixelated;
        } else if (viewTriesOnWorker_) {
            // Off the user-interface thread like the cycle's tries; the game is not taken until
            // their answer is in, so no click lands where a scaled game's border stands.
            asked = true;
            if (EnsureWindowFrame() && !ViewTrialRunning()) {
                StartViewTrial(false);
                // The next pass searches this region again, where the marker shows.
                --searchPhase_;
            }
        } else if (EnsureWindowFrame()) {
            found = TryOtherViews(false);
        }
        if (found) {
            Apply(std::move(*found));
        } else if (asked) {
            located = false;
            Lose();
            explanationNotes_.push_back(WindowName() +
                                        ": an edge marker without its start button; other views "
                                        "being tried beside it");
        } else if (smoothedScaleSeen_ || pixelatedScaleSeen_) {
            // The marker's tolerance passes a smoothed button's border as well: under a
            // smoothed game that could not be read nothing found with it is trusted. A picture
            // drawn in blocks of a display scale is not at the game's own pixels either: the
            // marker may be a scaled button's widened edge, and only the start button's
            // caption, which no view showed, would have told it from the game's.
            located = false;
            Lose();
        } else if (location_.markerInLeftThird) {
            // The start screen's marker without its button: a page zoomed in shows it so, and
            // the zoom reset is armed once more as after a cycle of misses.
            contentLooksZoomed_ = true;
            RetryZoomResetIfZoomed();
        }
    } else if (located) {
        contentLooksZoomed_ = false;
        zoomRetryArmed_ = true;
    }
    if (located) {
        tryMisses_ = 0;
        smoothedScaleSeen_ = false;
    } else if (missesInRow_ % kFullCycle == 0) {
        RetryZoomResetIfZoomed();
    }
    if (!located && cachedGameWindow_ == kNoWindow && ++tryMisses_ >= kFullCycle) {
        // A window above the browser (a terminal, a file manager) would otherwise hide the
        // game for good: after six misses in a row the next candidate gets its turn.
        const std::vector<WindowHandle> order = TryOrder();
        const auto at = std::find(order.begin(), order.end(), gameWindow_);
        if (at != order.end() && std::next(at) != order.end()) {
            tryWindow_ = *std::next(at);
        } else if (!order.empty()) {
            tryWindow_ = order.front();
        }
        tryMisses_ = 0;
    }
    NoteSighting(located, repaint_pending);
    if (located && !(searchPhase_ == 7 && areaFrame_)) {
        searchedTick_ = clock_.TickCount();
    } else {
        searchedTick_.reset();
    }
    return located;
}

void GameScreen::NoteSighting(bool located, bool repaint_pending) {
    if (!layoutUnsettled_) {
        return;
    }
    if (!located || repaint_pending) {
        unsettledSighting_.reset();
        return;
    }
    const std::pair<Point, int> seen{location_.origin, location_.layout};
    if (unsettledSighting_ && *unsettledSighting_ == seen) {
        layoutUnsettled_ = false;
        unsettledSighting_.reset();
    } else {
        unsettledSighting_ = seen;
    }
}

void GameScreen::RetryZoomResetIfZoomed() {
    // The window-change reset is sent once; a page zoomed later (Ctrl+plus, the wheel with Ctrl
    // held) loses the game for good without another one. A board seen by its tiles' white
    // alone is taken for a zoomed one: a page without the game rarely shows that exact white.
    if (!contentLooksZoomed_ && (zoomRetryArmed_ || zoomResetPending_) && windowFrame_ &&
        !windowFrame_->empty()) {
        contentLooksZoomed_ =
            CountExactly(windowFrame_->pixels, kTileColour, windowFrame_->width() - 1,
                         windowFrame_->height() - 1) >= kBoardTilePixels;
    }
    if (!contentLooksZoomed_ || !zoomRetryArmed_ || !IsBrowserWindow()) {
        return;
    }
    zoomRetryArmed_ = false;
    zoomResetPending_ = true;
    // Due at once: the window has been still for a whole cycle of searches.
    windowChangeTick_ = clock_.TickCount() - kZoomResetDelayMs;
}

void GameScreen::AskZoomResetForRefusedRead() {
    // The status line says "Reset zoom: Ctrl+0" while another window has the focus.
    contentLooksZoomed_ = true;
    if (refusedReadResetAsked_ || !IsBrowserWindow()) {
        return;
    }
    // A reset that did not bring the page back is not sent again on every read.
    refusedReadResetAsked_ = true;
    zoomResetPending_ = true;
    windowChangeTick_ = clock_.TickCount() - kZoomResetDelayMs;
}

bool GameScreen::WindowResizedSinceLocated() const {
    const std::optional<Rect> rect = desktop_.WindowRect(gameWindow_);
    return rect && (rect->right - rect->left != previousRect_.right - previousRect_.left ||
                    rect->bottom - rect->top != previousRect_.bottom - previousRect_.top);
}

bool GameScreen::ZoomResetBlocked() const {
    return zoomResetPending_ && contentLooksZoomed_ && gameWindow_ != kNoWindow &&
           clock_.TickCount() - windowChangeTick_ >= kZoomResetDelayMs &&
           desktop_.ForegroundWindow() != gameWindow_ && IsBrowserWindow();
}

bool GameScreen::SearchRegionForGame(const Rect& region, int window_width) {
    location_.layout = EdgeMarkerLayout;
    windowFrame_.reset();
    if (SearchGameArea(region, window_width)) {
        return true;
    }
    areaFrame_ = false;
    memo_.Forget();
    switch (SearchRegionAlone(region, window_width)) {
        case AloneSearch::Missed:
            return false;
        case AloneSearch::Located:
            return true;
        case AloneSearch::NeedsWindow:
            break;
    }
    // A window that vanished since the enumeration leaves nothing to search.
    std::optional<WindowSnapshot> snapshot = TakeSnapshot(gameWindow_);
    if (!snapshot) {
        frame_.reset();
        Lose();
        explanationNotes_.push_back(WindowName() + ": no picture of it");
        return false;
    }
    windowFrame_ = std::make_shared<const WindowSnapshot>(std::move(*snapshot));
    // Everything below, and every read of the board, works on the game's own pixels.
    frame_ = view_->IsNative()
                 ? windowFrame_
                 : std::make_shared<const WindowSnapshot>(view_->GameFrame(windowFrame_->pixels));
    wholeGame_ = {0, 0, frame_->width() - 1, frame_->height() - 1};
    if (RepeatsMiss(region, window_width, *frame_)) {
        Lose();
        return false;
    }
    SearchNotes notes = Notes(frame_);
    std::optional<Location> at =
        SearchMarkers(*frame_, *view_, region, window_width, NeighbourRound::Second, notes);
    if (notes.lastMarker) {
        lastMarkerPoint_ = *notes.lastMarker;
    }
    if (at) {
        Keep(*at);
        return true;
    }
    RememberMiss(region, window_width, frame_, notes.lastMarker);
    Lose();
    return false;
}

GameScreen::WindowMisses& GameScreen::MissesOf(WindowHandle window) {
    for (WindowMisses& entry : windowMisses_) {
        if (entry.window == window) {
            return entry;
        }
    }
    WindowMisses& entry = windowMisses_[static_cast<size_t>(missesMade_++) % windowMisses_.size()];
    entry = WindowMisses{};
    entry.window = window;
    return entry;
}

bool GameScreen::RepeatsMiss(const Rect& region, int window_width, const WindowSnapshot& frame) {
    if (searchPhase_ < 1 || searchPhase_ > kFullCycle) {
        return false;
    }
    const Miss& miss = MissesOf(gameWindow_).phases[static_cast<size_t>(searchPhase_)];
    if (!miss.frame || miss.window != gameWindow_ || miss.view != view_.get() ||
        miss.region != region || miss.windowWidth != window_width ||
        miss.frame->origin != frame.origin || !(miss.frame->pixels == frame.pixels)) {
        return false;
    }
    // The searches are a function of the pixels, the region and the view: the same pixels
    // miss again, and leave the same marker point behind.
    if (miss.lastMarker) {
        lastMarkerPoint_ = *miss.lastMarker;
    }
    ++unchangedSearches_;
    char text[128];
    std::snprintf(text, sizeof text,
                  ": region (%d, %d, %d, %d) not searched again: its pixels are those it last "
                  "missed in",
                  region.left, region.top, region.right, region.bottom);
    explanationNotes_.push_back(WindowName() + text);
    return true;
}

void GameScreen::RememberMiss(const Rect& region, int window_width,
                              std::shared_ptr<const WindowSnapshot> frame,
                              std::optional<Point> marker) {
    if (searchPhase_ < 1 || searchPhase_ > kFullCycle) {
        return;
    }
    MissesOf(gameWindow_).phases[static_cast<size_t>(searchPhase_)] =
        Miss{gameWindow_, view_.get(), region, window_width, std::move(frame), marker};
}

GameScreen::AloneSearch GameScreen::SearchRegionAlone(const Rect& region, int window_width) {
    // A search that may end a cycle of misses keeps the whole window's picture, for the other
    // views; any other needs only what its searches reach, and what a read reaches once found.
    if (wholeWindowReads_ || searchPhase_ == 7 || (missesInRow_ + 1) % kFullCycle == 0) {
        return AloneSearch::NeedsWindow;
    }
    std::optional<WindowSnapshot> area =
        view_->CaptureGameArea(previousRect_, SearchReach(region), smoothSolve_);
    if (!area) {
        return AloneSearch::NeedsWindow;
    }
    auto frame = std::make_shared<const WindowSnapshot>(std::move(*area));
    if (RepeatsMiss(region, window_width, *frame)) {
        frame_ = std::move(frame);
        Lose();
        return AloneSearch::Missed;
    }
    SearchNotes notes = Notes(frame);
    const std::optional<Location> at =
        SearchMarkers(*frame, *view_, region, window_width, NeighbourRound::Second, notes);
    if (notes.lastMarker) {
        lastMarkerPoint_ = *notes.lastMarker;
    }
    if (!at) {
        RememberMiss(region, window_width, frame, notes.lastMarker);
        frame_ = std::move(frame);
        Lose();
        return AloneSearch::Missed;
    }
    // Found: the frame is widened to what the read reaches from there. The searches are a
    // function of the pixels they reach: while those are unchanged in the wider picture, the
    // location stands without searching again.
    const int width = previousRect_.right - previousRect_.left + 1;
    const int height = previousRect_.bottom - previousRect_.top + 1;
    const Rect whole{0, 0, view_->GameWidth(width) - 1, view_->GameHeight(height) - 1};
    if (!FrameCovers(*frame, whole, ReadReach(at->origin))) {
        std::optional<WindowSnapshot> wider = view_->CaptureGameArea(
            previousRect_, BoundingRect(frame->Bounds(), ReadReach(at->origin)), smoothSolve_);
        if (!wider || !FrameCovers(*wider, whole, ReadReach(at->origin)) ||
            !SamePixelsIn(*wider, *frame)) {
            // Changed under the search (or past the window): searched again in the whole
            // window.
            explanation_.clear();
            return AloneSearch::NeedsWindow;
        }
        frame = std::make_shared<const WindowSnapshot>(std::move(*wider));
    }
    frame_ = std::move(frame);
    areaFrame_ = true;
    wholeGame_ = whole;
    Keep(*at);
    return AloneSearch::Located;
}

void GameScreen::Apply(Found found) {
    view_ = std::move(found.view);
    viewWindow_ = gameWindow_;
    frame_ = std::move(found.frame);
    wholeGame_ = {0, 0, frame_->width() - 1, frame_->height() - 1};
    Keep(found.at);
}

bool GameScreen::EnsureWindowFrame() {
    if (windowFrame_ && !windowFrame_->empty()) {
        return true;
    }
    std::optional<WindowSnapshot> snapshot = TakeSnapshot(gameWindow_);
    if (!snapshot || snapshot->empty()) {
        return false;
    }
    windowFrame_ = std::make_shared<const WindowSnapshot>(std::move(*snapshot));
    return true;
}

bool GameScreen::VerifyEdgeMarker(Point p) const {
    return frame_ && tresmic::VerifyEdgeMarker(*frame_, p);
}

bool GameScreen::IsGameLocated() const {
    return gameWindow_ != kNoWindow && location_.origin.x != 0 && location_.origin.y != 0;
}

bool GameScreen::IsGameWindowForeground() const {
    return IsGameLocated() && desktop_.ForegroundWindow() == gameWindow_;
}

void GameScreen::BringGameWindowToFront() {
    desktop_.ActivateWindow(gameWindow_);
}

void GameScreen::ResetBrowserZoom() {
    input_.KeyDown(kVirtualKeyControl);
    input_.KeyDown(kVirtualKeyZero);
    input_.KeyUp(kVirtualKeyZero);
    input_.KeyUp(kVirtualKeyControl);
}

Rect GameScreen::GameExtentOf(const Location& at) {
    const int x = at.origin.x;
    const int y = at.origin.y;
    if (at.layout == BoardMarkerLayout) {
        // The word area's top left to the letter rows' bottom right, the board marker included.
        return {x - 117, y - 277, x + kBoardMarkerDx + 7, y + 100};
    }
    // The edge marker, its caption and rim, and the start button beside it.
    return {x - 3, y - 28, x + 140, y + 28};
}

Rect GameScreen::GameExtentOnScreen(const Rect& window) const {
    const Rect e = ToWindowRect(GameExtent());
    return {window.left + e.left, window.top + e.top, window.left + e.right, window.top + e.bottom};
}

bool GameScreen::GameOffScreen() const {
    if (gameWindow_ == kNoWindow) {
        return false;
    }
    const std::optional<Rect> window = desktop_.WindowRect(gameWindow_);
    const MonitorList monitors = ScreenMonitors(desktop_, input_);
    if (!window || monitors.empty()) {
        return false;
    }
    // Off-screen is off every monitor: the game may stand on any of them, not in a gap.
    if (IsGameLocated()) {
        return !AreaOnMonitors(monitors, GameExtentOnScreen(*window));
    }
    // A game lost for a moment between two screens is found again within one cycle of the
    // search regions. A maximised window's frame may hang a few pixels over the edges; more
    // than that hides part of the page.
    constexpr int kFrameSlack = 16;
    return missesInRow_ >= 6 &&
           !AreaOnMonitors(monitors, {window->left + kFrameSlack, window->top + kFrameSlack,
                                      window->right - 1 - kFrameSlack,
                                      window->bottom - 1 - kFrameSlack});
}

bool GameScreen::GameSpansDensities() const {
    if (!IsGameLocated()) {
        return false;
    }
    const std::optional<Rect> window = desktop_.WindowRect(gameWindow_);
    return window && AreaSpansDensities(desktop_.Monitors(), GameExtentOnScreen(*window));
}

Point GameScreen::ToWindowPoint(Point game_point) const {
    if (gameWindow_ != viewWindow_) {
        return game_point;
    }
    return view_->ToWindow(game_point);
}

Rect GameScreen::ToWindowRect(const Rect& game_rect) const {
    if (gameWindow_ != viewWindow_) {
        return game_rect;
    }
    return view_->ToWindow(game_rect);
}

Rect GameScreen::ButtonRect(int index) const {
    if (index < 0 || index >= kButtonRectCount) {
        return Rect{0, 10, 0, 10};
    }
    return buttonRect_[static_cast<size_t>(index)];
}

// ---- the board reader ------------------------------------------------------------------------

BoardValues GameScreen::NoBoard() const {
    BoardValues none = lastRead_;
    none.BoardState = BaseBoardState;
    return none;
}

BoardValues GameScreen::ReadBoard() {
    location_.layout = EdgeMarkerLayout;
    // The button is looked at once for the locating and the read: each look is a request to
    // the window system.
    if (PrimaryButtonDown()) {
        return locatedLastTime_ ? BoardValues(lastRead_) : NoBoard();
    }
    if (ReadWaitsForNextBeat()) {
        return NoBoard();
    }
    if (!LocateWithButtonUp()) {
        return NoBoard();
    }
    if (ReadWaitsForNextBeat()) {
        return NoBoard();
    }
    return ReadWithButtonUp();
}

bool GameScreen::ReadWaitsForNextBeat() {
    // A heartbeat's locate and read follow each other within a few milliseconds; heartbeats
    // are hundreds apart.
    constexpr std::uint32_t kSameHeartbeatMs = 50;
    if (!readWaitsAfterSearch_ || !searchedTick_) {
        return false;
    }
    const bool same = clock_.TickCount() - *searchedTick_ <= kSameHeartbeatMs;
    searchedTick_.reset();
    if (same) {
        explanationNotes_.push_back(WindowName() +
                                    ": located by a search; read at the next heartbeat");
    }
    return same;
}

BoardValues GameScreen::ReadLocatedBoard() {
    if (PrimaryButtonDown()) {
        return lastRead_;
    }
    return ReadWithButtonUp();
}

BoardValues GameScreen::ReadWithButtonUp() {
    if (!frame_) {
        return NoBoard();
    }
    Rect& game_over = buttonRect_[kGameOverButton];
    if (areaFrame_) {
        if (const BoardRead* same =
                memo_.Unchanged(*frame_, location_.origin, location_.layout, game_over)) {
            // The same pixels read from the same place read the same.
            ++unchangedReads_;
            lastRead_ = *same;
            game_over = same->gameOverRect;
            CaptureButtonImages();
            return lastRead_;
        }
    }
    const Rect game_over_before = game_over;
    Location at = location_;
    at.buttonRect = buttonRect_;
    BoardRead read = ReadBoardAt(*frame_, *view_, at, textRecog_);
    game_over = read.gameOverRect;
    if (read.refused) {
        // What could be either of two letters is not played on: the board reads as none, and
        // the page is put back to 100 %, where it reads exactly.
        BoardRead none;
        none.LetterGridOrigin = read.LetterGridOrigin;
        none.gameOverRect = read.gameOverRect;
        lastRead_ = none;
        AskZoomResetForRefusedRead();
        if (explaining_) {
            explanationNotes_.push_back(
                "read refused: below 100 % a tile or letter button could be either of two "
                "letters");
        }
        return lastRead_;
    }
    if (view_->LeavesLinesOut()) {
        refusedReadResetAsked_ = false;
    }
    lastRead_ = read;
    CaptureButtonImages();
    if (areaFrame_) {
        memo_.Remember(*frame_, read, location_.origin, location_.layout, game_over_before);
    } else {
        memo_.Forget();
    }
    return read;
}

char GameScreen::ReadTileLetter(const Rect& rect) const {
    if (!frame_) {
        return '.';
    }
    return tresmic::ReadTileLetter(*frame_, *view_, rect);
}

Rect GameScreen::ButtonPictureRect(size_t index) const {
    if (index == kStartButton && location_.layout == EdgeMarkerLayout) {
        return YellowButtonAround(location_.origin, kYellowStartButtonTopPx);
    }
    if (index == kGameOverButton) {
        return lastRead_.gameOverPicture;
    }
    return buttonRect_[index];
}

void GameScreen::CaptureButtonImages() {
    for (size_t i = 0; i < ButtonImage.size() && i < lastRead_.BoardState.size(); ++i) {
        if (lastRead_.BoardState[i] == 'X' && ButtonImage[i].empty()) {
            ButtonImage[i] = CaptureArea(*frame_, ButtonPictureRect(i));
        }
    }
}

std::string GameScreen::LastExplanation() const {
    std::string text;
    for (const std::string& note : explanationNotes_) {
        text += note + "\n";
    }
    for (const SearchTry& search : explanation_) {
        char region[96];
        std::snprintf(region, sizeof region, "region (%d, %d, %d, %d)", search.region.left,
                      search.region.top, search.region.right, search.region.bottom);
        text += search.window + ", view " + search.view + ", " + region +
                ": edge markers 998, 997, 996 and board marker 157 searched; " + search.outcome;
        if (search.outcome.find("located") == std::string::npos ||
            search.outcome.find("refused") != std::string::npos) {
            text += "; " + (search.frame ? NearestMissText(search) : std::string("frame not kept"));
        }
        text += "\n";
    }
    if (text.empty()) {
        text = "nothing searched yet\n";
    }
    return text;
}

}  // namespace tresmic
