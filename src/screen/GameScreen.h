#pragma once
// The game screen reader: finds the browser window that shows the game, locates the board in
// it by its graphics, and reads the board's buttons, letters and words off one snapshot.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Clock.h"
#include "platform/Desktop.h"
#include "platform/Input.h"
#include "screen/AreaSnapshot.h"
#include "screen/GameScreenOps.h"
#include "vision/ColourSearch.h"
#include "vision/DisplayScale.h"
#include "base/PixelBuffer.h"
#include "vision/TextRecog.h"
#include "vision/ZoomOut.h"

namespace tresmic {

// The program's own main window; never taken for the game. kNoWindow until it exists.
extern WindowHandle MainWindowHandle;

// Six '.' characters: the board state of a screen that shows none of the game's buttons.
extern const std::string BaseBoardState;

// The picture of each of the game's buttons as first seen, index = board-state flag; slots are
// filled once and kept for the life of the process.
extern std::array<PixelBuffer, kButtonRectCount> ButtonImage;

// Which marker located the game.
enum BoardLayoutKind : int { EdgeMarkerLayout = 0, BoardMarkerLayout = 1 };

// The finder's table of browser window classes for a window system (case-sensitive
// substrings of the class name).
std::span<const std::string_view> BrowserClassNames(WindowSystem system);

// The class-name substrings that rule a window out as the game's.
std::span<const std::string_view> ExcludedClassNames();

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
    // The searches of one LocateGameArea call in one region of a new snapshot of the game
    // window (game pixels, edges inclusive: the window's own unless the game is drawn at a
    // display scale); true when they locate the game.
    bool SearchRegionForGame(const Rect& region, int window_width);
    // Derives the button rectangles and the letter grid's origin from origin.
    void SetBoardGeometry();
    bool IsGameLocated() const override;
    bool HasGameWindow() const override { return gameWindow_ != kNoWindow; }
    bool IsGameWindowForeground() const override;
    void BringGameWindowToFront() override;
    // The top-level windows that may show the game, in Z order.
    std::vector<WindowHandle> CollectCandidateWindows() const;
    // Whether a hit of an edge marker centred at p has the button's caption and rim around it.
    bool VerifyEdgeMarker(Point p) const;
    // The candidates in the order they are tried while no game window is cached: the topmost,
    // then the browsers below it, then the other windows, each group in Z order; never the
    // program's own window or the desktop.
    std::vector<WindowHandle> TryOrder() const;
    // Whether the game window is a web browser the zoom reset applies to.
    bool IsBrowserWindow() const;
    bool IsBrowserWindow(WindowHandle window) const;
    // Sends Ctrl+0 to the foreground window.
    void ResetBrowserZoom();
    // The first descendant of window with a non-empty title that holds every required and no
    // forbidden substring; kNoWindow for none. Without case_sensitive letter case is ignored.
    WindowHandle FindChildByTitle(WindowHandle window, const std::vector<std::string>& required,
                                  const std::vector<std::string>& forbidden,
                                  bool case_sensitive) const;

    // --- The board reader ---
    std::string ReadBoard() override;
    // ReadBoard at the location already found, without locating first.
    std::string ReadLocatedBoard();
    // 'X' when button 0, 1 or 2 shows in its rectangle, else '.'.
    char ReadButtonFlag(int index);
    // 'X' when the game-over button shows; leaves buttonRect 3 where it was found.
    char ReadGameOverFlag();
    // The letter of the word tile whose inside is the rectangle, or '.'.
    char ReadTileLetter(const Rect& rect);
    // Refill WordPatterns from a word drawn as a column, or from words drawn in rows.
    void ReadWordColumn();
    void ReadWordRows();
    // The letters of one row of the game's letter buttons.
    std::string ReadLetterRow(const Rect& rect);
    int ReadResultNumber() override;
    // Fills the empty ButtonImage slots of the buttons the state shows, each with its whole
    // button as the player sees it.
    void CaptureButtonImages(const std::string& state);
    // The game's extent on the desktop for a game window at window.
    Rect GameExtentOnScreen(const Rect& window) const;
    // The whole button of buttonRect index i.
    Rect ButtonPictureRect(size_t index) const;

    bool GameOffScreen() const override;
    bool GameSpansDensities() const override;
    bool WindowResizedSinceLocated() const override;
    // The game-pixel rectangle that holds everything the reader reads and the clicks
    // aim at, for the marker that located the game; meaningless while it is not located.
    Rect GameExtent() const;
    bool ZoomResetPending() const override { return zoomResetPending_; }
    bool ZoomResetBlocked() const override;
    // What the last searches saw of the game drawn at another size than its own: an edge
    // marker where the start screen's stands without its start button, or a board's tiles
    // without its marker.
    bool ContentLooksZoomed() const { return contentLooksZoomed_; }
    bool SmoothedScaleSeen() const override { return smoothedScaleSeen_; }
    bool MarkerInLeftThird() const override { return markerInLeftThird_; }
    WindowHandle GameWindow() const override { return gameWindow_; }
    Rect ButtonRect(int index) const override;
    Point ToWindowPoint(Point game_point) const override;
    Rect ToWindowRect(const Rect& game_rect) const override;
    // How the game window's pixels map to the game's; native until a scaled game is found.
    const DisplayScale& displayScale() const { return scale_; }
    // The zoom below 100 % the game is read at; factor 0 while it is read at 100 % or above.
    const ZoomOut& zoomOut() const { return zoomOut_; }
    // How many scale factors have been fitted to pictures of the game window so far.
    int ScaleFactorsFitted() const { return scaleFactorsFitted_; }
    // With on, every pass captures the whole window and reads it, also once the game is
    // located (the reads to compare the game-area passes with).
    void SetWholeWindowReads(bool on) { wholeWindowReads_ = on; }

    // State, for the tests and the command line.
    Point origin() const { return origin_; }
    int boardLayout() const { return boardLayout_; }
    int searchPhase() const { return searchPhase_; }
    Point lastMarkerPoint() const { return lastMarkerPoint_; }
    bool locatedLastTime() const { return locatedLastTime_; }
    WindowHandle cachedGameWindow() const { return cachedGameWindow_; }
    const std::string& lastBoardState() const { return lastBoardState_; }
    // Reads answered from the last one, their pixels unchanged.
    int unchangedReads() const { return unchangedReads_; }
    // The search region of a phase (1 ... 7) for a window of outer size w x h.
    Rect SearchRegion(int phase, int w, int h) const;

  private:
    // LocateGameArea and ReadLocatedBoard once the primary button is known to be up.
    bool LocateWithButtonUp();
    std::string ReadWithButtonUp();
    // A located pass's search of region in a snapshot of the game area alone; false, leaving
    // the search to a snapshot of the whole window, when the game is not found there or has
    // moved beyond the area.
    bool SearchGameArea(const Rect& region, int window_width);
    // The marker searches in one region of the snapshot already taken (game pixels).
    bool SearchMarkers(const Rect& region, int window_width);
    // Whether the start button shows beside the edge marker at marker, with the geometry set
    // from it. Below 100 % the marker may also match a pixel before its place (a line passed
    // over hides the row or column that tells them apart): then the place beside it where the
    // button shows is taken, and marker moves there.
    bool StartButtonBesideMarker(Point& marker);
    // Tries the display scales whose blocks fit the last snapshot, searching the whole game
    // area under each; keeps the first that locates the game and returns true. Otherwise the
    // snapshot and the scale stay as they were.
    bool TryDisplayScales();
    // Searches the whole game area of picture brought to the game's pixels under scale; on
    // success keeps the scale and the picture.
    bool LocateAtScale(const DisplayScale& scale, PixelBuffer& picture);
    // The marker searches over every region of the snapshot (game pixels), in search order.
    bool SearchEveryRegion();
    // Tries the smoothed scales that explain the last snapshot, its pixels solved from the
    // blend and searched with tolerance, as TryDisplayScales. Sets smoothedScaleSeen_ when a
    // smoothed board shows that cannot be located.
    bool TrySmoothScales();
    // Searches the last snapshot for the game drawn at the zooms below 100 % that are read: the
    // markers brought down to each zoom at every phase; where one is found, the whole game area
    // read back to game pixels and searched as at 1x. Keeps the first zoom that locates the
    // game; otherwise the snapshot stays as it was.
    bool TryZoomOut();
    bool ZoomedOut() const { return zoomOut_.factor > 0.0; }
    // The game's pixels of a picture of the window under the scale kept.
    PixelBuffer GamePixels(const PixelBuffer& picture) const;
    void ClearScale();
    // A search's tolerance under the scale kept: wider under a smoothed one.
    int Tolerance(int native) const;
    bool FindEdgeMarker(const Rect& region, Point& centre) const;
    // The board marker: exactly at 1x and pixelated, the nearest tolerant match when smoothed.
    bool FindBoardMarker(const Rect& region, Point& centre) const;
    bool FindTemplate(int resource_id, const Rect& region, Point& centre) const;
    Point FindTilePixel(const Rect& area, ScanMode scan) const;
    bool PrimaryButtonDown() const;
    // After a full cycle of searches that missed the game: arms one more zoom reset when the
    // window's content looks zoomed.
    void RetryZoomResetIfZoomed(int w, int h);
    // A read below 100 % refused: the zoom reset is asked for, once until a read at a zoom
    // succeeds or another window is found.
    void AskZoomResetForRefusedRead();

    Desktop& desktop_;
    Input& input_;
    Clock& clock_;

    WindowHandle gameWindow_ = kNoWindow;
    // What FindGameWindow last learnt of gameWindow_, in its one query.
    WindowState gameWindowState_;
    TextRecog textRecog_;
    Point origin_{0, 0};
    std::array<Rect, kButtonRectCount> buttonRect_{};
    // What the display copies of the game-over button: the whole button, where the rectangle
    // above is only the part that is read and clicked.
    Rect gameOverPicture_{0, 10, 0, 10};

    // The finder's memory between calls.
    WindowHandle cachedGameWindow_ = kNoWindow;
    WindowHandle previousWindow_ = kNoWindow;
    Rect previousRect_{0, 0, 0, 0};
    bool locatedLastTime_ = false;
    int searchPhase_ = 0;
    Point lastMarkerPoint_{0, 0};
    bool zoomResetPending_ = false;
    std::uint32_t windowChangeTick_;
    int boardLayout_ = EdgeMarkerLayout;
    bool markerInLeftThird_ = false;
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

    std::string lastBoardState_;

    // The scale the game was last found at in scaleWindow_, and the window's own picture of the
    // snapshot while WindowSnapshot holds the game's pixels.
    DisplayScale scale_;
    WindowHandle scaleWindow_ = kNoWindow;
    PixelBuffer windowPicture_;
    bool smoothedScaleSeen_ = false;
    int scaleFactorsFitted_ = 0;
    // scale_ is a smoothed one: the game's pixels are solved from the blend.
    bool scaleSmoothed_ = false;
    // The zoom below 100 % the game was found at in scaleWindow_ (scale_ stays native), and the
    // game rows and columns that no window pixel shows at it.
    ZoomOut zoomOut_;
    UnknownLines zoomLines_;
    // The last read below 100 % found a tile that two letters fit.
    bool zoomedReadRefused_ = false;
    // In TryZoomOut's first round over the phases a start screen's marker is taken only where
    // it first matches: a phase a fraction of a pixel off may show the start button beside a
    // neighbour as well, so the neighbours wait for a second round.
    bool zoomFirstRound_ = false;
    // Set when a search of that round passed a start screen's marker for want of its button.
    bool startButtonMissed_ = false;

    AreaSnapshot area_;
    bool wholeWindowReads_ = false;
    int unchangedReads_ = 0;
};

}  // namespace tresmic
