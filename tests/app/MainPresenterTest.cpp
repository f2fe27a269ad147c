/*
 * Tests MainPresenter, which turns the main window's commands into changes to the global Settings,
 * the settings file and the candidate list, and into calls on the view or on PlayCommands. For
 * each test the fixture swaps the global Settings for defaults and points the settings file at a
 * scratch copy, then restores both and the random clock afterwards, so a test can inspect the file
 * directly through CConfig or IniKeys. The presenter is built from recording and fake parts plus a
 * callback that counts settings reloads. The tests judge it by what those parts record: button
 * captions, view calls, pane writes, list order and armed timers.
 */
#include "app/MainPresenter.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "../common/ScratchDir.h"
#include "ControllerFixture.h"
#include "app/ResourceIds.h"
#include "engine/Dictionary.h"
#include "engine/RandomSeed.h"
#include "settings/Config.h"

namespace tresmic {
namespace {

using testing::FakeEngine;
using testing::ReadBytes;
using testing::RecordingMainView;
using testing::RecordingPanes;
using testing::ScratchDir;
using testing::WriteBytes;
using Words = std::vector<std::string>;

// The play commands as they reach the controller.
class RecordingPlay final : public PlayCommands {
  public:
    // Records each call by name, so a test can check both which play commands arrived and in what
    // order.
    void ToggleAutoPlay() override { calls.push_back("autoplay"); }
    void ShowHint() override { calls.push_back("show hint"); }
    void PlayHint() override { calls.push_back("play hint"); }
    Words calls;
};

// A fixed clock for SetRandomClock: the presenter's shuffle and the test's own ShuffleCandidates
// then start from the same seed and give the same order.
long long FixedSeconds() {
    return 1234567;
}

VectorCandidateList ListOf(const Words& words) {
    VectorCandidateList list;
    for (const auto& w : words) {
        // Index -1 appends, so the list keeps the given order, as the entries checked in the
        // removal test show.
        list.InsertCandidate(-1, w);
    }
    return list;
}

class MainPresenterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The global record is saved before being reset and pointed at the scratch file, so no
        // test reads or writes a real settings file.
        saved = Settings;
        Settings = SettingsRecord{};
        SetSettingsFilePath(ini);
    }
    void TearDown() override {
        // Undone in reverse: the file path is emptied, the fixed random clock cleared and the
        // saved settings put back.
        SetSettingsFilePath("");
        SetRandomClock(nullptr);
        Settings = saved;
    }
    // The key names of the settings file in file order.
    Words IniKeys() const {
        // Lines are split on CRLF, and only the text before each line's first '=' is kept, so
        // section headers are skipped and keys keep their stored trailing ':', as in "RandList:".
        Words keys;
        const std::string text = ReadBytes(ini);
        size_t start = 0;
        while (start < text.size()) {
            size_t end = text.find("\r\n", start);
            end = end == std::string::npos ? text.size() : end;
            const std::string line = text.substr(start, end - start);
            if (const size_t eq = line.find('='); eq != std::string::npos) {
                keys.push_back(line.substr(0, eq));
            }
            // Skips the two CRLF bytes; on a last line without CRLF, end is the text size, so
            // start moves past it and the loop ends.
            start = end + 2;
        }
        return keys;
    }

    ScratchDir scratch;
    // Members are built in declaration order: scratch before ini, which uses it; clock before
    // timers; and presenter last, so every part it refers to already exists.
    std::string ini = scratch.file("Korvane.ini");
    SettingsRecord saved;
    RecordingMainView view;
    RecordingPanes panes;
    VectorCandidateList list;
    FakeEngine engine;
    FakeClock clock;
    FakeEventLoop timers{clock};
    PlayFlags flags;
    RecordingPlay play;
    int settingsLoads = 0;
    // The last part is the reload callback, which counts how often the presenter asks for the
    // settings to be loaded.
    MainPresenter presenter{MainPresenterParts{view, panes, list, engine, timers, Settings, flags,
                                               play, [this] { ++settingsLoads; }}};
};

// ---- the order buttons ----------------------------------------------------------------------

TEST_F(MainPresenterTest, AlphaInvertsOnEveryClickAndStoresTheOrderThenTheDirection) {
    Settings.AlphaList = false;
    Settings.LenList = true;
    list = ListOf({"ant", "bat", "cat"});

    // Starting from length order, one Alpha click switches the order flags, flips A_Ascend to true
    // and re-sorts, which gives cat, bat, ant.
    ASSERT_TRUE(presenter.OnCommand(IDC_ORDER_ALPHA));
    EXPECT_EQ(list.entries(), (Words{"cat", "bat", "ant"}));
    EXPECT_TRUE(Settings.A_Ascend);
    EXPECT_TRUE(Settings.AlphaList);
    EXPECT_FALSE(Settings.LenList);
    EXPECT_FALSE(Settings.RandList);
    EXPECT_EQ(view.captions, (std::map<int, std::string>{{IDC_ORDER_ALPHA, "- Alpha -"},
                                                         {IDC_ORDER_LENGTH, "Length"},
                                                         {IDC_ORDER_RANDOM, "Random"}}));
    // The three order flags are written first and the direction after them, in that file order.
    EXPECT_EQ(IniKeys(), (Words{"RandList:", "AlphaList:", "LenList:", "A_Ascend:"}));
    const CConfig config;
    EXPECT_EQ(config.Get(keys::A_Ascend), 1);
    EXPECT_EQ(config.Get(keys::AlphaList), 1);
    EXPECT_EQ(config.Get(keys::LenList), 0);

    // The next click flips the direction back and re-sorts to ant, bat, cat.
    presenter.OnCommand(IDC_ORDER_ALPHA);
    EXPECT_EQ(list.entries(), (Words{"ant", "bat", "cat"}));
    EXPECT_FALSE(Settings.A_Ascend);
    EXPECT_EQ(config.Get(keys::A_Ascend), 0);
}

TEST_F(MainPresenterTest, LengthTogglesTheDirection) {
    list = ListOf({"dog", "ants", "cat"});
    Settings.A_Ascend = true;

    // L_Ascend turning true gives the longest word first; the length tie between cat and dog stays
    // alphabetical in both directions. A_Ascend is left alone.
    presenter.OnCommand(IDC_ORDER_LENGTH);
    EXPECT_TRUE(Settings.L_Ascend);
    EXPECT_EQ(list.entries(), (Words{"ants", "cat", "dog"}));
    EXPECT_TRUE(Settings.LenList);
    EXPECT_FALSE(Settings.AlphaList);
    EXPECT_TRUE(Settings.A_Ascend);
    EXPECT_EQ(view.captions, (std::map<int, std::string>{{IDC_ORDER_ALPHA, "Alpha"},
                                                         {IDC_ORDER_LENGTH, "- Length -"},
                                                         {IDC_ORDER_RANDOM, "Random"}}));
    EXPECT_EQ(IniKeys(), (Words{"RandList:", "AlphaList:", "LenList:", "L_Ascend:"}));

    presenter.OnCommand(IDC_ORDER_LENGTH);
    EXPECT_FALSE(Settings.L_Ascend);
    EXPECT_EQ(list.entries(), (Words{"cat", "dog", "ants"}));
    EXPECT_EQ(CConfig().Get(keys::L_Ascend), 0);
}

TEST_F(MainPresenterTest, RandomStoresOnlyTheOrderFlags) {
    {
        const CConfig config;
        // Both directions are stored as 1 beforehand, so the checks below show that Random writes
        // neither of them.
        config.Write(keys::A_Ascend, 1);
        config.Write(keys::L_Ascend, 1);
    }
    Settings.A_Ascend = true;
    Settings.L_Ascend = true;
    SetRandomClock(&FixedSeconds);
    list = ListOf({"ant", "bat", "cat", "dog", "eel"});

    presenter.OnCommand(IDC_ORDER_RANDOM);
    const CConfig config;
    EXPECT_EQ(config.Get(keys::RandList), 1);
    EXPECT_EQ(config.Get(keys::AlphaList), 0);
    EXPECT_EQ(config.Get(keys::LenList), 0);
    EXPECT_EQ(config.Get(keys::A_Ascend), 1);
    EXPECT_EQ(config.Get(keys::L_Ascend), 1);
    EXPECT_TRUE(Settings.RandList);
    EXPECT_FALSE(Settings.AlphaList);
    EXPECT_TRUE(Settings.A_Ascend);
    EXPECT_TRUE(Settings.L_Ascend);
    EXPECT_EQ(view.captions, (std::map<int, std::string>{{IDC_ORDER_ALPHA, "Alpha"},
                                                         {IDC_ORDER_LENGTH, "Length"},
                                                         {IDC_ORDER_RANDOM, "- Random -"}}));
    VectorCandidateList same = ListOf({"ant", "bat", "cat", "dog", "eel"});
    // The same words shuffled under the same fixed clock must end in the same order the presenter
    // produced.
    ShuffleCandidates(same);
    EXPECT_EQ(list.entries(), same.entries());
}

// ---- start-up -------------------------------------------------------------------------------

TEST_F(MainPresenterTest, StartMarksTheStoredOrderOnOneButton) {
    struct Case {
        const char* stored;
        std::map<int, std::string> captions;
    };
    // Start marks the stored order on exactly one button, with Random before Alpha before Length.
    // A missing AlphaList counts as set, so LenList alone still marks Alpha; with nothing marked,
    // no caption is written at all.
    for (const Case& c : {
             Case{"[AUTO-PLAY]\r\nRandList:=1\r\nAlphaList:=1\r\nLenList:=1\r\n",
                  {{IDC_ORDER_RANDOM, "- Random -"}}},
             Case{"[AUTO-PLAY]\r\nLenList:=1\r\n", {{IDC_ORDER_ALPHA, "- Alpha -"}}},
             Case{"[AUTO-PLAY]\r\nAlphaList:=0\r\nLenList:=1\r\n",
                  {{IDC_ORDER_LENGTH, "- Length -"}}},
             Case{"[AUTO-PLAY]\r\nAlphaList:=0\r\n", {}},
         }) {
        SCOPED_TRACE(c.stored);
        WriteBytes(ini, c.stored);
        // The same presenter is started again for each row, so the captions recorded by the
        // previous row are cleared first.
        view.captions.clear();
        presenter.Start();
        EXPECT_EQ(view.captions, c.captions);
    }
}

TEST_F(MainPresenterTest, StartLoadsTheSettingsAndWritesTheStatisticsPanes) {
    WriteBytes(ini, "[SPEED]\r\nPlaySpeed:=2\r\n[GENERAL]\r\nAlwaysOnTop:=0\r\n");
    presenter.Start();
    EXPECT_EQ(Settings.PlaySpeed, 2);
    EXPECT_EQ(view.calls, Words{"on top 0"});
    // The statistics panes are written with zero counts.
    EXPECT_EQ(panes.writes,
              (std::vector<std::pair<int, std::string>>{
                  {kGamesPane, "Games: 0"}, {kBestPane, "Best: 0"}, {kTokensPane, "Tokens: 0"}}));

    // In an empty file AlwaysOnTop defaults to on, and starting on top also brings the window to
    // the front.
    WriteBytes(ini, "");
    view.calls.clear();
    presenter.Start();
    // On top, the window is also brought to the front when first shown.
    EXPECT_EQ(view.calls, Words{"on top 1 front"});
}

TEST_F(MainPresenterTest, TheStartUpSoundPlaysOnlyWhenSwitchedOnAndTheFileExists) {
    const std::string sound = scratch.file("ding.wav");
    // The sound file only has to exist for the check; its content is never played here.
    WriteBytes(sound, "RIFF");
    struct Case {
        std::string stored;
        Words calls;
    };
    // The sound plays only when the switch is 1, the path is not empty and the file exists; each
    // other row leaves only the on-top call.
    for (const Case& c : {
             Case{"[SOUND]\r\nPlaySoundOnStart2:=1\r\nSoundFile:=" + sound + "\r\n",
                  {"on top 1 front", "sound " + sound}},
             Case{"[SOUND]\r\nPlaySoundOnStart2:=0\r\nSoundFile:=" + sound + "\r\n",
                  {"on top 1 front"}},
             Case{"[SOUND]\r\nPlaySoundOnStart2:=1\r\nSoundFile:=" + scratch.file("none.wav") +
                      "\r\n",
                  {"on top 1 front"}},
             Case{"[SOUND]\r\nPlaySoundOnStart2:=1\r\nSoundFile:=\r\n", {"on top 1 front"}},
         }) {
        SCOPED_TRACE(c.stored);
        WriteBytes(ini, c.stored);
        view.calls.clear();
        presenter.Start();
        EXPECT_EQ(view.calls, c.calls);
    }
}

// ---- the menus ------------------------------------------------------------------------------

TEST_F(MainPresenterTest, EachMenuCommandAsksTheViewForItsPart) {
    // The room links are built from SiteURL, which ends in '/', followed by the game path and the
    // tab; the contact and website links are opened exactly as stored.
    WriteBytes(ini,
               "[GENERAL]\r\nSiteURL:=https://games.test/\r\nContactURL:=https://us.test/c\r\n"
               "WebsiteURL:=https://us.test\r\n");
    struct Case {
        int id;
        const char* call;
    };
    for (const Case& c : {
             Case{ID_ROOM_TOPICS, "open https://games.test/games/hangman?tab=topics"},
             Case{ID_ROOM_TEENS, "open https://games.test/games/hangman?tab=teens"},
             Case{ID_ROOM_20S, "open https://games.test/games/hangman?tab=20s"},
             Case{ID_ROOM_30S, "open https://games.test/games/hangman?tab=30s"},
             Case{ID_ROOM_40S, "open https://games.test/games/hangman?tab=40s"},
             Case{ID_ROOM_50PLUS, "open https://games.test/games/hangman?tab=50"},
             Case{ID_REQUEST_FEATURE, "open https://us.test/c"},
             Case{ID_WEBSITE, "open https://us.test"},
             Case{ID_DICTIONARY_EDITOR, "dialog 173"},
             Case{ID_ABOUT, "dialog 100"},
             Case{ID_INSTRUCTIONS, "instructions"},
             Case{ID_BUG_REPORT, "bug hlpmenu"},
             Case{ID_RESTORE, "restore"},
             Case{ID_EXIT, "close"},
             // Cancelled: nothing follows the dialog.
             Case{ID_OPTIONS, "dialog 130"},
             Case{ID_TRAY_OPTIONS, "dialog 130"},
         }) {
        SCOPED_TRACE(c.call);
        view.calls.clear();
        EXPECT_TRUE(presenter.OnCommand(c.id));
        EXPECT_EQ(view.calls, Words{c.call});
    }
    view.calls.clear();
    // An unknown command id is not handled: OnCommand returns false and the view is not touched.
    EXPECT_FALSE(presenter.OnCommand(12345));
    EXPECT_TRUE(view.calls.empty());
}

TEST_F(MainPresenterTest, OptionsTakeEffectWhenTheDialogClosesWithOk) {
    // The dialog answers OK, so the settings are reloaded from the file as it stands.
    view.dialogAnswer = true;
    WriteBytes(ini, "[GENERAL]\r\nAlwaysOnTop:=0\r\nMinimizeToTray:=1\r\n");
    presenter.OnCommand(ID_OPTIONS);
    // The new layer, without bringing the window to the front.
    EXPECT_EQ(view.calls, (Words{"dialog 130", "on top 0"}));
    EXPECT_TRUE(Settings.MinimizeToTray);
    EXPECT_EQ(settingsLoads, 1);
    // Cancelled, nothing is loaded again.
    view.dialogAnswer = false;
    presenter.OnCommand(ID_OPTIONS);
    EXPECT_EQ(settingsLoads, 1);
    // Start counts as a reload too.
    presenter.Start();
    EXPECT_EQ(settingsLoads, 2);
}

TEST_F(MainPresenterTest, ThePlayButtonsAndTheDoubleClickReachThePlayCommands) {
    for (int id : {IDC_AUTOPLAY, IDC_SHOW_HINT, IDC_PLAY_HINT}) {
        EXPECT_TRUE(presenter.OnCommand(id));
    }
    // A double click on a candidate acts as Play Hint.
    presenter.OnCandidateDoubleClick();
    EXPECT_EQ(play.calls, (Words{"autoplay", "show hint", "play hint", "play hint"}));
    // Collapsed, the board display that shows the hint is hidden: Show Hint does nothing, the
    // other two still play.
    play.calls.clear();
    // Collapsing swallows Show Hint but still passes Play Hint and AutoPlay through, and expanding
    // again restores Show Hint.
    presenter.OnCommand(IDC_COLLAPSE);
    for (int id : {IDC_SHOW_HINT, IDC_PLAY_HINT, IDC_AUTOPLAY}) {
        EXPECT_TRUE(presenter.OnCommand(id));
    }
    EXPECT_EQ(play.calls, (Words{"play hint", "autoplay"}));
    presenter.OnCommand(IDC_COLLAPSE);
    presenter.OnCommand(IDC_SHOW_HINT);
    EXPECT_EQ(play.calls.back(), "show hint");
    // Collapses are recorded in view.collapses, so view.calls stays empty throughout.
    EXPECT_TRUE(view.calls.empty());
}

TEST_F(MainPresenterTest, DefinitionOpensTheSelectedWordsPage) {
    WriteBytes(ini, "[GENERAL]\r\nDictionaryURL:=https://words.test\r\n");
    list = ListOf({"cat", "o'neil"});
    // With no word selected, Definition opens nothing.
    presenter.OnCommand(ID_DEFINITION);
    EXPECT_TRUE(view.calls.empty());
    list.SetSelection(1);
    presenter.OnCommand(ID_DEFINITION);
    // The selected word is percent-encoded: the apostrophe in "o'neil" becomes %27.
    EXPECT_EQ(view.calls, Words{"open https://words.test/search?q=o%27neil"});
}

TEST_F(MainPresenterTest, RemovingTheSelectedWordWaitsForNoEngineAndKeepsTheIndexSelected) {
    const std::string dict = scratch.file("words.dat");
    WriteBytes(dict, "cat\r\ncow\r\ndog\r\n");
    Settings.Dictionary = dict;
    // Loads the global dictionary the removal edits; UnloadDictionary at the end releases it so
    // later tests do not see it.
    DictionaryBuffer.loaded = LoadDictionary();
    ASSERT_TRUE(DictionaryBuffer.loaded);
    list = ListOf({"cat", "cow", "dog"});

    presenter.OnCommand(ID_REMOVE_FROM_DICTIONARY);  // nothing selected
    list.SetSelection(1);
    engine.busy = true;
    // A busy engine blocks removal: neither the list nor the file changes.
    presenter.OnCommand(ID_REMOVE_FROM_DICTIONARY);
    EXPECT_EQ(list.entries(), (Words{"cat", "cow", "dog"}));
    EXPECT_EQ(ReadBytes(dict), "cat\r\ncow\r\ndog\r\n");

    engine.busy = false;
    presenter.OnCommand(ID_REMOVE_FROM_DICTIONARY);
    EXPECT_EQ(list.entries(), (Words{"cat", "dog"}));
    // The selection stays at index 1, which now holds "dog".
    EXPECT_EQ(list.GetSelection(), 1);
    EXPECT_EQ(ReadBytes(dict), "cat\r\ndog\r\n");
    UnloadDictionary();
}

// ---- collapsing and the tray ----------------------------------------------------------------

TEST_F(MainPresenterTest, CollapseAndExpandMoveByTheSameRowsAndShowHintFollowsAutoPlay) {
    // Four toggles in a row: collapse and expand move the rows by 232 pixels in opposite
    // directions, and end expanded.
    presenter.OnCommand(IDC_COLLAPSE);
    flags.AutoPlayActive = true;
    presenter.OnCommand(IDC_COLLAPSE);
    presenter.OnCommand(IDC_COLLAPSE);
    flags.AutoPlayActive = false;
    presenter.OnCommand(IDC_COLLAPSE);
    ASSERT_EQ(view.collapses.size(), 4U);
    struct Expect {
        bool expanded;
        int shift;
        bool show_hint;
        std::string caption;
    };
    // Show Hint is disabled on every collapse and re-enabled on expanding only while auto-play is
    // off; the third row expands with auto-play on, so it stays disabled.
    const Expect expected[] = {{false, -232, false, "Expand"},
                               {true, 232, false, "Collapse"},
                               {false, -232, false, "Expand"},
                               {true, 232, true, "Collapse"}};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(view.collapses[i].expanded, expected[i].expanded);
        EXPECT_EQ(view.collapses[i].shift_px, expected[i].shift);
        EXPECT_EQ(view.collapses[i].show_hint_enabled, expected[i].show_hint);
        EXPECT_EQ(view.collapses[i].caption, expected[i].caption);
    }
    EXPECT_TRUE(presenter.expanded());
}

TEST_F(MainPresenterTest, MinimisingHidesToTheTrayAfterADelayOnlyWhenAskedTo) {
    // With MinimizeToTray off, minimising arms no timer.
    presenter.OnMinimised();
    EXPECT_FALSE(timers.IsArmed(kTrayTimer));

    Settings.MinimizeToTray = true;
    // The fixture does not route the fake loop's firings to the presenter, so this test wires them
    // itself.
    timers.SetHandler([this](int id) { presenter.OnTimer(id); });
    presenter.OnMinimised();
    // Hiding waits 100 ms: nothing happens at 99 ms, and at 100 ms the window is hidden and the
    // timer no longer armed.
    EXPECT_EQ(timers.PeriodOf(kTrayTimer), 100U);
    timers.AdvanceBy(99);
    EXPECT_TRUE(view.calls.empty());
    timers.AdvanceBy(1);
    EXPECT_EQ(view.calls, Words{"hide to tray"});
    EXPECT_FALSE(timers.IsArmed(kTrayTimer));
    // A timer the presenter does not own, the heartbeat here, is reported as not handled.
    EXPECT_FALSE(presenter.OnTimer(kHeartbeatTimer));
}

}  // namespace
}  // namespace tresmic
