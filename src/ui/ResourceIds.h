#pragma once
// Numbers of the main window's resources: dialog, controls, bitmaps, icons, menus and commands.
// Tests and commands address the controls by these ids.

namespace tresmic::ui {

constexpr int kMainDialogId = 102;

// Controls of dialog 102.
constexpr int kAutoPlayButtonId = 1003;
constexpr int kShowHintButtonId = 1004;
constexpr int kPlayHintButtonId = 1005;
constexpr int kCollapseButtonId = 1006;
constexpr int kBoardDisplayId = 1009;
constexpr int kTickerHostId = 1010;
constexpr int kCandidateListId = 1013;
// The order buttons 1017 to 1019 are kAlphaButtonId ... in engine/CandidateList.h.

// Bitmaps.
constexpr int kSkinBitmapId = 156;
constexpr int kPointerBitmapId = 158;

// Icons (drawn as bitmaps, white transparent).
constexpr int kAppIconId = 128;
constexpr int kPointerIconId = 133;
constexpr int kFolderIconId = 134;

// Menus.
constexpr int kMainMenuId = 129;
constexpr int kTrayMenuId = 137;
constexpr int kCandidateMenuId = 172;

// Commands of the menu bar (129) and the tray menu (137).
constexpr int kOptionsCommand = 32771;
constexpr int kRequestFeatureCommand = 32772;
constexpr int kAboutCommand = 32774;
constexpr int kWebsiteCommand = 32775;
constexpr int kBugReportCommand = 32777;
constexpr int kInstructionsCommand = 32781;
constexpr int kRestoreCommand = 32789;
constexpr int kTrayOptionsCommand = 32791;
constexpr int kDictionaryEditorCommand = 32799;
constexpr int kExitCommand = 57665;
// The Rooms menu: one game-site room each.
constexpr int kRoomTopicsCommand = 32778;
constexpr int kRoomTeensCommand = 32779;
constexpr int kRoom20sCommand = 32782;
constexpr int kRoom30sCommand = 32783;
constexpr int kRoom40sCommand = 32784;
constexpr int kRoom50PlusCommand = 32785;

// Commands of the candidate list's context menu.
constexpr int kDefinitionCommand = 32797;
constexpr int kRemoveFromDictionaryCommand = 32798;

// Button faces: normal, hover, pressed, disabled.
struct FaceIds {
    int normal, hover, pressed, disabled;
};
constexpr FaceIds kAutoPlayStoppedFaces{150, 151, 152, 164};
constexpr FaceIds kAutoPlayRunningFaces{153, 154, 155, 159};
constexpr FaceIds kPlayHintFaces{144, 145, 146, 162};
constexpr FaceIds kShowHintFaces{147, 148, 149, 163};
constexpr FaceIds kCollapseExpandedFaces{138, 139, 140, 160};
constexpr FaceIds kCollapseCollapsedFaces{141, 142, 143, 161};

// The size every button face is drawn in.
constexpr int kFaceWidth = 93;
constexpr int kFaceHeight = 32;

}  // namespace tresmic::ui
