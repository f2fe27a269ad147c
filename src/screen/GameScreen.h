#pragma once
// The game screen reader's façade: finds the browser window that shows the game (WindowChooser),
// locates the game in one frame of it under the views the screen may be drawn in (GameLocator,
// ScreenView) and reads the board off the same frame (BoardReader). Each pass takes one frame
// and passes it to every search; only what must last between heartbeats is kept here.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/PixelBuffer.h"
#include "platform/Clock.h"
#include "platform/Desktop.h"
#include "platform/Input.h"
#include "screen/AreaSnapshot.h"
#include "screen/BoardReader.h"
#include "screen/GameLocator.h"
#include "screen/GameScreenOps.h"
#include "screen/ScreenView.h"
#include "screen/WindowChooser.h"
#include "vision/TextRecog.h"

namespace tresmic {

// The picture of each of the game's buttons as first seen, index = board-state flag; slots are
// filled once and kept for the life of the process.
extern std::array<PixelBuffer, kButtonRectCount> ButtonImage;

class GameScreen final : public GameScreenOps {
  public:
    GameScreen(Desktop& desktop, Input& input, Clock& clock);
    ~GameScreen() override;
    GameScreen(const GameScreen&) = delete;
    GameScreen& operator=(const GameScreen&) = delete;

    // --- The finder ---
    // Chooses the game window: the cached one while it stays usable, else the candidate being
    // tried (the topmost first; see TryOrder). True when gameWindow is set.
    bool FindGameWindow();
    bool LocateGameArea() override;
    // The searches of one LocateGameArea call in one region of a new frame of the game window
    // (game pixels, edges inclusive); true when they locate the game.
    bool SearchRegionForGame(const Rect& region, int window_width);
    bool IsGameLocated() const override;
    bool HasGameWindow() const override { return gameWindow_ != kNoWindow; }
    bool IsGameWindowForeground() const override;
    void BringGameWindowToFront() override;
    std::vector<WindowHandle> CollectCandidateWindows() const {
        return tresmic::CollectCandidateWindows(desktop_);
    }
    // Whether a hit of an edge marker centred at p has the button's caption and rim around it,
    // in the last frame.
    bool VerifyEdgeMarker(Point p) const;
    std::vector<WindowHandle> TryOrder() const { return tresmic::TryOrder(desktop_, ownWindow_); }
    // The program's own main window, never taken for the game; kNoWindow while there is none.
    void SetOwnWindow(WindowHandle window) { ownWindow_ = window; }
    bool IsBrowserWindow() const { return tresmic::IsBrowserWindow(desktop_, gameWindow_); }
    // Sends Ctrl+0 to the foreground window.
    void ResetBrowserZoom();
    WindowHandle FindChildByTitle(WindowHandle window, const std::vector<std::string>& required,
                                  const std::vector<std::string>& forbidden,
                                  bool case_sensitive) const {
        return tresmic::FindChildByTitle(desktop_, window, required, forbidden, case_sensitive);
    }

    // --- The board reader ---
    BoardValues ReadBoard() override;
    // ReadBoard at the location already found, without locating first.
    BoardValues ReadLocatedBoard();
    // The letter of the word tile whose inside is the rectangle, in the last frame, or '.'.
    char ReadTileLetter(const Rect& rect) const;
    // The last read, whole; its board state is what ReadBoard returned.
    const BoardRead& LastRead() const { return lastRead_; }

    // What the searches of the last locate and read tried, per window and view, and why each
    // missed: the nearest miss of each search (template, place, largest channel difference),
    // worked out when asked.
    std::string LastExplanation() const;
    // On (the default), every pass keeps what its searches tried for LastExplanation; off,
    // only the notes of the pass are said.
    void SetExplaining(bool on) { explaining_ = on; }
    // The game's extent on the desktop for a game window at window.
    Rect GameExtentOnScreen(const Rect& window) const;
    // The whole button of buttonRect index i, as the player sees it: what the display copies.
    Rect ButtonPictureRect(size_t index) const;
    // Fills the empty ButtonImage slots of the buttons the last read shows, each with its
    // whole button from the last frame.
    void CaptureButtonImages();

    bool GameOffScreen() const override;
    bool GameSpansDensities() const override;
    bool WindowResizedSinceLocated() const override;
    bool LayoutSettled() const override { return !layoutUnsettled_; }
    // The game-pixel rectangle that holds everything the reader reads and the clicks
    // aim at, for the marker that located the game; meaningless while it is not located.
    Rect GameExtent() const { return GameExtentOf(location_); }
    static Rect GameExtentOf(const Location& at);
    bool ZoomResetPending() const override { return zoomResetPending_; }
    bool ZoomResetBlocked() const override;
    // What the last searches saw of the game drawn at another size than its own: an edge
    // marker where the start screen's stands without its start button, or a board's tiles
    // without its marker.
    bool ContentLooksZoomed() const { return contentLooksZoomed_; }
    bool SmoothedScaleSeen() const override { return smoothedScaleSeen_; }
    bool MarkerInLeftThird() const override { return location_.markerInLeftThird; }
    WindowHandle GameWindow() const override { return gameWindow_; }
    Rect ButtonRect(int index) const override;
    Point ToWindowPoint(Point game_point) const override;
    Rect ToWindowRect(const Rect& game_rect) const override;
    // The view the game was last located under (native until a scaled game is found).
    const ScreenView& View() const { return *view_; }
    // How the game window's pixels map to the game's; native until a scaled game is found.
    DisplayScale displayScale() const { return view_->Scale(); }
    // The zoom below 100 % the game is read at; factor 0 while it is read at 100 % or above.
    ZoomOut zoomOut() const { return view_->Zoom(); }
    // How many scale factors have been fitted to pictures of the game window so far.
    int ScaleFactorsFitted() const { return scaleFactorsFitted_; }
    // How many times the other views were tried after a cycle of misses, and how many of those
    // were skipped: the window's pixels unchanged since their last miss, without the game's
    // colours, or (on the worker) little changed since then.
    int ViewTries() const { return viewTries_; }
    int ViewTriesSkipped() const { return viewTriesSkipped_; }
    // With on, every pass captures the whole window and reads it, also once the game is
    // located (the reads to compare the game-area passes with).
    void SetWholeWindowReads(bool on) { wholeWindowReads_ = on; }
    // With on (the desktop program, the monitor), the other views are tried on a worker thread
    // over the picture of the heartbeat that ends a cycle of misses, and a game found so is
    // taken at a later heartbeat, while it still shows there; off (the default, for counted
    // passes), they are tried inside that heartbeat.
    void SetViewTriesOnWorker(bool on) { viewTriesOnWorker_ = on; }
    // With on (the desktop program, the monitor), a heartbeat that has searched the window for
    // the game and found it leaves the read to the next heartbeat, so that no heartbeat pays
    // for a search and a read: ReadBoard right after such a locate (or locating so itself)
    // answers as for no board, and the next heartbeat's ReadBoard reads. Off (the default),
    // ReadBoard always reads what it locates.
    void SetReadWaitsAfterSearch(bool on) { readWaitsAfterSearch_ = on; }
    // Other views are being tried on the worker.
    bool ViewTrialRunning() const;
    // Waits for the worker's tries to end (tests); the answer is still taken by a later pass.
    void WaitForViewTrial();
    // Searches skipped because their region showed the very pixels it last missed in.
    int UnchangedSearchesSkipped() const { return unchangedSearches_; }

    // State, for the tests and the command line.
    Point origin() const { return location_.origin; }
    int boardLayout() const { return location_.layout; }
    int searchPhase() const { return searchPhase_; }
    Point lastMarkerPoint() const { return lastMarkerPoint_; }
    bool locatedLastTime() const { return locatedLastTime_; }
    WindowHandle cachedGameWindow() const { return cachedGameWindow_; }
    const std::string& lastBoardState() const { return lastRead_.BoardState; }
    // Reads answered from the last one, their pixels unchanged.
    int unchangedReads() const { return unchangedReads_; }
    // The search region of a phase (1 ... 7) for a window of outer size w x h.
    Rect SearchRegion(int phase, int w, int h) const {
        return tresmic::SearchRegion(phase, w, h, lastMarkerPoint_);
    }
    // The frame of the last pass (game pixels), nullptr before the first.
    const WindowSnapshot* Frame() const { return frame_.get(); }

  private:
    // A view under which the game was found in a frame.
    struct Found {
        ViewPtr view;
        std::shared_ptr<const WindowSnapshot> frame;
        Location at;
    };

    // The other views' tries on a GameScreen of their own (ViewTrial.cpp).
    struct Trial;
    struct TrialDeleter {
        void operator()(Trial* trial) const;
    };
    // Starts the tries over the whole window's picture of this pass (with_zoom: those of a
    // cycle of misses; without, those beside an edge marker found without its start button,
    // at location_); tried inside the pass, their answer.
    std::optional<Found> StartViewTrial(bool with_zoom);
    // Takes a picture of the whole window into windowFrame_ unless this pass has one; false
    // when the window gives none.
    bool EnsureWindowFrame();
    // The answer of tries that have ended, nullopt while they run or when they missed; with
    // check_window, dropped unless the game still shows in the window as in their picture.
    std::optional<Found> TakeViewTrial(bool check_window);
    // A miss of a search of this region in a frame whose pixels are those of its last miss,
    // under the same view: the search is not made again.
    bool RepeatsMiss(const Rect& region, int window_width, const WindowSnapshot& frame);
    void RememberMiss(const Rect& region, int window_width,
                      std::shared_ptr<const WindowSnapshot> frame, std::optional<Point> marker);

    bool LocateWithButtonUp();
    BoardValues ReadWithButtonUp();
    // What a read that finds no board answers: no button showing, the last board's letters,
    // words and letter grid.
    BoardValues NoBoard() const;
    // A located pass's search of region in a frame of the game area alone; false, leaving the
    // search to a frame of the whole window, when the game is not found there or has moved
    // beyond the area.
    bool SearchGameArea(const Rect& region, int window_width);
    // An uncached search that cannot end a cycle of misses, in a frame of what it reaches,
    // widened to what the read reaches once the game is found there (frame_ is that frame);
    // NeedsWindow leaves the search to a frame of the whole window.
    enum class AloneSearch { Missed, Located, NeedsWindow };
    AloneSearch SearchRegionAlone(const Rect& region, int window_width);
    // Takes a location found in frame_ under view_.
    void Keep(const Location& at);
    void Lose();
    // The views other than the one kept, tried over the last whole-window picture: colours
    // moved back, display scales pixelated, then smoothed, then zooms below 100 %. The first that locates the game.
    std::optional<Found> TryOtherViews(bool with_zoom);
    std::optional<Found> TryDisplayScales(const PixelBuffer& picture);
    std::optional<Found> TryColourShift(const PixelBuffer& picture);
    std::optional<Found> TrySmoothScales(const PixelBuffer& picture);
    std::optional<Found> TryZoomOut(const PixelBuffer& picture);
    std::optional<Found> LocateUnder(ViewPtr view, const PixelBuffer& picture, NeighbourRound round,
                                     bool* start_button_missed = nullptr);
    void Apply(Found found);
    SearchNotes Notes(const std::shared_ptr<const WindowSnapshot>& frame);
    bool PrimaryButtonDown() const;
    // After a full cycle of searches that missed the game: arms one more zoom reset when the
    // window's content looks zoomed.
    void RetryZoomResetIfZoomed();
    // A read below 100 % refused: the zoom reset is asked for, once until a read at a zoom
    // succeeds or another window is found.
    void AskZoomResetForRefusedRead();
    std::string WindowName() const;

    Desktop& desktop_;
    Input& input_;
    Clock& clock_;

    WindowHandle gameWindow_ = kNoWindow;
    WindowHandle ownWindow_ = kNoWindow;
    // What FindGameWindow last learnt of gameWindow_, in its one query.
    WindowState gameWindowState_;
    TextRecog textRecog_;
    // Where the game was last located; origin (0, 0) while it is not.
    Location location_;
    std::array<Rect, kButtonRectCount> buttonRect_{};

    // The finder's memory between calls.
    WindowHandle cachedGameWindow_ = kNoWindow;
    WindowHandle previousWindow_ = kNoWindow;
    Rect previousRect_{0, 0, 0, 0};
    bool locatedLastTime_ = false;
    int searchPhase_ = 0;
    Point lastMarkerPoint_{0, 0};
    bool zoomResetPending_ = false;
    std::uint32_t windowChangeTick_;
    // Since the window's last resize no layout has been seen twice in fresh pictures; the
    // last one seen once (origin, layout).
    bool layoutUnsettled_ = false;
    std::optional<std::pair<Point, int>> unsettledSighting_;
    // Passes in a row that found a repaint still pending since the resize.
    int pendingPasses_ = 0;
    // After a resize: the same layout seen again in a picture taken with no repaint pending
    // settles it; another, or one taken before a repaint, starts over.
    void NoteSighting(bool located, bool repaint_pending);
    // The uncached candidate being searched, the topmost candidate when it was chosen, and how
    // many searches in a row have missed the game in it: a full cycle of the six search
    // regions moves on to the next candidate.
    WindowHandle tryWindow_ = kNoWindow;
    WindowHandle tryTopmost_ = kNoWindow;
    int tryMisses_ = 0;
    // Searches in a row that missed the game, whichever window they searched.
    int missesInRow_ = 0;
    // The page looks zoomed (see ContentLooksZoomed), and whether one more reset may be tried
    // before the game is located again.
    bool contentLooksZoomed_ = false;
    bool zoomRetryArmed_ = false;
    // A reset was asked for a read refused below 100 %.
    bool refusedReadResetAsked_ = false;

    BoardRead lastRead_;

    // The view the game was last found under in viewWindow_.
    ViewPtr view_;
    WindowHandle viewWindow_ = kNoWindow;
    // This pass's frame (game pixels under view_), and the whole window's picture when the
    // pass captured the whole window (nullptr after an area pass).
    std::shared_ptr<const WindowSnapshot> frame_;
    std::shared_ptr<const WindowSnapshot> windowFrame_;
    // frame_ is of the game area alone, and the whole window's game pixels it is part of.
    bool areaFrame_ = false;
    Rect wholeGame_{0, 0, -1, -1};
    SmoothSolveCache smoothSolve_;
    ReadMemo memo_;
    bool smoothedScaleSeen_ = false;
    // The last display-scale tries found a pixelated scale that fits the window's picture,
    // though the game was not located under it.
    bool pixelatedScaleSeen_ = false;
    int scaleFactorsFitted_ = 0;
    // The window picture at the last cycle whose other views all missed: unchanged, they are
    // not tried again.
    std::optional<std::uint64_t> missedSignature_;
    // The same for the scales tried beside an edge marker without its start button (smoothed
    // scales seen there are seen again).
    std::optional<std::uint64_t> tieMissedSignature_;
    // On the worker: where the tries beside an edge marker without its start button last
    // missed, and whether they saw a smoothed game there; the marker found there again is
    // taken (or, smoothed, refused) without trying again.
    struct TieCleared {
        WindowHandle window = kNoWindow;
        Point origin{0, 0};
        bool smoothed = false;
        bool pixelated = false;
    };
    std::optional<TieCleared> tieCleared_;
    WindowHandle missedWindow_ = kNoWindow;
    int viewTries_ = 0;
    int viewTriesSkipped_ = 0;
    bool viewTriesOnWorker_ = false;
    std::unique_ptr<Trial, TrialDeleter> trial_;
    // The last miss of each search phase: where, under which view, in which pixels.
    struct Miss {
        WindowHandle window = kNoWindow;
        const ScreenView* view = nullptr;
        Rect region{0, 0, -1, -1};
        int windowWidth = 0;
        std::shared_ptr<const WindowSnapshot> frame;
        // The marker point the search left behind.
        std::optional<Point> lastMarker;
    };
    // Per candidate window: with no game anywhere the finder goes round the candidates a
    // cycle each, and each stands still in its own pixels. A few windows are kept.
    struct WindowMisses {
        WindowHandle window = kNoWindow;
        std::array<Miss, 7> phases{};
        // The signature of the last picture the other views all missed in.
        std::optional<std::uint64_t> viewsMissed;
        // On the worker: the last picture they were tried over and missed in, and how many
        // cycles' ends pass before they are tried again while little of it changes (a clock,
        // a caret over a page without the game); doubled at each such miss.
        std::shared_ptr<const WindowSnapshot> triedPicture;
        int backoff = 0;
        int wait = 0;
    };
    std::array<WindowMisses, 4> windowMisses_{};
    // The entry of window, made (in place of the oldest) when there is none.
    WindowMisses& MissesOf(WindowHandle window);
    int missesMade_ = 0;
    int unchangedSearches_ = 0;

    bool explaining_ = true;
    int explainedViewFrames_ = 0;
    std::vector<SearchTry> explanation_;
    std::vector<std::string> explanationNotes_;

    bool wholeWindowReads_ = false;
    int unchangedReads_ = 0;

    bool readWaitsAfterSearch_ = false;
    // When the last pass located the game by more than the located pass's area search.
    std::optional<std::uint32_t> searchedTick_;
    // Whether a read now would share its heartbeat with such a search (forgotten once asked).
    bool ReadWaitsForNextBeat();
};

}  // namespace tresmic
