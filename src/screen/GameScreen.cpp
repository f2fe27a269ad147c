#include "screen/GameScreen.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <optional>

#include "engine/BoardValues.h"
#include "platform/Input.h"
#include "vision/Capture.h"
#include "vision/GlyphTable.h"
#include "vision/Resources.h"
#include "platform/ScreenMonitors.h"
#include "vision/SmoothScale.h"
#include "vision/TemplateSearch.h"

namespace tresmic {

WindowHandle MainWindowHandle = kNoWindow;
const std::string BaseBoardState = "......";
std::array<PixelBuffer, kButtonRectCount> ButtonImage;

namespace {

// The yellow buttons (start, next game) from the centre of their edge marker: 160 pixels wide,
// from 5 left of the marker, down to 15 below it, their top this far above it. Their read and
// clicked rectangles cover only the middle of the caption ("AY N" of "PLAY NOW"); the display
// shows the whole button. It cannot be made to fit those rectangles: the marker's check wants
// the caption from 35 to 140 pixels right of the marker.
constexpr int kYellowStartButtonTopPx = 31;
constexpr int kYellowNextButtonTopPx = 30;
Rect YellowButtonAround(Point marker, int top_px) {
    return {marker.x - 5, marker.y - top_px, marker.x + 154, marker.y + 15};
}

constexpr std::string_view kExcludedClasses[] = {
    "ThumbnailClass",
    "Button",
    "Shell_TrayWnd",
    "Progman",
    "SysListView32",
    "SHELLDLL_DefView",
    "SysHeader",
    "CabinetWClass",
    "Desktop User Picture",
    "DV2ControlHost",
    "SideBar",
    "tooltips_class",
    "WorkerW",
    "Internet Explorer_Hidden",
    "ComboLBox",
    "ThumbnailStackClass",
    "#32770",
    "libBRDlg",
    "TCallMonitorForm",
    "HwndWrapper",
    "WindowsForms",
    "ACMON",
    "YahooBuddyMain",
    "ROCKETDOCK",
    "wndclass NumLock OSD",
    "BasicWindow",
    "TStarForm",
    "RfFloatingBar",
    "TForm1",
    "Afx:0000000000400000:0",
    "CompatWindowDesktop",
    "StartMenuSearchPane",
    "MagnifierWindow",
    "SymHTMLDialog",
    "Windows.UI.Core.CoreWindow",
    "PokkiSimpleAppClass",
    "OSKMainClass",
    "CisMainWizard",
    "OtakuSoftware",
    "Qt5QWindow",
};

constexpr std::string_view kWindowsBrowsers[] = {"IEFrame", "Chrome_WidgetWin_1",
                                                 "MozillaWindowClass"};
// X11 class names carry WM_CLASS's instance and class, so these match either. Firefox's class
// is "firefox" ("firefox-esr" for the extended-support release), "Firefox" in some builds.
constexpr std::string_view kX11Browsers[] = {"Chromium", "Google-chrome", "firefox", "Firefox",
                                             "Microsoft-edge", "Brave-browser", "Vivaldi",
                                             "Opera"};

constexpr int kBoardMarker = 157;
constexpr int kEdgeMarkers[3] = {998, 997, 996};  // C, B, A: the order they are tried in
constexpr int kEdgeTolerance = 35;
// The game's pixels solved from a smoothed picture miss their colours by up to about 30 levels
// at sharp edges (Chromium's at 125 % and 150 %, kept with 256 colours): under a smoothed scale
// the buttons, the game-over button and the result's digits are matched with at least this
// much. The edge marker keeps its own: wider, it passes a smoothed button's plain border.
constexpr int kSmoothedTolerance = 40;
// The board marker's own pixels miss by at most this much.
constexpr int kSmoothedMarkerTolerance = 24;
// The word tiles' flat white stays within a few levels of its own.
constexpr int kSmoothedTileTolerance = 6;
// The tiles' extents: their white's pixels whose blends are all that white keep it within a
// level (a picture kept with fewer colours moves it by one); a white line beside another
// colour is solved a few levels off it and must not pass.
constexpr int kSmoothedTileEdgeTolerance = 1;
// Fewer of the tiles' white than one tile shows around its letter is no tile.
constexpr int kTileWhitePixels = 150;
// Where the board marker sits relative to the reference point.
constexpr int kBoardMarkerDx = 273;
constexpr int kBoardMarkerDy = 226;
constexpr Colour kTileColour = 0xFAFAFA;
constexpr int kVirtualKeyControl = 0x11;
constexpr int kVirtualKeyZero = 0x30;
constexpr std::uint32_t kZoomResetDelayMs = 3000;
// The best-fitting scales searched for the game after a full cycle of misses.
constexpr int kScaleCandidates = 3;
constexpr size_t kChildTitleMax = 16767;
// Pixels of the word tiles' white that a window shows when a board is on it: two tiles' worth.
constexpr int kBoardTilePixels = 2 * 24 * 24;
// Pixels of the edge marker's orange rim that VerifyEdgeMarker asks for beside a marker.
constexpr int kRimPixels = 10;
// Searches in a row that cover the whole window once.
constexpr int kFullCycle = 6;

// Template pairs (normal, pale) of buttons 0, 1, 2 and of the game-over button.
constexpr int kButtonTemplates[3][2] = {{211, 212}, {207, 208}, {205, 206}};
constexpr int kGameOverTemplates[2] = {209, 210};
constexpr int kButtonTolerance = 25;
constexpr int kGameOverTolerance = 30;

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

bool ContainsIgnoringCase(std::string_view text, std::string_view part) {
    const auto it =
        std::search(text.begin(), text.end(), part.begin(), part.end(), [](char a, char b) {
            return std::tolower(static_cast<unsigned char>(a)) ==
                   std::tolower(static_cast<unsigned char>(b));
        });
    return it != text.end() || part.empty();
}

// Sets the searches' tolerance for a group of searches and puts it back to 0 on every way out.
class ToleranceScope {
  public:
    explicit ToleranceScope(int tolerance) { ColourTolerance = tolerance; }
    ~ToleranceScope() { ColourTolerance = 0; }
    ToleranceScope(const ToleranceScope&) = delete;
    ToleranceScope& operator=(const ToleranceScope&) = delete;
};

// Makes the snapshot's unknown lines those of the game read below 100 % for a group of searches,
// and puts back what was there on every way out. With no zoom kept the lines are empty, and the
// searches run as they always do.
class UnknownLinesScope {
  public:
    explicit UnknownLinesScope(const UnknownLines& lines) : before_(SnapshotUnknownLines) {
        SnapshotUnknownLines = &lines;
    }
    ~UnknownLinesScope() { SnapshotUnknownLines = before_; }
    UnknownLinesScope(const UnknownLinesScope&) = delete;
    UnknownLinesScope& operator=(const UnknownLinesScope&) = delete;

  private:
    const UnknownLines* before_;
};

int TileTemplate(char letter) {
    if (letter == 'y') {
        return 204;
    }
    if (letter == 'z') {
        return 203;
    }
    return 179 + (letter - 'a');
}

}  // namespace

std::span<const std::string_view> BrowserClassNames(WindowSystem system) {
    if (system == WindowSystem::X11) {
        return kX11Browsers;
    }
    return kWindowsBrowsers;
}

std::span<const std::string_view> ExcludedClassNames() {
    return kExcludedClasses;
}

GameScreen::GameScreen(Desktop& desktop, Input& input, Clock& clock)
    : desktop_(desktop),
      input_(input),
      clock_(clock),
      windowChangeTick_(clock.TickCount()),
      lastBoardState_(BaseBoardState) {
    buttonRect_.fill(Rect{0, 10, 0, 10});
}

GameScreen::~GameScreen() {
    WindowSnapshot = PixelBuffer();
    WindowSnapshotOrigin = {0, 0};
}

bool GameScreen::PrimaryButtonDown() const {
    return IsPrimaryButtonDown(input_);
}

// ---- the finder ------------------------------------------------------------------------------

std::vector<WindowHandle> GameScreen::CollectCandidateWindows() const {
    std::vector<WindowHandle> out;
    for (const WindowRecord& w : desktop_.TopLevelWindows()) {
        if (!w.visible || w.minimised) {
            continue;
        }
        if (w.title.empty()) {
            continue;
        }
        const bool excluded =
            std::any_of(std::begin(kExcludedClasses), std::end(kExcludedClasses),
                        [&w](std::string_view part) { return Contains(w.class_name, part); });
        if (excluded) {
            continue;
        }
        if (Contains(w.title, "Microsoft Store")) {
            continue;
        }
        const long long width = static_cast<long long>(w.rect.right) - w.rect.left;
        const long long height = static_cast<long long>(w.rect.bottom) - w.rect.top;
        if (width <= 450 || height <= 400) {
            continue;
        }
        out.push_back(w.handle);
    }
    return out;
}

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
    if (gameWindow_ != kNoWindow && (origin_.x != 0 || origin_.y != 0)) {
        if (cachedGameWindow_ == kNoWindow) {
            // Confirm that the game's reference point really shows this window before trusting
            // it over windows that may later cover it.
            if (gameWindowState_.exists) {
                const Rect& rect = gameWindowState_.rect;
                const Point at = ToWindowPoint(origin_);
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

std::vector<WindowHandle> GameScreen::TryOrder() const {
    const WindowHandle desktop_window = desktop_.DesktopWindow();
    std::vector<WindowHandle> order;
    for (WindowHandle candidate : CollectCandidateWindows()) {
        if (candidate != MainWindowHandle && candidate != desktop_window) {
            order.push_back(candidate);
        }
    }
    if (!order.empty()) {
        std::stable_partition(order.begin() + 1, order.end(),
                              [this](WindowHandle w) { return IsBrowserWindow(w); });
    }
    return order;
}

Rect GameScreen::SearchRegion(int phase, int w, int h) const {
    switch (phase) {
        case 1:
            return {0, 0, w / 2, h / 2};
        case 2:
            return {w / 2, 0, w, h / 2};
        case 3:
            return {0, h / 2, w / 2, h};
        case 4:
            return {w / 2, h / 2, w, h};
        case 5:
            return {w / 2 - 30, 0, w / 2 + 30, h};
        case 6:
            return {0, h / 2 - 30, w, h / 2 + 30};
        default:
            return {lastMarkerPoint_.x - 25, lastMarkerPoint_.y - 25, lastMarkerPoint_.x + 25,
                    lastMarkerPoint_.y + 25};
    }
}

bool GameScreen::FindTemplate(int resource_id, const Rect& region, Point& centre) const {
    return FindResourceTemplateInArea(gameWindow_, resource_id, region.left, region.top,
                                      region.right, region.bottom, centre);
}

bool GameScreen::FindBoardMarker(const Rect& region, Point& centre) const {
    if (!scaleSmoothed_) {
        return FindTemplate(kBoardMarker, region, centre);
    }
    const PixelBuffer area =
        CaptureArea(gameWindow_, region.left, region.top, region.right, region.bottom);
    if (FindNearestTemplate(area, LoadResourceBitmap(kBoardMarker), kSmoothedMarkerTolerance,
                            centre) < 0) {
        return false;
    }
    centre = {centre.x + region.left, centre.y + region.top};
    return true;
}

bool GameScreen::FindEdgeMarker(const Rect& region, Point& centre) const {
    ToleranceScope scope(kEdgeTolerance);
    return std::any_of(std::begin(kEdgeMarkers), std::end(kEdgeMarkers),
                       [&](int id) { return FindTemplate(id, region, centre); });
}

bool GameScreen::LocateGameArea() {
    boardLayout_ = EdgeMarkerLayout;
    if (PrimaryButtonDown()) {
        return locatedLastTime_;
    }
    return LocateWithButtonUp();
}

bool GameScreen::LocateWithButtonUp() {
    const UnknownLinesScope unknown(zoomLines_);
    if (!FindGameWindow()) {
        locatedLastTime_ = false;
        origin_ = {0, 0};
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
    const bool settling = resized && gameWindow_ == previousWindow_ &&
                          previousRect_.right > previousRect_.left;
    if (resized) {
        locatedLastTime_ = false;
    }
    previousRect_ = rect;
    if (gameWindow_ != previousWindow_) {
        locatedLastTime_ = false;
        zoomResetPending_ = true;
        windowChangeTick_ = clock_.TickCount();
        contentLooksZoomed_ = false;
        zoomRetryArmed_ = true;
        smoothedScaleSeen_ = false;
        refusedReadResetAsked_ = false;
    }
    if (zoomResetPending_ && desktop_.ForegroundWindow() == gameWindow_ &&
        clock_.TickCount() - windowChangeTick_ >= kZoomResetDelayMs) {
        zoomResetPending_ = false;
        if (IsBrowserWindow()) {
            ResetBrowserZoom();
            // The page is drawn at 100 % from now on: a zoom below it read so far is gone.
            if (ZoomedOut()) {
                ClearScale();
            }
        }
    }
    previousWindow_ = gameWindow_;
    if (gameWindow_ != scaleWindow_) {
        ClearScale();
    }

    searchPhase_ += 1;
    if (searchPhase_ >= 7) {
        searchPhase_ = 1;
    }
    if (locatedLastTime_) {
        searchPhase_ = 7;
    }
    if (settling) {
        origin_ = {0, 0};
        return false;
    }
    const int game_w = ZoomedOut() ? zoomOut_.GameWidth(w) : scale_.GameWidth(w);
    const int game_h = ZoomedOut() ? zoomOut_.GameHeight(h) : scale_.GameHeight(h);
    bool located = SearchRegionForGame(SearchRegion(searchPhase_, game_w, game_h), game_w);
    missesInRow_ = located ? 0 : missesInRow_ + 1;
    if (!located && missesInRow_ % 6 == 0) {
        // A whole cycle of searches missed the game at the scale tried: the page may be drawn
        // at another display scale or zoom (or the same one, moved by a fraction of a game
        // pixel).
        if (ZoomedOut()) {
            // The zoom kept is given up; the scales are fitted to the window's own picture.
            WindowSnapshot = std::move(windowPicture_);
            ClearScale();
        }
        located = TryDisplayScales() || TrySmoothScales() || TryZoomOut();
        if (located) {
            missesInRow_ = 0;
        } else {
            ClearScale();
            windowPicture_ = PixelBuffer();
        }
    } else if (located && searchPhase_ != 7 && scale_.IsNative() && !ZoomedOut() &&
               boardLayout_ == EdgeMarkerLayout && ReadButtonFlag(kStartButton) == '.') {
        // The edge marker's tolerance lets it match the flat border of a scaled button too: a
        // new edge-marker location beside which the start button does not show is checked
        // once against the display scales, and a scale under which the game is located as
        // well wins. The start screen at 1x shows its button and is left as it is.
        const Point marker = lastMarkerPoint_;
        const bool left_third = markerInLeftThird_;
        if (!TryDisplayScales() && !TrySmoothScales()) {
            lastMarkerPoint_ = marker;
            markerInLeftThird_ = left_third;
            boardLayout_ = EdgeMarkerLayout;
            // The marker's tolerance passes a smoothed button's border as well: under a
            // smoothed game that could not be read nothing found with it is trusted.
            if (smoothedScaleSeen_) {
                located = false;
                origin_ = {0, 0};
                locatedLastTime_ = false;
            }
        }
    }
    if (located) {
        tryMisses_ = 0;
        smoothedScaleSeen_ = false;
        contentLooksZoomed_ = false;
        zoomRetryArmed_ = true;
    } else if (missesInRow_ % kFullCycle == 0) {
        RetryZoomResetIfZoomed(w, h);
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
    return located;
}

void GameScreen::RetryZoomResetIfZoomed(int w, int h) {
    // The window-change reset is sent once; a page zoomed later (Ctrl+plus, the wheel with Ctrl
    // held) loses the game for good without another one. A board seen by its tiles' white
    // alone is taken for a zoomed one: a page without the game rarely shows that exact white.
    if (!contentLooksZoomed_ && (zoomRetryArmed_ || zoomResetPending_) &&
        !WindowSnapshot.empty()) {
        contentLooksZoomed_ = CountColourInArea(gameWindow_, kTileColour, 0, 0, w - 1, h - 1, 0) >=
                              kBoardTilePixels;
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
    boardLayout_ = EdgeMarkerLayout;
    windowPicture_ = PixelBuffer();
    if (SearchGameArea(region, window_width)) {
        return true;
    }
    // A window that vanished since the enumeration leaves nothing to search.
    if (TakeSnapshot(gameWindow_)) {
        if (!scale_.IsNative()) {
            // Everything below, and every read of the board, works on the game's own pixels.
            windowPicture_ = std::move(WindowSnapshot);
            WindowSnapshot = GamePixels(windowPicture_);
        } else if (ZoomedOut()) {
            windowPicture_ = std::move(WindowSnapshot);
            ZoomedOutPixels pixels = ZoomOutToGamePixels(windowPicture_, zoomOut_);
            WindowSnapshot = std::move(pixels.game);
            zoomLines_ = std::move(pixels.unknown);
        }
        if (SearchMarkers(region, window_width)) {
            return true;
        }
    }
    origin_ = {0, 0};
    locatedLastTime_ = false;
    ColourTolerance = 0;
    return false;
}

bool GameScreen::SearchMarkers(const Rect& region, int window_width) {
    markerInLeftThird_ = false;
    Point p;
    if (FindEdgeMarker(region, p)) {
        lastMarkerPoint_ = p;
        if (VerifyEdgeMarker(p)) {
            const bool left_third = p.x < window_width / 3;
            origin_ = p;
            SetBoardGeometry();
            // The edge marker's tolerance and the loose counts around it also pass the
            // yellow button drawn zoomed, where no button can be read or clicked. In the
            // left third the marker belongs to the start screen, whose start button shows
            // at its own size beside it.
            if (!left_third || StartButtonBesideMarker(p)) {
                lastMarkerPoint_ = p;
                markerInLeftThird_ = left_third;
                ColourTolerance = 0;
                locatedLastTime_ = true;
                return true;
            }
            if (scale_.IsNative()) {
                contentLooksZoomed_ = true;
            }
        }
    }
    Point q;
    if (FindBoardMarker(region, q)) {
        lastMarkerPoint_ = q;
        origin_ = {q.x - kBoardMarkerDx, q.y + kBoardMarkerDy};
        SetBoardGeometry();
        boardLayout_ = BoardMarkerLayout;
        locatedLastTime_ = true;
        return true;
    }
    return false;
}

bool GameScreen::StartButtonBesideMarker(Point& marker) {
    if (ReadButtonFlag(kStartButton) == 'X') {
        return true;
    }
    if (ZoomedOut() && zoomFirstRound_) {
        startButtonMissed_ = true;
    } else if (ZoomedOut()) {
        // The same neighbours the template search weighs against its first match.
        for (const Point step : {Point{1, 0}, Point{0, 1}, Point{1, 1}}) {
            const Point next{marker.x + step.x, marker.y + step.y};
            origin_ = next;
            SetBoardGeometry();
            if (VerifyEdgeMarker(next) && ReadButtonFlag(kStartButton) == 'X') {
                marker = next;
                return true;
            }
        }
        origin_ = marker;
        SetBoardGeometry();
    }
    return false;
}

bool GameScreen::TryDisplayScales() {
    PixelBuffer picture =
        scale_.IsNative() ? std::move(WindowSnapshot) : std::move(windowPicture_);
    if (picture.empty()) {
        return false;
    }
    const PixelatedFit fit(picture);
    // The display's DPI setting names the likeliest factor: found under it, the game spares
    // the fits of all the others. A wrong hint only costs its own fit.
    const std::optional<double> hinted =
        UsualFactorNear(desktop_.ScaleHint(gameWindow_).value_or(1.0));
    if (hinted) {
        ++scaleFactorsFitted_;
        const std::optional<ScaleCandidate> candidate = fit.Fit(*hinted);
        if (candidate && LocateAtScale(candidate->scale, picture)) {
            return true;
        }
    }
    std::vector<ScaleCandidate> found;
    for (double factor : UsualScaleFactors()) {
        if (hinted && factor == *hinted) {
            continue;
        }
        ++scaleFactorsFitted_;
        if (const std::optional<ScaleCandidate> candidate = fit.Fit(factor)) {
            found.push_back(*candidate);
        }
    }
    for (const DisplayScale& scale : BestScaleCandidates(std::move(found), kScaleCandidates)) {
        if (LocateAtScale(scale, picture)) {
            return true;
        }
    }
    // Nothing fits: the snapshot goes back as it was taken.
    if (scale_.IsNative()) {
        WindowSnapshot = std::move(picture);
    } else {
        WindowSnapshot = GamePixels(picture);
        windowPicture_ = std::move(picture);
    }
    ColourTolerance = 0;
    return false;
}

bool GameScreen::LocateAtScale(const DisplayScale& scale, PixelBuffer& picture) {
    // A pixelated scale is searched with the exact tolerances, even when a smoothed one was
    // kept before.
    const bool was_smoothed = scaleSmoothed_;
    scaleSmoothed_ = false;
    WindowSnapshot = scale.ToGamePixels(picture);
    if (SearchEveryRegion()) {
        scale_ = scale;
        scaleWindow_ = gameWindow_;
        windowPicture_ = std::move(picture);
        return true;
    }
    scaleSmoothed_ = was_smoothed;
    return false;
}

bool GameScreen::SearchEveryRegion() {
    const int w = WindowSnapshot.width() - 1;
    const int h = WindowSnapshot.height() - 1;
    // The regions in the order of an uncached search, so that the marker found first is the
    // one a search at 1x would find.
    for (int phase = 1; phase <= 6; ++phase) {
        boardLayout_ = EdgeMarkerLayout;
        if (SearchMarkers(SearchRegion(phase, w, h), w)) {
            return true;
        }
    }
    return false;
}

bool GameScreen::TrySmoothScales() {
    smoothedScaleSeen_ = false;
    if (scaleSmoothed_ || WindowSnapshot.empty()) {
        return false;
    }
    PixelBuffer kept = std::move(WindowSnapshot);
    PixelBuffer picture = scale_.IsNative() ? kept : windowPicture_;
    const DisplayScale kept_scale = scale_;
    for (const DisplayScale& scale : SmoothScaleCandidates(picture)) {
        scale_ = scale;
        scaleSmoothed_ = true;
        WindowSnapshot = GamePixels(picture);
        if (SearchEveryRegion()) {
            scaleWindow_ = gameWindow_;
            windowPicture_ = std::move(picture);
            return true;
        }
        // A board's worth of tiles under a blend that explains the picture: a smoothed game,
        // though none of its markers could be matched.
        smoothedScaleSeen_ = smoothedScaleSeen_ ||
                             CountColourInArea(gameWindow_, kTileColour, 0, 0,
                                               WindowSnapshot.width() - 1,
                                               WindowSnapshot.height() - 1,
                                               kSmoothedTileTolerance) >= kBoardTilePixels;
    }
    scale_ = kept_scale;
    scaleSmoothed_ = false;
    WindowSnapshot = std::move(kept);
    boardLayout_ = EdgeMarkerLayout;
    ColourTolerance = 0;
    return false;
}

bool GameScreen::TryZoomOut() {
    PixelBuffer picture =
        scale_.IsNative() ? std::move(WindowSnapshot) : std::move(windowPicture_);
    if (picture.empty()) {
        return false;
    }
    const DisplayScale kept_scale = scale_;
    const bool kept_smoothed = scaleSmoothed_;
    const WindowHandle kept_window = scaleWindow_;
    // What the searches below leave behind when they do not locate the game is not kept.
    const Point kept_marker = lastMarkerPoint_;
    const bool kept_left_third = markerInLeftThird_;
    const bool kept_zoomed = contentLooksZoomed_;
    // Every phase of every zoom is a search of the whole picture: a picture without the board's
    // tiles (on every screen with a board marker) is not searched for the board marker, one
    // without the orange of the edge marker's rim not for the edge markers.
    const bool shows_tiles = CountColour(picture, kTileColour, 0) > 0;
    const bool shows_rim = CountColour(picture, MakeColour(255, 150, 0), 35) >= kRimPixels;
    // Zooms at which a start screen's marker showed without its button beside it, for the
    // second round.
    std::vector<ZoomOut> retry;
    auto locate_at = [&](const ZoomOut& zoom) {
        ClearScale();
        zoomOut_ = zoom;
        ZoomedOutPixels pixels = ZoomOutToGamePixels(picture, zoomOut_);
        WindowSnapshot = std::move(pixels.game);
        zoomLines_ = std::move(pixels.unknown);
        startButtonMissed_ = false;
        const bool located = SearchEveryRegion();
        if (!located && zoomFirstRound_ && startButtonMissed_) {
            retry.push_back(zoom);
        }
        return located;
    };
    auto keep = [&] {
        zoomFirstRound_ = false;
        scaleWindow_ = gameWindow_;
        windowPicture_ = std::move(picture);
        return true;
    };
    zoomFirstRound_ = true;
    for (double factor : ZoomOutFactors()) {
        if (!ZoomOutIsRead(factor) || (!shows_tiles && !shows_rim)) {
            continue;
        }
        // The game pixels' edges run through the marker's: the phase of the one nearest the
        // window's edge.
        auto phase = [factor](double edge) { return edge - std::round(edge / factor) * factor; };
        auto zoom_at = [&](double edge_x, double edge_y) {
            return ZoomOut{factor, phase(edge_x), phase(edge_y)};
        };
        bool located = false;
        // The board marker is matched exactly, at one phase.
        if (const std::optional<ZoomOutMatch> match =
                shows_tiles ? FindZoomedOut(picture, LoadResourceBitmap(kBoardMarker), factor)
                            : std::nullopt) {
            located = locate_at(zoom_at(match->edgeX, match->edgeY));
        } else if (shows_rim) {
            // The edge markers' tolerance passes them at several phases, and on other flat
            // borders: each phase they are found at is tried until one locates the game.
            const int q = ZoomOutPhaseCount(factor);
            for (int i = 0; i < q * q && !located; ++i) {
                const double px = ZoomOutPhase(factor, i % q);
                const double py = ZoomOutPhase(factor, i / q);
                for (int id : kEdgeMarkers) {
                    const PixelBuffer small =
                        ZoomOutPicture(LoadResourceBitmap(id), factor, px, py);
                    Point centre;
                    bool found = false;
                    {
                        ToleranceScope scope(kEdgeTolerance);
                        found = ::tresmic::FindTemplate(picture, small, centre);
                    }
                    if (found) {
                        located = locate_at(zoom_at(centre.x - small.width() / 2 + px,
                                                    centre.y - small.height() / 2 + py));
                        break;
                    }
                }
            }
        }
        if (located) {
            return keep();
        }
    }
    // The second round: the start button looked for beside the marker's neighbours too.
    zoomFirstRound_ = false;
    for (const ZoomOut& zoom : retry) {
        if (locate_at(zoom)) {
            return keep();
        }
    }
    ClearScale();
    scale_ = kept_scale;
    scaleSmoothed_ = kept_smoothed;
    scaleWindow_ = kept_window;
    lastMarkerPoint_ = kept_marker;
    markerInLeftThird_ = kept_left_third;
    contentLooksZoomed_ = kept_zoomed;
    if (scale_.IsNative()) {
        WindowSnapshot = std::move(picture);
    } else {
        WindowSnapshot = GamePixels(picture);
        windowPicture_ = std::move(picture);
    }
    boardLayout_ = EdgeMarkerLayout;
    ColourTolerance = 0;
    return false;
}

PixelBuffer GameScreen::GamePixels(const PixelBuffer& picture) const {
    if (!scaleSmoothed_) {
        return scale_.ToGamePixels(picture);
    }
    return UnblendSmoothScale(picture, scale_, scale_.GameWidth(picture.width()),
                              scale_.GameHeight(picture.height()));
}

void GameScreen::ClearScale() {
    scale_ = DisplayScale{};
    scaleSmoothed_ = false;
    scaleWindow_ = kNoWindow;
    zoomOut_ = ZoomOut{};
    zoomLines_ = UnknownLines{};
}

int GameScreen::Tolerance(int native) const {
    return scaleSmoothed_ ? std::max(native, kSmoothedTolerance) : native;
}

bool GameScreen::VerifyEdgeMarker(Point p) const {
    auto count = [this](const Rect& r, Colour colour, int tolerance) {
        return CountColourInArea(gameWindow_, colour, r.left, r.top, r.right, r.bottom, tolerance);
    };
    const Rect caption{p.x + 35, p.y - 8, p.x + 140, p.y + 10};
    if (count(caption, 0x212121, 5) < 50 && count(caption, 0x000000, 5) < 50) {
        return false;
    }
    const Colour orange = MakeColour(255, 150, 0);
    return count({p.x + 20, p.y + 12, p.x + 30, p.y + 28}, orange, 35) >= kRimPixels ||
           count({p.x + 20, p.y - 23, p.x + 30, p.y - 7}, orange, 35) >= kRimPixels;
}

void GameScreen::SetBoardGeometry() {
    buttonRect_.fill(Rect{0, 10, 0, 10});
    const int x = origin_.x;
    const int y = origin_.y;
    buttonRect_[kStartButton] = {x + 45, y - 28, x + 101, y - 2};
    buttonRect_[kFirstDialogOk] = {x + 43, y - 49, x + 100, y - 21};
    buttonRect_[kSecondDialogOk] = {x + 53, y - 34, x + 92, y - 9};
    buttonRect_[kGameOverButton] = {x + 45, y - 8, x + 99, y + 25};
    LetterGridOrigin = {x - 68, y + 56};
}

bool GameScreen::IsGameLocated() const {
    return gameWindow_ != kNoWindow && origin_.x != 0 && origin_.y != 0;
}

bool GameScreen::IsGameWindowForeground() const {
    return IsGameLocated() && desktop_.ForegroundWindow() == gameWindow_;
}

void GameScreen::BringGameWindowToFront() {
    desktop_.ActivateWindow(gameWindow_);
}

bool GameScreen::IsBrowserWindow() const {
    return IsBrowserWindow(gameWindow_);
}

bool GameScreen::IsBrowserWindow(WindowHandle window) const {
    const std::string class_name = desktop_.ClassName(window).substr(0, 99);
    for (std::string_view browser : BrowserClassNames(desktop_.System())) {
        if (Contains(class_name, browser)) {
            return true;
        }
    }
    return Contains(class_name, "ApplicationFrameWindow") &&
           FindChildByTitle(window, {"Microsoft Edge"}, {}, false) != kNoWindow;
}

void GameScreen::ResetBrowserZoom() {
    input_.KeyDown(kVirtualKeyControl);
    input_.KeyDown(kVirtualKeyZero);
    input_.KeyUp(kVirtualKeyZero);
    input_.KeyUp(kVirtualKeyControl);
}

WindowHandle GameScreen::FindChildByTitle(WindowHandle window,
                                          const std::vector<std::string>& required,
                                          const std::vector<std::string>& forbidden,
                                          bool case_sensitive) const {
    auto has = [case_sensitive](std::string_view title, const std::string& part) {
        return case_sensitive ? Contains(title, part) : ContainsIgnoringCase(title, part);
    };
    for (const TitledWindow& child : desktop_.DescendantTitles(window)) {
        const std::string_view title =
            std::string_view(child.title).substr(0, std::min(child.title.size(), kChildTitleMax));
        if (title.empty()) {
            continue;
        }
        const bool all_required = std::all_of(required.begin(), required.end(),
                                              [&](const std::string& r) { return has(title, r); });
        const bool none_forbidden =
            std::none_of(forbidden.begin(), forbidden.end(),
                         [&](const std::string& f) { return has(title, f); });
        if (all_required && none_forbidden) {
            return child.handle;
        }
    }
    return kNoWindow;
}

Rect GameScreen::GameExtent() const {
    const int x = origin_.x;
    const int y = origin_.y;
    if (boardLayout_ == BoardMarkerLayout) {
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
    if (gameWindow_ != scaleWindow_) {
        return game_point;
    }
    return ZoomedOut() ? zoomOut_.ToWindow(game_point) : scale_.ToWindow(game_point);
}

Rect GameScreen::ToWindowRect(const Rect& game_rect) const {
    if (gameWindow_ != scaleWindow_) {
        return game_rect;
    }
    return ZoomedOut() ? zoomOut_.ToWindow(game_rect) : scale_.ToWindow(game_rect);
}

Rect GameScreen::ButtonRect(int index) const {
    if (index < 0 || index >= kButtonRectCount) {
        return Rect{0, 10, 0, 10};
    }
    return buttonRect_[static_cast<size_t>(index)];
}

// ---- the board reader ------------------------------------------------------------------------

std::string GameScreen::ReadBoard() {
    boardLayout_ = EdgeMarkerLayout;
    // The button is looked at once for the locating and the read: each look is a request to
    // the window system.
    if (PrimaryButtonDown()) {
        return locatedLastTime_ ? lastBoardState_ : BaseBoardState;
    }
    if (!LocateWithButtonUp()) {
        return BaseBoardState;
    }
    return ReadWithButtonUp();
}

std::string GameScreen::ReadLocatedBoard() {
    if (PrimaryButtonDown()) {
        return lastBoardState_;
    }
    return ReadWithButtonUp();
}

std::string GameScreen::ReadWithButtonUp() {
    const UnknownLinesScope unknown(zoomLines_);
    Rect& game_over = buttonRect_[kGameOverButton];
    if (const BoardReading* same = area_.Unchanged(origin_, boardLayout_, game_over)) {
        // The same pixels read from the same place read the same.
        ++unchangedReads_;
        AvailableLetters = same->letters;
        WordPatterns = same->words;
        game_over = same->gameOverRect;
        CaptureButtonImages(same->state);
        lastBoardState_ = same->state;
        return same->state;
    }
    const Rect game_over_before = game_over;
    zoomedReadRefused_ = false;
    std::string state = BaseBoardState;
    state[1] = ReadButtonFlag(1);
    state[2] = ReadButtonFlag(2);
    state[0] = ReadButtonFlag(0);
    state[3] = ReadGameOverFlag();
    const int x = origin_.x;
    const int y = origin_.y;
    if (boardLayout_ == BoardMarkerLayout) {
        AvailableLetters = ReadLetterRow({x - 86, y + 43, x + 260, y + 68}) +
                           ReadLetterRow({x - 86, y + 73, x + 255, y + 100});
        ColourTolerance = scaleSmoothed_ ? kSmoothedTileEdgeTolerance : 0;
        const Rect area{x - 117, y - 277, x + 199, y - 3};
        const Point left = FindTilePixel(area, kScanLeftmost);
        const Point right = FindTilePixel(area, kScanRightmost);
        const int span = right.x - left.x;
        if (span >= 11 && span <= 54) {
            ReadWordColumn();
        } else {
            ReadWordRows();
        }
    } else {
        AvailableLetters.clear();
        WordPatterns.clear();
    }
    if (ZoomedOut() && boardLayout_ == BoardMarkerLayout &&
        state.find('X') == std::string::npos &&
        AvailableLetters.find_first_of(".?") != std::string::npos) {
        // Below 100 % a letter button that does not read would count as a letter used: the
        // words that hold it would drop out of the candidates. Under a dialog nothing is
        // played on the letters.
        zoomedReadRefused_ = true;
    }
    if (zoomedReadRefused_) {
        // What could be either of two letters is not played on: the board reads as none, and
        // the page is put back to 100 %, where it reads exactly.
        AvailableLetters.clear();
        WordPatterns.clear();
        lastBoardState_ = BaseBoardState;
        AskZoomResetForRefusedRead();
        return BaseBoardState;
    }
    if (ZoomedOut()) {
        refusedReadResetAsked_ = false;
    }
    CaptureButtonImages(state);
    lastBoardState_ = state;
    area_.Remember({state, AvailableLetters, WordPatterns, game_over}, origin_, boardLayout_,
                   game_over_before);
    return state;
}

char GameScreen::ReadButtonFlag(int index) {
    if (index < 0 || index > 2) {
        return '.';
    }
    const Rect& r = buttonRect_[static_cast<size_t>(index)];
    ToleranceScope scope(Tolerance(kButtonTolerance));
    Point p;
    for (int id : kButtonTemplates[index]) {
        if (FindTemplate(id, r, p)) {
            return 'X';
        }
    }
    return '.';
}

char GameScreen::ReadGameOverFlag() {
    const int x = origin_.x;
    const int y = origin_.y;
    Rect& over = buttonRect_[kGameOverButton];
    ToleranceScope scope(Tolerance(kGameOverTolerance));
    Point p;
    auto found_in = [&](const Rect& r) {
        over = r;
        gameOverPicture_ = r;  // the green buttons are their rectangles
        return FindTemplate(kGameOverTemplates[0], r, p) ||
               FindTemplate(kGameOverTemplates[1], r, p);
    };
    if (found_in(over) || found_in({x + 46, y + 19, x + 100, y + 55}) ||
        found_in({x + 43, y + 4, x + 105, y + 45})) {
        return 'X';
    }
    over = {x - 82, y - 66, x + 216, y + 86};
    Point marker;
    if (!FindEdgeMarker(over, marker) || !VerifyEdgeMarker(marker)) {
        return '.';
    }
    // Below 100 % the marker the game was located by may match a pixel before the place the
    // locating settled on: it is the same marker.
    const int before_x = origin_.x - marker.x;
    const int before_y = origin_.y - marker.y;
    if (ZoomedOut() && boardLayout_ == EdgeMarkerLayout && (before_x == 0 || before_x == 1) &&
        (before_y == 0 || before_y == 1)) {
        marker = origin_;
    }
    over = {marker.x + 30, marker.y - 12, marker.x + 152, marker.y + 15};
    gameOverPicture_ = YellowButtonAround(marker, kYellowNextButtonTopPx);
    return 'X';
}

namespace {

struct NearestLetter {
    char letter = '.';
    // Another letter's tile comes as near as the one taken.
    bool tied = false;
};

// The letter whose tile comes nearest by distance (negative: not within its tolerance); the
// first of a tie in a-z order, with the tie said.
template <typename Distance>
NearestLetter NearestTileLetter(Distance distance) {
    NearestLetter nearest;
    long long least = -1;
    for (char letter = 'a'; letter <= 'z'; ++letter) {
        const long long d = distance(letter);
        if (d >= 0 && (least < 0 || d < least)) {
            least = d;
            nearest = {letter, false};
        } else if (d >= 0 && d == least) {
            nearest.tied = true;
        }
    }
    return nearest;
}

}  // namespace

char GameScreen::ReadTileLetter(const Rect& rect) {
    if (UnknownLinesOf(gameWindow_) != nullptr) {
        // Read below 100 %: the piece's unknown lines are passed over, the letter whose tile it
        // comes nearest wins, and a piece that two letters fit as near is not taken for either.
        const ToleranceScope scope(10);
        const NearestLetter nearest = NearestTileLetter([&](char letter) {
            Point p;
            return NearestAreaInResourceBitmap(TileTemplate(letter), gameWindow_, rect, 10, p);
        });
        if (nearest.tied) {
            zoomedReadRefused_ = true;
            return '.';
        }
        return nearest.letter;
    }
    const PixelBuffer piece =
        CaptureArea(gameWindow_, rect.left, rect.top, rect.right, rect.bottom);
    if (scaleSmoothed_) {
        // The letter whose tile the piece comes nearest.
        return NearestTileLetter([&](char letter) {
                   Point p;
                   return FindNearestTemplate(LoadResourceBitmap(TileTemplate(letter)), piece,
                                              kSmoothedLetterTolerance, p);
               })
            .letter;
    }
    const ToleranceScope scope(10);
    for (char letter = 'a'; letter <= 'z'; ++letter) {
        Point p;
        if (FindInResourceBitmap(TileTemplate(letter), piece, p)) {
            return letter;
        }
    }
    return '.';
}

Point GameScreen::FindTilePixel(const Rect& area, ScanMode scan) const {
    Point p;
    FindColourInArea(gameWindow_, kTileColour, area.left, area.top, area.right, area.bottom, scan,
                     p);
    return p;
}

void GameScreen::ReadWordColumn() {
    WordPatterns.clear();
    const int x = origin_.x;
    const int y = origin_.y;
    const Rect area{x - 117, y - 277, x + 199, y - 3};
    const Point l = FindTilePixel(area, kScanLeftmost);
    const Point t = FindTilePixel(area, kScanTopmost);
    const Point b = FindTilePixel(area, kScanBottommost);
    std::string word;
    for (int k = 0; t.y + 23 + 25 * k < b.y + 10; ++k) {
        word += ReadTileLetter(
            {l.x + 4 + 2 * k, t.y + 6 + 25 * k, l.x + 20 + 2 * k, t.y + 16 + 25 * k});
    }
    WordPatterns.push_back(word);
}

void GameScreen::ReadWordRows() {
    WordPatterns.clear();
    const int x = origin_.x;
    const int y = origin_.y;
    int band_top = y - 277;
    while (band_top < y - 3) {
        const Point t = FindTilePixel({x - 117, band_top, x + 199, y - 3}, kScanTopmost);
        if (t.x < 0) {
            break;
        }
        const Rect band{x - 117, t.y, x + 199, t.y + 35};
        if (scaleSmoothed_ && CountColourInArea(gameWindow_, kTileColour, band.left, band.top,
                                                band.right, band.bottom,
                                                kSmoothedTileEdgeTolerance) < kTileWhitePixels) {
            // A few solved pixels of another white, not a row of tiles.
            band_top = t.y + 1;
            continue;
        }
        const Point l = FindTilePixel(band, kScanLeftmost);
        const Point r = FindTilePixel(band, kScanRightmost);
        const Point b = FindTilePixel(band, kScanBottommost);
        std::string word;
        for (int k = 0; l.x + 28 * (k + 1) < r.x + 10; ++k) {
            word += ReadTileLetter(
                {l.x + 4 + 28 * k, t.y + 11 - 2 * k, l.x + 22 + 28 * k, b.y - 4 - 2 * k});
        }
        WordPatterns.push_back(word);
        band_top = t.y + 35;
    }
}

std::string GameScreen::ReadLetterRow(const Rect& rect) {
    textRecog_.Init(gameWindow_, LetterFont);
    return textRecog_.ReadText(rect.left, rect.top, rect.right, rect.bottom, 0x000000, 0xFFFFFF, 75,
                               1, Tighten::Yes);
}

int GameScreen::ReadResultNumber() {
    const UnknownLinesScope unknown(zoomLines_);
    const Rect& over = buttonRect_[kGameOverButton];
    const int cx = (over.left + over.right) / 2;
    const int cy = (over.top + over.bottom) / 2;
    textRecog_.Init(gameWindow_, DigitFont);
    const std::string text = textRecog_.ReadText(cx - 27, cy - 59, cx + 28, cy - 34, 0x000000,
                                                 0xFFFFFF, Tolerance(25), 1, Tighten::Yes);
    return ParseNumber(text);
}

Rect GameScreen::ButtonPictureRect(size_t index) const {
    if (index == kStartButton && boardLayout_ == EdgeMarkerLayout) {
        return YellowButtonAround(origin_, kYellowStartButtonTopPx);
    }
    if (index == kGameOverButton) {
        return gameOverPicture_;
    }
    return buttonRect_[index];
}

void GameScreen::CaptureButtonImages(const std::string& state) {
    for (size_t i = 0; i < ButtonImage.size() && i < state.size(); ++i) {
        if (state[i] == 'X' && ButtonImage[i].empty()) {
            const Rect r = ButtonPictureRect(i);
            ButtonImage[i] = CaptureArea(gameWindow_, r.left, r.top, r.right, r.bottom);
        }
    }
}

}  // namespace tresmic
