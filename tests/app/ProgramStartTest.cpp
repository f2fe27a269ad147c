/*
 * Tests program start-up. DecideProgramStart turns the arguments and whether a display could be
 * opened into a decision: run, or exit with a code and with text for standard output and standard
 * error. When it runs, the decision also carries the chosen files. ParseProgramOptions reads a raw
 * argv, and ProgramSession installs a backend's desktop and input for as long as it lives.
 * Separate tests cover the Ctrl check around starting the ticker and the statistics file writer.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/ProgramStart.h"
#include "app/StatusPanes.h"
#include "platform/Platform.h"
#include "platform/fake/FakeDesktop.h"
#include "platform/fake/FakeInput.h"
#include "settings/Config.h"

namespace tresmic::testing {
namespace {

// One row of the table; usage means out must equal ProgramUsage, otherwise it must be empty.
struct StartCase {
    const char* name;
    std::vector<std::string> args;
    bool display;
    bool run;
    int exit_code;
    bool usage;             // the usage goes to standard output
    const char* error;      // standard error, "" for nothing
    const char* settings;   // the options read, when it runs
    const char* stats;
};

class DecideProgramStartTest : public ::testing::TestWithParam<StartCase> {};

TEST_P(DecideProgramStartTest, ReadsTheCommandLine) {
    const StartCase& c = GetParam();
    // The display error given here is quoted inside the no-display message below.
    const StartDecision d = DecideProgramStart(c.args, c.display, "cannot open display ':9'");
    EXPECT_EQ(d.run, c.run);
    EXPECT_EQ(d.exit_code, c.exit_code);
    EXPECT_EQ(d.out, c.usage ? ProgramUsage() : "");
    EXPECT_EQ(d.error, c.error);
    // Files are compared only for decisions that run.
    if (c.run) {
        EXPECT_EQ(d.options.settingsFile, c.settings);
        EXPECT_EQ(d.options.statsFile, c.stats);
    }
}

const char kNoDisplay[] =
    "tresmic: cannot open display ':9'; tresmic needs a desktop to show its window "
    "(tresmic-cli works without one)\n";

// Help wins even after a file option and exits 0, bad or empty options exit 2, and a missing
// display exits 1. The no-display message replaces any option error, but --help still prints the
// usage without a display. A repeated option keeps the later value.
INSTANTIATE_TEST_SUITE_P(
    Cases, DecideProgramStartTest,
    ::testing::Values(
        StartCase{"NoOptions", {}, true, true, 0, false, "", "", ""},
        StartCase{"BothFiles",
                  {"--stats-file", "/t/s.txt", "--settings", "/t/K.ini"},
                  true, true, 0, false, "", "/t/K.ini", "/t/s.txt"},
        StartCase{"LaterWins", {"--settings", "a", "--settings", "b"}, true, true, 0, false, "",
                  "b", ""},
        StartCase{"Help", {"--help"}, true, false, 0, true, "", "", ""},
        StartCase{"ShortHelpAfterAFile", {"--settings", "a", "-h"}, true, false, 0, true, "", "",
                  ""},
        StartCase{"Unknown", {"--verbose"}, true, false, 2, false,
                  "tresmic: unknown option '--verbose' (see --help)\n", "", ""},
        StartCase{"MissingFile", {"--stats-file"}, true, false, 2, false,
                  "tresmic: option --stats-file needs a file name (see --help)\n", "", ""},
        StartCase{"EmptyFile", {"--settings", "", "x"}, true, false, 2, false,
                  "tresmic: option --settings needs a file name (see --help)\n", "", ""},
        StartCase{"HelpWithoutDisplay", {"--help"}, false, false, 0, true, "", "", ""},
        StartCase{"NoDisplay", {}, false, false, 1, false, kNoDisplay, "", ""},
        // Without a display a bad option is not worth a second message: the display is missing.
        StartCase{"BadOptionWithoutDisplay", {"--bad", "--help"}, false, false, 1, false,
                  kNoDisplay, "", ""}),
    [](const ::testing::TestParamInfo<StartCase>& param) { return param.param.name; });

TEST(ProgramOptionsTest, ArgvSkipsTheProgramName) {
    char name[] = "tresmic";
    char opt[] = "--settings";
    char file[] = "/x/K.ini";
    char* argv[] = {name, opt, file};
    ProgramOptions options;
    // Starts true, so the assertion below shows that parsing clears it.
    bool help = true;
    std::string error;
    // argc counts the program name, and only the two entries after it are read as options.
    ASSERT_TRUE(ParseProgramOptions(3, argv, options, help, error)) << error;
    EXPECT_FALSE(help);
    EXPECT_EQ(options.settingsFile, "/x/K.ini");
}

class ProgramSessionTest : public ::testing::Test {
  protected:
    // Sessions change the global settings path, so it is reset after every test.
    void TearDown() override { SetSettingsFilePath(""); }
    FakeDesktop desktop_{640, 480};
    FakeInput input_;
};

TEST_F(ProgramSessionTest, InstallsAWorkingBackendUntilItEnds) {
    Backend backend{true, "", true, &desktop_, &desktop_, &input_};
    {
        // The options name a settings file, which the session installs as the settings path.
        ProgramSession session(backend, ProgramOptions{"/tmp/other/K.ini", "/tmp/s.txt"});
        EXPECT_TRUE(session.desktopAccess());
        EXPECT_EQ(&session.input(), &input_);
        EXPECT_EQ(&CurrentDesktop(), &desktop_);
        EXPECT_EQ(session.warning(), "");
        EXPECT_EQ(session.StartStatus(), "");
        EXPECT_EQ(session.statsFile(), "/tmp/s.txt");
        EXPECT_EQ(SettingsFilePath(), "/tmp/other/K.ini");
    }
    // Once the session is destroyed, the fake is no longer the current desktop.
    EXPECT_NE(&CurrentDesktop(), &desktop_);
}

TEST_F(ProgramSessionTest, WithoutDesktopAccessClicksNothingAndSaysSo) {
    // No desktop access, with a reason that the warning quotes in parentheses.
    Backend backend{false, "no XTEST extension", true, nullptr, nullptr, nullptr};
    const std::string before = SettingsFilePath();
    ProgramSession session(backend, ProgramOptions{});
    EXPECT_FALSE(session.desktopAccess());
    EXPECT_EQ(session.warning(),
              "tresmic: no access to the desktop (no XTEST extension); the game cannot be seen\n");
    EXPECT_EQ(session.StartStatus(), "No desktop access");
    // Options naming no settings file leave the path as it was.
    EXPECT_EQ(SettingsFilePath(), before);
    // The session still hands out an input; it remembers pointer moves but never reports a button
    // as held.
    Input& input = session.input();
    input.ButtonDown(MouseButton::Left);
    EXPECT_FALSE(input.IsButtonHeld(MouseButton::Left));
    input.SetPointerPosition({5, 7});
    EXPECT_EQ(input.PointerPosition().x, 5);
    EXPECT_EQ(input.PointerPosition().y, 7);
}

// Ctrl is looked at before the set-up and again before the start.
TEST(StartTickerUnlessCtrlHeldTest, CtrlAtEitherLookKeepsTheTickerOff) {
    struct Case {
        std::vector<bool> ctrl;  // what each look at the key sees
        std::string steps;
        bool started;
    };
    // Ctrl held at the first look skips both steps; held only at the second look stops after the
    // set-up.
    const std::vector<Case> cases = {
        {{false, false}, "set-up start ", true},
        {{true}, "", false},
        {{false, true}, "set-up ", false},
    };
    for (const Case& c : cases) {
        size_t looks = 0;
        std::string steps;
        const bool started = StartTickerUnlessCtrlHeld(
            [&] { return looks < c.ctrl.size() && c.ctrl[looks++]; },
            [&] { steps += "set-up "; }, [&] { steps += "start "; });
        EXPECT_EQ(steps, c.steps);
        EXPECT_EQ(started, c.started);
        EXPECT_EQ(looks, c.ctrl.size());
    }
}

TEST(WriteStatsFileTest, FivePanesOneALineReplacingTheFile) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / "tresmic-stats-file-test";
    // Clears anything left from an earlier run before the folder is made again.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "stats.txt").string();
    { std::ofstream(path) << "an older and much longer file\nof two lines\n"; }
    // The five pane texts are written in order, each ending with a newline.
    ASSERT_TRUE(WriteStatsFile(path, {"Playing...", "0:12", "Games: 3", "Best: 47", "Tokens: 90"}));
    {
        // Closed before the folder goes: Windows does not remove an open file.
        std::ifstream in(path);
        const std::string text((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
        EXPECT_EQ(text, "Playing...\n0:12\nGames: 3\nBest: 47\nTokens: 90\n");
    }
    // A folder that is not there is not made for it.
    const std::string missing = (dir / "no-such-folder" / "stats.txt").string();
    // Fails when the parent folder is missing.
    EXPECT_FALSE(WriteStatsFile(missing, {}));
    EXPECT_FALSE(std::filesystem::exists(dir / "no-such-folder"));
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tresmic::testing
