#pragma once
// The main window's resource numbers under the Qt front end's names; the numbers themselves are
// in app/ResourceIds.h, which a resource script reads too. Tests and commands address the
// controls by these ids.
#include "app/ResourceIds.h"

namespace tresmic::ui {

constexpr int kMainDialogId = IDD_MAIN;

// Controls of dialog 102.
constexpr int kAutoPlayButtonId = IDC_AUTOPLAY;
constexpr int kShowHintButtonId = IDC_SHOW_HINT;
constexpr int kPlayHintButtonId = IDC_PLAY_HINT;
constexpr int kCollapseButtonId = IDC_COLLAPSE;
constexpr int kBoardDisplayId = IDC_BOARD_DISPLAY;
constexpr int kTickerHostId = IDC_TICKER_HOST;
constexpr int kCandidateListId = IDC_CANDIDATES;
constexpr int kAlphaButtonId = IDC_ORDER_ALPHA;
constexpr int kLengthButtonId = IDC_ORDER_LENGTH;
constexpr int kRandomButtonId = IDC_ORDER_RANDOM;

// Bitmaps.
constexpr int kSkinBitmapId = IDB_SKIN;
constexpr int kPointerBitmapId = IDB_POINTER;

// Icons (drawn as bitmaps, white transparent).
constexpr int kAppIconId = IDI_APP;
constexpr int kPointerIconId = IDI_POINTER;
constexpr int kFolderIconId = IDI_FOLDER;

// Menus.
constexpr int kMainMenuId = IDM_MAIN;
constexpr int kTrayMenuId = IDM_TRAY;
constexpr int kCandidateMenuId = IDM_CANDIDATES;

// Commands of the menu bar (129) and the tray menu (137).
constexpr int kOptionsCommand = ID_OPTIONS;
constexpr int kRequestFeatureCommand = ID_REQUEST_FEATURE;
constexpr int kAboutCommand = ID_ABOUT;
constexpr int kWebsiteCommand = ID_WEBSITE;
constexpr int kBugReportCommand = ID_BUG_REPORT;
constexpr int kInstructionsCommand = ID_INSTRUCTIONS;
constexpr int kRestoreCommand = ID_RESTORE;
constexpr int kTrayOptionsCommand = ID_TRAY_OPTIONS;
constexpr int kDictionaryEditorCommand = ID_DICTIONARY_EDITOR;
constexpr int kExitCommand = ID_EXIT;
// The Rooms menu: one game-site room each.
constexpr int kRoomTopicsCommand = ID_ROOM_TOPICS;
constexpr int kRoomTeensCommand = ID_ROOM_TEENS;
constexpr int kRoom20sCommand = ID_ROOM_20S;
constexpr int kRoom30sCommand = ID_ROOM_30S;
constexpr int kRoom40sCommand = ID_ROOM_40S;
constexpr int kRoom50PlusCommand = ID_ROOM_50PLUS;

// Commands of the candidate list's context menu.
constexpr int kDefinitionCommand = ID_DEFINITION;
constexpr int kRemoveFromDictionaryCommand = ID_REMOVE_FROM_DICTIONARY;

// Button faces: normal, hover, pressed, disabled.
struct FaceIds {
    int normal, hover, pressed, disabled;
};
#define TRESMIC_FACES(name) \
    { name, name##_HOVER, name##_PRESSED, name##_DISABLED }
constexpr FaceIds kAutoPlayStoppedFaces TRESMIC_FACES(IDB_AUTOPLAY_STOPPED);
constexpr FaceIds kAutoPlayRunningFaces TRESMIC_FACES(IDB_AUTOPLAY_RUNNING);
constexpr FaceIds kPlayHintFaces TRESMIC_FACES(IDB_PLAY_HINT);
constexpr FaceIds kShowHintFaces TRESMIC_FACES(IDB_SHOW_HINT);
constexpr FaceIds kCollapseExpandedFaces TRESMIC_FACES(IDB_COLLAPSE_EXPANDED);
constexpr FaceIds kCollapseCollapsedFaces TRESMIC_FACES(IDB_COLLAPSE_COLLAPSED);
#undef TRESMIC_FACES

// The size every button face is drawn in.

}  // namespace tresmic::ui
