// The Win32 dialogs driven with messages, as a user's clicks and typing arrive: what reaches the
// settings file, the dictionary file, the status line, the saved bug report and the clipboard.
// Needs a desktop that shows windows (wine on an X display, or Windows).
#include <gtest/gtest.h>

#include <filesystem>

#include <windows.h>
// After <windows.h>, which it needs.
#include <commctrl.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/DesktopWindowProbe.h"
#include "app/PlayController.h"
#include "app/ProgramWindowProbe.h"
#include "app/ResourceIds.h"
#include "engine/Dictionary.h"
#include "platform/win32/Win32Desktop.h"
#include "platform/win32/Win32Text.h"
#include "settings/Config.h"
#include "settings/Settings.h"
#include "settings/WebSettings.h"
#include "win32ui/AboutDialog.h"
#include "win32ui/BugReportWindow.h"
#include "codec/PngCodec.h"
#include "platform/Utf8Path.h"
#include "win32ui/DictionaryEditorDialog.h"
#include "win32ui/Instructions.h"
#include "win32ui/OptionsDialog.h"

namespace tresmic::win32ui {
namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Binary mode keeps the "\r\n" in the texts as written instead of turning each "\n" into "\r\n".
// The temporary stream closes at the end of the statement, so the file is complete before any
// later line reads it.
void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A folder of the test's own with a settings file in use while the object lives.
class Scratch {
  public:
    // Makes a fresh folder under the temp path, named from the process id and a per-process
    // counter, so no two Scratch objects in one run share a folder. It writes the given text as
    // the settings file, points the settings at that file and only then loads, so every test
    // starts from exactly the text it passed.
    explicit Scratch(const std::string& ini) {
        wchar_t base[MAX_PATH];
        GetTempPathW(MAX_PATH, base);
        // Shared by every Scratch in the process and raised once per object: the first folder ends
        // in "-1", the next in "-2".
        static int count = 0;
        dir_ = win32::Utf8FromWide(base) + "tresmic-dialogs-" +
               std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++count);
        CreateDirectoryW(win32::WideFromUtf8(dir_).c_str(), nullptr);
        ini_ = File("Korvane.ini");
        WriteFile(ini_, ini);
        SetSettingsFilePath(ini_);
        LoadSettings();
    }
    // Clears the settings path and puts the global Settings record back to its defaults, so values
    // loaded or changed by one test do not leak into the next.
    ~Scratch() {
        SetSettingsFilePath("");
        Settings = SettingsRecord{};
    }
    // Joins with a backslash, the separator that the expected paths in the tests below also use.
    std::string File(const char* name) const { return dir_ + "\\" + name; }
    const std::string& ini() const { return ini_; }

  private:
    std::string dir_;
    std::string ini_;
};

// Handles what the dialog posted to itself (notifications, painting).
void Pump() {
    // A null window handle takes every message for this thread, whatever window it is for; the
    // loop ends once the queue is empty.
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

// BM_CLICK makes the button send its click notification to the dialog before returning; Pump then
// handles whatever that handler posted.
void Click(HWND dialog, int id) {
    SendMessageW(GetDlgItem(dialog, id), BM_CLICK, 0, 0);
    Pump();
}

// A button in the third, indeterminate state counts as unchecked here.
bool Checked(HWND dialog, int id) {
    return IsDlgButtonChecked(dialog, id) == BST_CHECKED;
}

std::string Text(HWND dialog, int id) {
    return WindowTextUtf8(GetDlgItem(dialog, id));
}

int Selected(HWND dialog, int id) {
    // Gives CB_ERR, which is -1, when the list has no selection.
    return static_cast<int>(SendDlgItemMessageW(dialog, id, CB_GETCURSEL, 0, 0));
}

// The user picks an entry of a drop-down list: the list tells its dialog.
void Choose(HWND dialog, int id, int index) {
    // CB_SETCURSEL moves the selection without notifying the parent, so the CBN_SELCHANGE that a
    // real pick would bring is sent by hand next.
    SendDlgItemMessageW(dialog, id, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// The user drags the slider: it moves, then tells its dialog.
void Slide(HWND dialog, int position) {
    // TBM_SETPOS only moves the thumb (TRUE redraws it) and tells no one, so WM_HSCROLL follows
    // with the position in the high word, as a drag reports it.
    HWND slider = GetDlgItem(dialog, IDC_OPT_SPEED);
    SendMessageW(slider, TBM_SETPOS, TRUE, position);
    SendMessageW(dialog, WM_HSCROLL, MAKEWPARAM(TB_THUMBTRACK, position),
                 reinterpret_cast<LPARAM>(slider));
}

// Hidden dialogs take the same messages; wine without a window manager waits two seconds for
// each shown window to be taken off the screen.
constexpr bool kShown = false;

// The exact caption the speed group box is expected to show, spaces included: Speed(3) gives "Play
// Speed        3  ".
std::string Speed(int speed) {
    return "Play Speed        " + std::to_string(speed) + "  ";
}

// CRLF lines in the settings file's "Key:=value" form. Most values differ from the ones the
// Default button brings (for example PlaySpeed 3 against 6, PlayTime 2 against 6, SoundFile
// chime.wav against Korvane.wav), so a test can tell loaded values from restored ones.
const char kSomeSettings[] =
    "[SPEED]\r\nPlaySpeed:=3\r\n[GENERAL]\r\nAlwaysHint:=0\r\nMinimizeToTray:=1\r\n"
    "AlwaysOnTop:=0\r\n[AUTO-PLAY]\r\nAlwaysPlayAgain:=1\r\nPlayTime:=2\r\n"
    "[SOUND]\r\nPlaySoundOnStart2:=1\r\nSoundFile:=chime.wav\r\n";

// Each control mirrors kSomeSettings: PlayTime 2 is combo index 2, the slider sits at 3, and the
// play-time list and sound chooser start enabled because AlwaysPlayAgain and PlaySoundOnStart2 are
// both 1.
TEST(OptionsDialog, OpensWithTheSettingsAndTheirCaption) {
    Scratch scratch(kSomeSettings);
    OptionsDialog dialog;
    HWND d = dialog.Open(nullptr, kShown);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(WindowTextUtf8(d), "Program options");
    EXPECT_FALSE(Checked(d, IDC_OPT_ALWAYS_HINT));
    EXPECT_TRUE(Checked(d, IDC_OPT_TO_TRAY));
    EXPECT_TRUE(Checked(d, IDC_OPT_PLAY_AGAIN));
    EXPECT_EQ(Selected(d, IDC_OPT_PLAY_TIME), 2);
    EXPECT_EQ(SendDlgItemMessageW(d, IDC_OPT_PLAY_TIME, CB_GETCOUNT, 0, 0), kPlayTimeCount);
    EXPECT_EQ(Text(d, IDC_OPT_SOUND_FILE), "chime.wav");
    EXPECT_EQ(SendDlgItemMessageW(d, IDC_OPT_SPEED, TBM_GETPOS, 0, 0), 3);
    EXPECT_EQ(Text(d, IDC_OPT_SPEED_GROUP), Speed(3));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, IDC_OPT_PLAY_TIME)));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, IDC_OPT_CHOOSE_SOUND)));
}

TEST(OptionsDialog, ClicksFollowTheEnableRules) {
    Scratch scratch(kSomeSettings);
    OptionsDialog dialog;
    HWND d = dialog.Open(nullptr, kShown);
    ASSERT_NE(d, nullptr);

    Click(d, IDC_OPT_PLAY_AGAIN);  // unchecks it
    EXPECT_FALSE(Checked(d, IDC_OPT_PLAY_AGAIN));
    // Turning play-again off disables the play-time list and moves it to its last entry.
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, IDC_OPT_PLAY_TIME)));
    EXPECT_EQ(Selected(d, IDC_OPT_PLAY_TIME), kPlayTimeCount - 1);  // "Never Stop"
    // Turning it back on enables the list but keeps the last entry rather than the earlier index
    // 2.
    Click(d, IDC_OPT_PLAY_AGAIN);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, IDC_OPT_PLAY_TIME)));
    EXPECT_EQ(Selected(d, IDC_OPT_PLAY_TIME), kPlayTimeCount - 1);

    // Off again, so that the pick on the next line is what checks the box.
    Click(d, IDC_OPT_PLAY_AGAIN);
    Choose(d, IDC_OPT_PLAY_TIME, 1);  // a limited time plays again by itself
    EXPECT_TRUE(Checked(d, IDC_OPT_PLAY_AGAIN));

    Click(d, IDC_OPT_PLAY_SOUND);  // unchecks it
    // With the start sound off, its file field and both of its buttons are disabled; streaming the
    // id names whichever control fails.
    for (int id : {IDC_OPT_SOUND_FILE, IDC_OPT_PLAY_SOUND_BUTTON, IDC_OPT_CHOOSE_SOUND}) {
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, id))) << id;
    }

    // The group caption follows the slider: position 9 gives Speed(9).
    Slide(d, 9);
    EXPECT_EQ(Text(d, IDC_OPT_SPEED_GROUP), Speed(9));
}

TEST(OptionsDialog, SoundButtonsPlayAndChoose) {
    Scratch scratch(kSomeSettings);
    std::vector<std::string> played;
    // As the tests below fill them, the four slots are, in order: playing a sound file, choosing a
    // sound file, warning the user, and choosing a folder. A {} gives that slot its default value.
    OptionsDialog dialog({[&](const std::string& path) { played.push_back(path); },
                          [] { return std::optional<std::string>("C:\\sounds\\bell.wav"); },
                          {},
                          {}});
    HWND d = dialog.Open(nullptr, kShown);
    ASSERT_NE(d, nullptr);
    Click(d, IDC_OPT_PLAY_SOUND_BUTTON);
    ASSERT_EQ(played.size(), 1u);
    // Searched for rather than compared, so a folder put in front of the stored name still passes.
    EXPECT_NE(played[0].find("chime.wav"), std::string::npos) << played[0];
    Click(d, IDC_OPT_CHOOSE_SOUND);
    // The chooser's answer replaces the loaded "chime.wav" in the field.
    EXPECT_EQ(Text(d, IDC_OPT_SOUND_FILE), "C:\\sounds\\bell.wav");
}

TEST(OptionsDialog, TheTemplatesFolderIsChosenShownAndWritten) {
    Scratch scratch(kSomeSettings);
    std::optional<std::string> folder = "C:\\art\\new game";
    OptionsDialog dialog({{}, {}, {}, [&] { return folder; }});
    HWND d = dialog.Open(nullptr, kShown);
    ASSERT_NE(d, nullptr);
    // kSomeSettings has no templates entry, so the field opens empty.
    EXPECT_EQ(Text(d, IDC_OPT_TEMPLATES_DIR), "");
    Click(d, IDC_OPT_CHOOSE_TEMPLATES);
    EXPECT_EQ(Text(d, IDC_OPT_TEMPLATES_DIR), "C:\\art\\new game");
    folder.reset();  // cancelled: the field keeps its folder
    Click(d, IDC_OPT_CHOOSE_TEMPLATES);
    EXPECT_EQ(Text(d, IDC_OPT_TEMPLATES_DIR), "C:\\art\\new game");
    Click(d, IDOK);
    // Reading the file again means the check sees what OK wrote, not what the dialog held in
    // memory.
    LoadSettings();
    EXPECT_EQ(Settings.TemplatesDir, "C:\\art\\new game");
}

TEST(OptionsDialog, OkWritesWhatTheControlsHold) {
    Scratch scratch(kSomeSettings);
    OptionsDialog dialog;
    HWND d = dialog.Open(nullptr, kShown);
    ASSERT_NE(d, nullptr);
    Click(d, IDC_OPT_ALWAYS_HINT);
    Slide(d, 8);
    // Set directly as Unicode; the check further down expects the stored name as the UTF-8 bytes
    // of the same letters.
    SetDlgItemTextW(d, IDC_OPT_SOUND_FILE, L"d\u00e9j\u00e0.wav");
    Choose(d, IDC_OPT_HINT_STRATEGY, 2);
    Click(d, IDOK);
    // OK both closes the dialog and records IDOK as its result.
    EXPECT_FALSE(IsWindow(d));
    EXPECT_EQ(dialog.result(), IDOK);
    EXPECT_TRUE(dialog.savedAll());

    LoadSettings();
    EXPECT_EQ(Settings.PlaySpeed, 8);
    EXPECT_EQ(Settings.AlwaysHint, 1);
    // Untouched controls write back their loaded values: MinimizeToTray stays 1 and PlayTime stays
    // 2.
    EXPECT_EQ(Settings.MinimizeToTray, 1);
    EXPECT_EQ(Settings.PlayTime, 2);
    EXPECT_EQ(Settings.SoundFile, "d\xc3\xa9j\xc3\xa0.wav");
    EXPECT_EQ(Settings.HintStrategy, 2);
}

TEST(OptionsDialog, DefaultRestoresAndOnlyOkWrites) {
    Scratch scratch(kSomeSettings);
    {
        // Kept in its own block so this dialog is gone before the file is compared.
        OptionsDialog dialog;
        HWND d = dialog.Open(nullptr, kShown);
        ASSERT_NE(d, nullptr);
        Click(d, IDC_OPT_DEFAULT);
        EXPECT_TRUE(Checked(d, IDC_OPT_ALWAYS_HINT));
        EXPECT_TRUE(Checked(d, IDC_OPT_ON_TOP));
        EXPECT_FALSE(Checked(d, IDC_OPT_TO_TRAY));
        EXPECT_FALSE(Checked(d, IDC_OPT_PLAY_SOUND));
        EXPECT_EQ(Text(d, IDC_OPT_SOUND_FILE), "Korvane.wav");
        EXPECT_EQ(Text(d, IDC_OPT_SPEED_GROUP), Speed(6));
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, IDC_OPT_SOUND_FILE)));
        Click(d, IDCANCEL);
        EXPECT_EQ(dialog.result(), IDCANCEL);
    }
    // Byte for byte the text Scratch wrote: neither Default nor Cancel reaches the file.
    EXPECT_EQ(ReadFile(scratch.ini()), kSomeSettings);

    OptionsDialog dialog;
    HWND d = dialog.Open(nullptr, kShown);
    ASSERT_NE(d, nullptr);
    Click(d, IDC_OPT_DEFAULT);
    Click(d, IDOK);
    // CConfig reads the file itself; the -1 fallbacks tell a missing key apart from a stored 0.
    const CConfig ini;
    EXPECT_EQ(ini.Get(keys::PlaySpeed), 6);
    EXPECT_EQ(ini.GetInt("GENERAL", "AlwaysHint:", -1), 1);
    EXPECT_EQ(ini.GetInt("GENERAL", "MinimizeToTray:", -1), 0);
    EXPECT_EQ(ini.GetInt("GENERAL", "AlwaysOnTop:", -1), 1);
    EXPECT_EQ(ini.GetInt("AUTO-PLAY", "AlwaysPlayAgain:", -1), 1);
    EXPECT_EQ(ini.GetInt("AUTO-PLAY", "PlayTime:", -1), 6);
    EXPECT_EQ(ini.GetInt("SOUND", "PlaySoundOnStart2:", -1), 0);
    EXPECT_EQ(ini.GetString("SOUND", "SoundFile:", ""), "Korvane.wav");
}

TEST(OptionsDialog, AFailedWriteIsToldToTheUser) {
    Scratch scratch(kSomeSettings);
    // A folder where the settings file should be: nothing can be written there.
    const std::string blocked = scratch.File("blocked.ini");
    // With a folder at the settings path, OK's write fails and the user must be told.
    CreateDirectoryW(win32::WideFromUtf8(blocked).c_str(), nullptr);
    SetSettingsFilePath(blocked);
    std::vector<std::string> warnings;
    OptionsDialog dialog(
        {{}, {}, [&](const std::string& text) { warnings.push_back(text); }, {}});
    HWND d = dialog.Open(nullptr, kShown);
    ASSERT_NE(d, nullptr);
    Click(d, IDOK);
    // One failed write gives exactly one warning and clears savedAll.
    EXPECT_FALSE(dialog.savedAll());
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("could not be saved"), std::string::npos) << warnings[0];
}

// A dictionary file in the scratch folder, loaded as the engine loads it.
struct LoadedDictionary {
    // Writes the words, points Settings.Dictionary at them and loads them, setting loaded and
    // missing the way the engine does. Being declared after its Scratch, it is destroyed first, so
    // unloading happens before the settings are reset.
    LoadedDictionary(const Scratch& scratch, const std::string& words)
        : path(scratch.File("words.dat")) {
        WriteFile(path, words);
        Settings.Dictionary = path;
        DictionaryBuffer.loaded = LoadDictionary();
        DictionaryBuffer.missing = !DictionaryBuffer.loaded;
    }
    // Resets the missing flag as well, so a later test opens with no dictionary warning pending.
    ~LoadedDictionary() {
        UnloadDictionary();
        DictionaryBuffer.missing = false;
    }
    std::string path;
};

// Eight CRLF lines, deliberately not sorted ("cattle" comes before "cats", "ca" is last), so the
// sorted lists expected below come from the dialog. "ca" has only two letters.
const char kWords[] = "cab\r\ncat\r\ncatnip\r\ncattle\r\ncats\r\ncog\r\ndog\r\nca\r\n";

// The result list's rows in the order the control holds them.
std::vector<std::string> Listed(HWND dialog) {
    HWND list = GetDlgItem(dialog, IDC_ED_RESULTS);
    std::vector<std::string> out;
    const int count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        wchar_t text[64] = {};
        SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        out.push_back(win32::Utf8FromWide(text));
    }
    return out;
}

// Types into the word field as the user does: it has the focus.
void Type(HWND dialog, const wchar_t* text) {
    // Focus comes first: the dialog searches only when the word field holds the focus, as the end
    // of the next test shows. Setting the text makes the edit send its change notification, which
    // Pump lets the dialog handle.
    SetFocus(GetDlgItem(dialog, IDC_ED_WORD));
    SetDlgItemTextW(dialog, IDC_ED_WORD, text);
    Pump();
}

TEST(DictionaryEditorDialog, SearchesAsTheUserTypes) {
    Scratch scratch("");
    LoadedDictionary dictionary(scratch, kWords);
    DictionaryEditorDialog dialog({}, [] { return false; });
    HWND d = dialog.Open(nullptr, kShown);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(WindowTextUtf8(d), "Edit dictionary");
    EXPECT_EQ(dialog.statusText(), "Ready");
    // The file-name field shows the path of the loaded dictionary.
    EXPECT_EQ(Text(d, IDC_ED_FILE_NAME), dictionary.path);

    Type(d, L"cat");
    // A prefix search over the loaded words: "cat" matches four of them, and they come back
    // sorted, not in file order.
    EXPECT_EQ(Listed(d), (std::vector<std::string>{"cat", "catnip", "cats", "cattle"}));
    Type(d, L"catn");
    EXPECT_EQ(Listed(d), std::vector<std::string>{"catnip"});
    EXPECT_EQ(SendDlgItemMessageW(d, IDC_ED_RESULTS, LB_GETCURSEL, 0, 0), 0);  // one hit: selected

    // A change while the field lacks the focus is no typing.
    SetFocus(GetDlgItem(d, IDC_ED_RESULTS));
    SetDlgItemTextW(d, IDC_ED_WORD, L"dog");
    Pump();
    // Without the focus the change brings no new search, so the list still holds the hits for
    // "catn".
    EXPECT_EQ(Listed(d), std::vector<std::string>{"catnip"});
}

TEST(DictionaryEditorDialog, AddAndRemoveSayWhatHappened) {
    Scratch scratch("");
    LoadedDictionary dictionary(scratch, kWords);
    DictionaryEditorDialog dialog({}, [] { return false; });
    HWND d = dialog.Open(nullptr, kShown);
    ASSERT_NE(d, nullptr);

    // Remove with nothing selected only asks for a selection.
    Click(d, IDC_ED_REMOVE);
    EXPECT_EQ(dialog.statusText(), "Select a word to remove");
    // Two letters is under the 3-to-6 rule, so Add refuses it.
    Type(d, L"ab");
    Click(d, IDC_ED_ADD);
    EXPECT_EQ(dialog.statusText(), "3 to 6 letter words only");
    Type(d, L"cat");
    Click(d, IDC_ED_ADD);
    EXPECT_EQ(dialog.statusText(), "cat - Already in dictionary");

    Type(d, L"cow");
    // A word with no hits empties the list.
    EXPECT_TRUE(Listed(d).empty());
    // The list keeps the hits of "cat"; the new word goes into its sorted place among them.
    Type(d, L"cat");
    // Moving the focus first keeps the next text change from searching again, so "catch" is added
    // while the list still shows the hits of "cat".
    SetFocus(GetDlgItem(d, IDC_ED_RESULTS));
    SetDlgItemTextW(d, IDC_ED_WORD, L"catch");
    Click(d, IDC_ED_ADD);
    EXPECT_EQ(dialog.statusText(), "Added - catch");
    const std::string file = ReadFile(dictionary.path);
    // Added words are appended: the last 7 bytes are the 5 letters of "catch" plus CRLF.
    EXPECT_EQ(file.substr(file.size() - 7), "catch\r\n") << file;
    EXPECT_EQ(Listed(d), (std::vector<std::string>{"cat", "catch", "catnip", "cats", "cattle"}));
}

TEST(DictionaryEditorDialog, RemovesTheSelectedWord) {
    Scratch scratch("");
    LoadedDictionary dictionary(scratch, kWords);
    DictionaryEditorDialog dialog({}, [] { return false; });
    HWND d = dialog.Open(nullptr, kShown);
    ASSERT_NE(d, nullptr);
    // "cog" is the only hit, and a single hit is selected, so Remove has its word without a click
    // in the list.
    Type(d, L"cog");
    Click(d, IDC_ED_REMOVE);
    EXPECT_EQ(dialog.statusText(), "Removed - cog");
    // The word is gone from the file itself, not just from the list.
    EXPECT_EQ(ReadFile(dictionary.path).find("cog"), std::string::npos);
}

TEST(DictionaryEditorDialog, ChangeFileShowsAndSavesTheNewPath) {
    Scratch scratch("");
    LoadedDictionary dictionary(scratch, kWords);
    const std::string other = scratch.File("w\xc3\xb6rter.dat");  // UTF-8 all the way
    DictionaryEditorDialog dialog([&] { return std::optional<std::string>(other); },
                                  [] { return false; });
    HWND d = dialog.Open(nullptr, kShown);
    ASSERT_NE(d, nullptr);
    // Gives the word field and the list something that changing the file must clear.
    Type(d, L"ca");
    Click(d, IDC_ED_CHANGE_FILE);
    EXPECT_EQ(Text(d, IDC_ED_FILE_NAME), other);
    EXPECT_EQ(Text(d, IDC_ED_WORD), "");
    EXPECT_TRUE(Listed(d).empty());
    EXPECT_EQ(dialog.statusText(), "Ready");
    // The new path is written to the settings file, under GENERAL, in UTF-8.
    EXPECT_EQ(CConfig().GetString("GENERAL", "Dictionary:", ""), other);
    // The new file does not exist, and after the change no dictionary stays loaded.
    EXPECT_FALSE(DictionaryBuffer.loaded);
}

TEST(DictionaryEditorDialog, ABusyEngineKeepsTheDictionaryAsItIs) {
    Scratch scratch("");
    LoadedDictionary dictionary(scratch, kWords);
    // The second callback answers whether the engine is busy; here it always is.
    DictionaryEditorDialog dialog({}, [] { return true; });
    HWND d = dialog.Open(nullptr, kShown);
    ASSERT_NE(d, nullptr);
    Type(d, L"zebra");
    Click(d, IDC_ED_ADD);
    EXPECT_NE(dialog.statusText().find("busy"), std::string::npos) << dialog.statusText();
    // The refused add leaves the file byte for byte as it was written.
    EXPECT_EQ(ReadFile(dictionary.path), kWords);
}

TEST(DictionaryEditorDialog, PictureButtonsLightUpUnderThePointer) {
    Scratch scratch("");
    DictionaryEditorDialog dialog({}, [] { return false; });
    HWND d = dialog.Open(nullptr, kShown);
    ASSERT_NE(d, nullptr);
    RECT add;
    GetWindowRect(GetDlgItem(d, IDC_ED_ADD), &add);
    // Screen coordinates two pixels inside the Add button, and a point 200 pixels beyond its lower
    // right corner.
    const POINT over{add.left + 2, add.top + 2};
    const POINT away{add.right + 200, add.bottom + 200};

    // The pointer position and the mouse-key flags decide the look: frame 2 for the button under
    // the pointer, 0 for the others.
    dialog.HoverLook(over, 0);
    EXPECT_EQ(dialog.FrameShown(IDC_ED_ADD), 2);
    EXPECT_EQ(dialog.FrameShown(IDC_ED_REMOVE), 0);
    dialog.HoverLook(away, MK_LBUTTON);  // a drag keeps the look
    EXPECT_EQ(dialog.FrameShown(IDC_ED_ADD), 2);
    dialog.HoverLook(away, 0);
    EXPECT_EQ(dialog.FrameShown(IDC_ED_ADD), 0);

    // A mouse move that a control receives reaches the look through the thread's message hook
    // (posted here: the pointer itself stays where the other suites' clicks want it).
    PostMessageW(GetDlgItem(d, IDC_ED_REMOVE), WM_MOUSEMOVE, 0, MAKELPARAM(3, 3));
    // Dispatching the posted move lets the hook see it.
    Pump();
    EXPECT_EQ(dialog.FrameShown(IDC_ED_REMOVE), 2);
    // A move over a control that is not a picture button drops Remove's look.
    PostMessageW(GetDlgItem(d, IDC_ED_RESULTS), WM_MOUSEMOVE, 0, MAKELPARAM(3, 3));
    Pump();
    EXPECT_EQ(dialog.FrameShown(IDC_ED_REMOVE), 0);
}

TEST(DictionaryEditorDialog, AMissingDictionaryIsSaidAtTheNextMouseMove) {
    Scratch scratch("");
    // A dictionary file that does not exist: the load fails, so missing is set.
    Settings.Dictionary = scratch.File("absent.dat");
    DictionaryBuffer.loaded = LoadDictionary();
    DictionaryBuffer.missing = !DictionaryBuffer.loaded;
    DictionaryEditorDialog dialog({}, [] { return false; });
    HWND d = dialog.Open(nullptr, kShown);
    ASSERT_NE(d, nullptr);
    // Opening alone says nothing about the missing file.
    EXPECT_EQ(dialog.statusText(), "Ready");
    dialog.HoverLook(POINT{0, 0}, 0);
    EXPECT_EQ(dialog.statusText(), "Dictionary missing");
    // No LoadedDictionary cleans up here, so the flag is reset by hand.
    DictionaryBuffer.missing = false;
}

// Lines end in "\n"; the title holds a multi-byte UTF-8 character.
const char kReport[] =
    "Tresmic 1.3.0 bug report\nGame window: class \"Chrome_WidgetWin_1\", title "
    "\"Pogo \xe2\x80\x93 Hangman\"\n";
// The same text with CRLF, the form the window shows and copies.
const char kReportCrLf[] =
    "Tresmic 1.3.0 bug report\r\nGame window: class \"Chrome_WidgetWin_1\", title "
    "\"Pogo \xe2\x80\x93 Hangman\"\r\n";

TEST(BugReportWindow, SavesTheEditedTextAsUtf8) {
    Scratch scratch("");
    const std::string path = scratch.File("report.txt");
    BugReportWindow window(kReport, [&] { return std::optional<std::string>(path); });
    HWND w = window.Open(nullptr, kShown);
    ASSERT_NE(w, nullptr);
    // The window keeps the report with every "\n" turned into CRLF.
    EXPECT_EQ(window.reportText(), kReportCrLf);
    EXPECT_NE(Text(w, IDC_BR_INTRO).find("Tresmic sends nothing."), std::string::npos);

    SetDlgItemTextW(
        w, IDC_BR_TEXT,
        win32::WideFromUtf8(std::string(kReportCrLf) + "It froze \xc3\xa0 la fin.").c_str());
    Click(w, IDC_BR_SAVE);
    // The file holds the edit's text exactly, CRLF included, as UTF-8 with nothing added.
    EXPECT_EQ(ReadFile(path), std::string(kReportCrLf) + "It froze \xc3\xa0 la fin.");
    EXPECT_EQ(window.resultText(), "Saved to " + path);
    EXPECT_EQ(Text(w, IDC_BR_RESULT), "Saved to " + path);
}

TEST(BugReportWindow, AFailedSaveIsSaidAndCancelSavesNothing) {
    Scratch scratch("");
    // The folder does not exist, so writing the chosen path fails.
    const std::string path = scratch.File("no-such-folder\\report.txt");
    std::optional<std::string> chosen = path;
    BugReportWindow window(kReport, [&] { return chosen; });
    HWND w = window.Open(nullptr, kShown);
    ASSERT_NE(w, nullptr);
    Click(w, IDC_BR_SAVE);
    EXPECT_EQ(window.resultText(), "Could not save the report to " + path);
    chosen.reset();
    Click(w, IDC_BR_SAVE);
    // A cancelled chooser attempts nothing, so the last message stays.
    EXPECT_EQ(window.resultText(), "Could not save the report to " + path);
}

TEST(BugReportWindow, SavesWhatTheReaderSawIntoTheChosenFolder) {
    Scratch scratch("");
    const std::string folder = scratch.File("seen");
    CreateDirectoryW(win32::WideFromUtf8(folder).c_str(), nullptr);
    // A 6 by 4 picture in one colour, just enough to compare after the PNG round trip.
    PixelBuffer picture(6, 4);
    picture.fill(0x3366CC);
    std::optional<std::string> chosen = folder;
    // The report text, an empty save-path chooser, the source of what was seen (its picture and
    // its description) and the chooser of a folder.
    BugReportWindow window(kReport, {},
                           SeenSource{[&] { return picture; },
                                      [] { return std::string("Game window: found\n"); }},
                           [&] { return chosen; });
    HWND w = window.Open(nullptr, kShown);
    ASSERT_NE(w, nullptr);
    Click(w, IDC_BR_SAVE_SEEN);
    // Fixed file names in the chosen folder for the first save.
    const std::string png = folder + "\\tresmic-seen.png";
    const std::string txt = folder + "\\tresmic-seen.txt";
    EXPECT_EQ(window.resultText(), "Saved " + png + " and " + txt);
    EXPECT_EQ(Text(w, IDC_BR_RESULT), window.resultText());
    PixelBuffer back;
    ASSERT_TRUE(ReadPngFile(png, back, nullptr));
    // The decoded PNG equals the picture pixel for pixel.
    EXPECT_EQ(back, picture);
    EXPECT_NE(ReadFile(txt).find("Game window: found"), std::string::npos);
    // Again: fresh names, the first save kept.
    Click(w, IDC_BR_SAVE_SEEN);
    // The names already exist, so the second save adds "-2" to both.
    EXPECT_EQ(window.resultText(), "Saved " + folder + "\\tresmic-seen-2.png and " + folder +
                                       "\\tresmic-seen-2.txt");
    chosen.reset();
    Click(w, IDC_BR_SAVE_SEEN);  // cancelled: nothing more
    // Nothing named "-3" appears after the cancelled choice.
    EXPECT_FALSE(std::filesystem::exists(PathOfUtf8(folder + "\\tresmic-seen-3.txt")));
}

TEST(BugReportWindow, CopiesToTheClipboard) {
    // Nothing here touches the settings, so no Scratch is needed.
    BugReportWindow window(kReport);
    HWND w = window.Open(nullptr, kShown);
    ASSERT_NE(w, nullptr);
    Click(w, IDC_BR_COPY);
    EXPECT_EQ(window.resultText(), "Copied to the clipboard");
    // The window is the clipboard's owner while the text is read; locking the handle gives the
    // wide text.
    ASSERT_TRUE(OpenClipboard(w));
    HANDLE data = GetClipboardData(CF_UNICODETEXT);
    ASSERT_NE(data, nullptr);
    const std::string copied = win32::Utf8FromWide(static_cast<const wchar_t*>(GlobalLock(data)));
    GlobalUnlock(data);
    CloseClipboard();
    // The copy uses the CRLF form shown in the window.
    EXPECT_EQ(copied, kReportCrLf);
}

TEST(BugReportWindow, IsFoundByTheHeartbeatsProbeWhileOpen) {
    win32::Win32Desktop desktop;
    // Finds top-level windows through the desktop by class name and title.
    const DesktopWindowProbe probe(desktop);
    {
        BugReportWindow window(kReport);
        HWND w = window.Open(nullptr, kShown);
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(probe.TopLevelWindowExists(kBugReportClass, kBugReportTitle));
        EXPECT_TRUE(BugReportOpen());
        // Cancel destroys the window; the block then ends its object before the checks below.
        Click(w, IDCANCEL);
        EXPECT_FALSE(IsWindow(w));
    }
    EXPECT_FALSE(probe.TopLevelWindowExists(kBugReportClass, kBugReportTitle));
    EXPECT_FALSE(BugReportOpen());
}

TEST(InstructionsWindow, ShowsTheBuiltInInstructionsReadOnly) {
    // TRESMIC_SOURCE_DIR comes from the build; the built-in text must equal the shipped document.
    const std::string shipped = ReadFile(TRESMIC_SOURCE_DIR "/docs/instructions.md");
    ASSERT_FALSE(shipped.empty());
    EXPECT_EQ(InstructionsText(), shipped);
    InstructionsWindow window;
    HWND w = window.Open(nullptr, kShown);
    ASSERT_NE(w, nullptr);
    // The control shows the same text with CRLF line ends.
    EXPECT_EQ(Text(w, IDC_IN_TEXT), WithCrLf(shipped));
    EXPECT_TRUE(GetWindowLongW(GetDlgItem(w, IDC_IN_TEXT), GWL_STYLE) & ES_READONLY);
}

TEST(AboutDialog, LinksOpenTheirAddresses) {
    Scratch scratch("");
    const WebSettingsRecord web = LoadWebSettings();
    std::vector<std::string> opened;
    AboutDialog dialog([&](const std::string& address) { opened.push_back(address); });
    HWND d = dialog.Open(nullptr, kShown);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(Text(d, IDC_ABOUT_WEBSITE), web.WebsiteURL);
    EXPECT_EQ(Text(d, IDC_ABOUT_CONTACT), web.ContactURL);
    for (int id : {IDC_ABOUT_CONTACT, IDC_ABOUT_WEBSITE}) {
        // Sent as a static control reports a click, one link after the other.
        SendMessageW(d, WM_COMMAND, MAKEWPARAM(id, STN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(d, id)));
    }
    // Each click opens its own address, in click order.
    EXPECT_EQ(opened, (std::vector<std::string>{web.ContactURL, web.WebsiteURL}));
}

}  // namespace
}  // namespace tresmic::win32ui
