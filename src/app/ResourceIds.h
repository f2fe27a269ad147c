/* Numbers of the program's resources: dialogs, controls, bitmaps, icons, menus and commands.
   Plain #defines and C comments only, so that a resource script can include this file as well as
   C++. Every front end names its controls and commands by these numbers. */
#ifndef TRESMIC_APP_RESOURCE_IDS_H
#define TRESMIC_APP_RESOURCE_IDS_H

/* Dialogs. */
#define IDD_ABOUT 100
#define IDD_MAIN 102
#define IDD_OPTIONS 130
#define IDD_DICTIONARY_EDITOR 173
#define IDD_BUG_REPORT 200
#define IDD_INSTRUCTIONS 201

/* Controls of the main window (IDD_MAIN). */
#define IDC_AUTOPLAY 1003
#define IDC_SHOW_HINT 1004
#define IDC_PLAY_HINT 1005
#define IDC_COLLAPSE 1006
#define IDC_BOARD_DISPLAY 1009
#define IDC_TICKER_HOST 1010
#define IDC_CANDIDATES 1013
#define IDC_ORDER_ALPHA 1017
#define IDC_ORDER_LENGTH 1018
#define IDC_ORDER_RANDOM 1019

/* Controls of the options dialog (IDD_OPTIONS). */
#define IDC_OPT_SPEED_GROUP 1001
#define IDC_OPT_PLAY_SOUND_BUTTON 1036
#define IDC_OPT_CHOOSE_SOUND 1037
#define IDC_OPT_SOUND_FILE 1040
#define IDC_OPT_PLAY_TIME 1041
#define IDC_OPT_PLAY_AGAIN 1042
#define IDC_OPT_ON_TOP 1043
#define IDC_OPT_ALWAYS_HINT 1044
#define IDC_OPT_SPEED 1045
#define IDC_OPT_PLAY_SOUND 1048
#define IDC_OPT_DEFAULT 1161
#define IDC_OPT_TO_TRAY 1263
#define IDC_OPT_HINT_STRATEGY 1300
#define IDC_OPT_TEMPLATES_DIR 1301
#define IDC_OPT_CHOOSE_TEMPLATES 1302

/* Controls of the dictionary editor (IDD_DICTIONARY_EDITOR). */
#define IDC_ED_RESULTS 1047
#define IDC_ED_CHANGE_FILE 1049
#define IDC_ED_ADD 1051
#define IDC_ED_REMOVE 1052
#define IDC_ED_WORD 1053
#define IDC_ED_STATUS 1056
#define IDC_ED_FILE_NAME 1057

/* Controls of the About box (IDD_ABOUT). */
#define IDC_ABOUT_TRADEMARKS 999
#define IDC_ABOUT_WARNING 1000
#define IDC_ABOUT_WEBSITE 1001
#define IDC_ABOUT_CONTACT 1002

/* Controls of the bug-report window (IDD_BUG_REPORT). */
#define IDC_BR_INTRO 1101
#define IDC_BR_TEXT 1102
#define IDC_BR_RESULT 1103
#define IDC_BR_SAVE 1104
#define IDC_BR_COPY 1105
#define IDC_BR_SAVE_SEEN 1106

/* Controls of the instructions window (IDD_INSTRUCTIONS). */
#define IDC_IN_TEXT 1111

/* The standard buttons. */
#define IDC_OK 1
#define IDC_CANCEL 2

/* Icons (drawn as bitmaps, white transparent). */
#define IDI_APP 128
#define IDI_POINTER 133
#define IDI_FOLDER 134

/* Bitmaps. */
#define IDB_SKIN 156
#define IDB_POINTER 158
#define IDB_ED_ADD_STRIP 175
#define IDB_ED_CHANGE_STRIP 176
#define IDB_ED_REMOVE_STRIP 177
/* Button faces: normal, hover, pressed, disabled. */
#define IDB_AUTOPLAY_STOPPED 150
#define IDB_AUTOPLAY_STOPPED_HOVER 151
#define IDB_AUTOPLAY_STOPPED_PRESSED 152
#define IDB_AUTOPLAY_STOPPED_DISABLED 164
#define IDB_AUTOPLAY_RUNNING 153
#define IDB_AUTOPLAY_RUNNING_HOVER 154
#define IDB_AUTOPLAY_RUNNING_PRESSED 155
#define IDB_AUTOPLAY_RUNNING_DISABLED 159
#define IDB_PLAY_HINT 144
#define IDB_PLAY_HINT_HOVER 145
#define IDB_PLAY_HINT_PRESSED 146
#define IDB_PLAY_HINT_DISABLED 162
#define IDB_SHOW_HINT 147
#define IDB_SHOW_HINT_HOVER 148
#define IDB_SHOW_HINT_PRESSED 149
#define IDB_SHOW_HINT_DISABLED 163
#define IDB_COLLAPSE_EXPANDED 138
#define IDB_COLLAPSE_EXPANDED_HOVER 139
#define IDB_COLLAPSE_EXPANDED_PRESSED 140
#define IDB_COLLAPSE_EXPANDED_DISABLED 160
#define IDB_COLLAPSE_COLLAPSED 141
#define IDB_COLLAPSE_COLLAPSED_HOVER 142
#define IDB_COLLAPSE_COLLAPSED_PRESSED 143
#define IDB_COLLAPSE_COLLAPSED_DISABLED 161

/* The instructions, docs/instructions.md as UTF-8 (raw data). */
#define IDR_INSTRUCTIONS 300

/* Menus. */
#define IDM_MAIN 129
#define IDM_TRAY 137
#define IDM_CANDIDATES 172

/* Commands of the menu bar (IDM_MAIN) and the tray menu (IDM_TRAY). */
#define ID_OPTIONS 32771
#define ID_REQUEST_FEATURE 32772
#define ID_ABOUT 32774
#define ID_WEBSITE 32775
#define ID_BUG_REPORT 32777
#define ID_ROOM_TOPICS 32778
#define ID_ROOM_TEENS 32779
#define ID_INSTRUCTIONS 32781
#define ID_ROOM_20S 32782
#define ID_ROOM_30S 32783
#define ID_ROOM_40S 32784
#define ID_ROOM_50PLUS 32785
#define ID_RESTORE 32789
#define ID_TRAY_OPTIONS 32791
#define ID_DICTIONARY_EDITOR 32799
#define ID_EXIT 57665

/* Commands of the candidate list's context menu (IDM_CANDIDATES). */
#define ID_DEFINITION 32797
#define ID_REMOVE_FROM_DICTIONARY 32798

#endif /* TRESMIC_APP_RESOURCE_IDS_H */
