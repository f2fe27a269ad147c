// Runs the built tresmic-cli on the fixture dictionary: what scripts and users see.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "../common/RunProgram.h"
#include "../common/ScratchDir.h"

namespace {

using Output = tresmic::testing::ProgramOutput;

// Hands the whole argument string to the built program as one line. The single quotes used
// throughout this file keep paths, and the empty letters in one hint case, as single arguments.
Output RunCli(const std::string& arguments) {
    return tresmic::testing::RunProgramLine(tresmic::testing::BuiltProgram("tresmic-cli"),
                                            arguments);
}

// Starts with a space so it can be appended straight after any other arguments.
const std::string kDictionary =
    std::string(" --dictionary '") + TRESMIC_TEST_DATA_DIR + "/hint_cat_cot_cut.dat'";

// The point follows --grid-origin. With the default origin, A sits at (0, 0); with 100,400 it sits
// at (100, 400), so the origin is added to the letter's offset. A --state string yields no
// candidates and no hint.
TEST(CliHintTest, JsonAnswers) {
    struct Case {
        const char* arguments;
        const char* json;
    };
    for (
        const Case& c : {
            Case{
                "--pattern c.t --letters aou",
                R"({"candidates": ["cat", "cot", "cut"], "hint": "A", "point": [0, 0], "action": [5]})"},
            Case{
                "--pattern c.t --letters aou --order alpha --descending --grid-origin 100,400",
                R"({"candidates": ["cut", "cot", "cat"], "hint": "A", "point": [100, 400], "action": [5]})"},
            Case{
                "--pattern ...e --letters cotu",
                R"({"candidates": ["cute", "tote"], "hint": "T", "point": [150, 29], "action": [5]})"},
            Case{"--pattern .... --letters xyuo",
                 R"({"candidates": [], "hint": "O", "point": [25, 29], "action": [5]})"},
            Case{"--pattern c.t --letters ''",
                 R"({"candidates": [], "hint": null, "point": [-1, -1], "action": []})"},
            // Nothing revealed: no listed word; most words counts cute and tote, both with t.
            Case{"--pattern .... --letters cotue",
                 R"({"candidates": [], "hint": "E", "point": [100, 0], "action": [5]})"},
            Case{"--pattern .... --letters cotue --strategy most-words",
                 R"({"candidates": [], "hint": "T", "point": [150, 29], "action": [5]})"},
            Case{"--pattern .... --letters cotue --strategy 2",
                 R"({"candidates": [], "hint": "T", "point": [150, 29], "action": [5]})"},
            Case{"--pattern c.t --letters aou --state .X.X..",
                 R"({"candidates": [], "hint": null, "point": [-1, -1], "action": [1]})"},
        }) {
        // Each case must exit 0 and print nothing on stderr.
        const Output r = RunCli(std::string("hint ") + c.arguments + " --json" + kDictionary);
        EXPECT_EQ(r.exit_code, 0) << c.arguments << "\n" << r.err;
        // Compared whole, including the single newline that ends the JSON line.
        EXPECT_EQ(r.out, std::string(c.json) + "\n") << c.arguments;
        EXPECT_EQ(r.err, "");
    }
}

// Every rejected input must fail with a non-zero exit, print nothing on stdout and give one
// message line on stderr.
TEST(CliHintTest, BadInputGetsOneLineAndAFailure) {
    struct Case {
        const char* arguments;
        const char* error;
    };
    for (const Case& c : {
             Case{"--pattern c.t --letters aou --colour red",
                  "unknown option '--colour' (see --help)"},
             Case{"--pattern 'c t' --letters aou", "pattern 'c t' may hold only a-z and '.'"},
             Case{"--pattern c.T --letters aou", "pattern 'c.T' may hold only a-z and '.'"},
             Case{"--pattern c.t --letters aoU", "letters 'aoU' may hold only a-z"},
             Case{"--pattern c.t --letters aou --dictionary /nonexistent/words.dat",
                  "Dictionary missing: /nonexistent/words.dat"},
             Case{"--pattern c.t --letters aou --order size",
                  "order 'size' must be alpha, length or random"},
             Case{"--pattern c.t --letters aou --strategy 4",
                  "strategy '4' must be one of one-word, most-words, fewest-misses, best-chance "
                  "or 0 to 3"},
         }) {
        // The fixture dictionary is added only when the case names none, so the missing-dictionary
        // case is not overridden by a second --dictionary.
        const Output r =
            RunCli(std::string("hint ") + c.arguments +
                   (std::string(c.arguments).find("--dictionary") == std::string::npos ? kDictionary
                                                                                       : ""));
        EXPECT_NE(r.exit_code, 0) << c.arguments;
        EXPECT_EQ(r.out, "");
        // Messages carry the program and subcommand as a prefix and end in one newline.
        std::string expected = std::string("tresmic-cli hint: ") + c.error + "\n";
#if defined(_WIN32)
        // Windows names the missing file by its full path: drive and backslashes.
        if (const size_t at = expected.find("/nonexistent/"); at != std::string::npos) {
            // On Windows only the tail of the message (the path in backslashes) and the text
            // before the path are compared; whatever drive part lies between them is not checked.
            const std::string file = "\\nonexistent\\words.dat\n";
            // std::min keeps the start at 0 when the message is shorter than the file name, so
            // substr compares the whole message instead of throwing.
            EXPECT_EQ(r.err.substr(r.err.size() - std::min(r.err.size(), file.size())), file);
            expected = expected.substr(0, at);
        }
        EXPECT_EQ(r.err.substr(0, expected.size()), expected);
#else
        EXPECT_EQ(r.err, expected);
#endif
    }
}

TEST(CliSimulateTest, PlaysTheEnginesHints) {
    // cat: E misses, A hits, then cat is the only candidate: C, T. zzz: the five vowels miss.
    const Output r = RunCli(std::string("simulate --misses 5 --json --words '") +
                            TRESMIC_TEST_DATA_DIR + "/simulate_secrets.txt'" + kDictionary);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    // Cat is won after one miss and four letters (E, A, C, T), and zzz is lost after five misses
    // and five letters. So misses average (1 + 5) / 2 = 3 and letters (4 + 5) / 2 = 4.5.
    EXPECT_EQ(r.out, R"({"games": 2, "wins": 1, "win_rate": 0.5000, "average_misses": 3.0000, )"
                     R"("average_letters": 4.5000})"
                     "\n");

    // Most words: c (in all seven three-letter words), t, then a solve cat without a miss.
    const Output most =
        RunCli(std::string("simulate --misses 5 --json --strategy most-words ") + "--words '" +
               TRESMIC_TEST_DATA_DIR + "/simulate_secrets.txt'" + kDictionary);
    EXPECT_EQ(most.exit_code, 0) << most.err;
    // Most words wins cat with no miss in three letters (c, t, a), so misses average (0 + 5) / 2 =
    // 2.5 and letters (3 + 5) / 2 = 4.
    EXPECT_EQ(most.out, R"({"games": 2, "wins": 1, "win_rate": 0.5000, "average_misses": 2.5000, )"
                        R"("average_letters": 4.0000})"
                        "\n");

    // A words file that cannot be read is a failure with a one-line message naming the path.
    const Output bad = RunCli("simulate --words /nonexistent/words.txt");
    EXPECT_NE(bad.exit_code, 0);
    EXPECT_EQ(bad.err, "tresmic-cli simulate: cannot read words file /nonexistent/words.txt\n");
}

TEST(CliSimulateTest, TheSameSeedGivesTheSameFigures) {
    // Five-letter secrets the dictionary lacks: the vowel rule's random pick decides the games.
    const std::filesystem::path words =
        std::filesystem::temp_directory_path() / "tresmic_cli_seed_words.txt";
    // The temporary stream is flushed and closed at the end of this statement, before either run
    // reads the file.
    std::ofstream(words) << "zzzzz\nxyzzy\nqwrty\nbcdfg\nzyxwv\nvwxyz\n";
    for (const char* strategy : {"one-word", "fewest-misses"}) {
        const std::string arguments = std::string("simulate --json --games 12 --strategy ") +
                                      strategy + " --words '" + words.string() + "'" + kDictionary;
        // Two runs with the same seed must print identical figures for each strategy; rfind at
        // position 0 below is a starts-with check.
        const Output first = RunCli(arguments + " --seed 42");
        const Output again = RunCli(arguments + " --seed 42");
        EXPECT_EQ(first.exit_code, 0) << first.err;
        EXPECT_EQ(first.out.rfind(R"({"games": 12, )", 0), 0u) << first.out;
        EXPECT_EQ(again.out, first.out) << strategy;
    }
    std::filesystem::remove(words);
}

// Opens a single quote that each use closes after the file name, so the path stays one argument.
const std::string kPractice = std::string(" '") + TRESMIC_TEST_DATA_DIR + "/practice/";

TEST(CliReadTest, ReadsTheBoardOfAScreenshot) {
    struct Case {
        const char* file;
        const char* json;
    };
    for (
        const Case& c : {
            Case{
                "board-rows.png",
                R"({"located": true, "layout": "board", "origin": [470, 429], "state": "......", )"
                R"("letters": "bcdfghjklmnpqrsvwxy", "patterns": [".ua.tz", ".u...", ".o.", ".az."], )"
                R"("result": null})"},
            Case{
                "board-column.png",
                R"({"located": true, "layout": "board", "origin": [470, 429], "state": "......", )"
                R"("letters": "abcdfghijklmnopqrtuvwyz", "patterns": ["s....x"], "result": null})"},
            Case{
                "over-1.png",
                R"({"located": true, "layout": "board", "origin": [470, 429], "state": "...X..", )"
                R"("letters": "...........klmoprstvwz", "patterns": ["jinx", "quay"], "result": 51})"},
            Case{"start.png",
                 R"({"located": true, "layout": "edge", "origin": [60, 399], "state": "X..X..", )"
                 R"("letters": "", "patterns": [], "result": 0})"},
        }) {
        // Each screenshot must produce exactly its one JSON line with exit code 0.
        const Output r = RunCli(std::string("read") + kPractice + c.file + "' --json");
        EXPECT_EQ(r.exit_code, 0) << c.file << "\n" << r.err;
        EXPECT_EQ(r.out, std::string(c.json) + "\n") << c.file;
    }
    // A window class that is not one the game is looked for in.
    const Output not_found =
        RunCli(std::string("read") + kPractice + "board-rows.png' --class Button --json");
    // Not finding the game is an answer, not an error: the exit code stays 0 and the JSON reports
    // located as false.
    EXPECT_EQ(not_found.exit_code, 0);
    EXPECT_EQ(not_found.out.rfind(R"({"located": false)", 0), 0u) << not_found.out;
}

// The explain output starts with the first pass and names both the locating marker and the chosen
// origin, with the same coordinates (60, 399) as in the start.png JSON case above.
TEST(CliReadTest, ExplainTellsEachPassAndWhatLocatedTheGame) {
    const Output r = RunCli(std::string("read") + kPractice + "start.png' --explain");
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.out.rfind("pass 1:\n", 0), 0u) << r.out;
    EXPECT_NE(r.out.find("view native"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("located by an edge marker at (60, 399)"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("located:  yes, by the edge marker, origin (60, 399)"),
              std::string::npos)
        << r.out;
    const Output none =
        RunCli(std::string("read") + kPractice + "board-rows.png' --class Button --explain");
    // When no window class may hold the game, explain must say so in those words.
    EXPECT_NE(none.out.find("no window that may show the game"), std::string::npos) << none.out;
}

TEST(CliReadTest, AFileThatIsNotAnImageFails) {
    const Output r =
        RunCli(std::string("read '") + TRESMIC_TEST_DATA_DIR + "/simulate_secrets.txt'");
    // A file that cannot be decoded exits 1 with the reason on stderr, while read without a file
    // exits 2, keeping usage errors apart from read failures.
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.rfind("tresmic-cli read: cannot read '", 0), 0u) << r.err;
    EXPECT_EQ(RunCli("read").exit_code, 2);
}

// A path as the UTF-8 text the program takes on its command line.
std::string Utf8(const std::filesystem::path& path) {
    // u8string gives UTF-8 on every platform; its char8_t bytes are copied into a plain
    // std::string for the argument list.
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

TEST(CliFilesTest, ReadsFilesInFoldersWithNonAsciiNames) {
    namespace fs = std::filesystem;
    const tresmic::testing::ScratchDir scratch;
    // Latin with accents, Cyrillic and Japanese: outside any one narrow code page.
    const fs::path folder = scratch.path() / fs::path(u8"Wörter Слова 単語");
    fs::create_directories(folder);
    const fs::path dictionary = folder / fs::path(u8"wörterbuch.dat");
    const fs::path screenshot = folder / fs::path(u8"écran.png");
    fs::copy_file(fs::path(TRESMIC_TEST_DATA_DIR) / "hint_cat_cot_cut.dat", dictionary);
    fs::copy_file(fs::path(TRESMIC_TEST_DATA_DIR) / "practice" / "board-rows.png", screenshot);
    const std::string cli = tresmic::testing::BuiltProgram("tresmic-cli");

    // RunProgram takes each argument as its own element, so the non-ASCII path needs no quoting.
    const Output hint =
        tresmic::testing::RunProgram(cli, {"hint", "--pattern", "c.t", "--letters", "aou", "--json",
                                           "--dictionary", Utf8(dictionary)});
    EXPECT_EQ(hint.exit_code, 0) << hint.err;
    EXPECT_EQ(hint.out.rfind(R"({"candidates": ["cat", "cot", "cut"])", 0), 0u) << hint.out;

    const Output read = tresmic::testing::RunProgram(cli, {"read", Utf8(screenshot), "--json"});
    EXPECT_EQ(read.exit_code, 0) << read.err;
    EXPECT_EQ(read.out.rfind(R"({"located": true, "layout": "board")", 0), 0u) << read.out;

    // A missing file is named back as it was given, not in some code page's guess.
    const Output missing =
        tresmic::testing::RunProgram(cli, {"read", Utf8(folder / fs::path(u8"fehlt-ü.png"))});
    EXPECT_EQ(missing.exit_code, 1);
    // The name must come back byte for byte as the UTF-8 given on the command line.
    EXPECT_NE(missing.err.find("fehlt-\xc3\xbc.png"), std::string::npos) << missing.err;
}

TEST(CliHelpTest, EverySubcommandHasHelp) {
    // Each subcommand's --help exits 0 and starts with its own usage line.
    for (const char* command : {"hint", "simulate", "read"}) {
        const Output r = RunCli(std::string(command) + " --help");
        EXPECT_EQ(r.exit_code, 0);
        EXPECT_EQ(r.out.rfind(std::string("usage: tresmic-cli ") + command, 0), 0u) << r.out;
    }
}

}  // namespace

// Option errors exit 2 with the allowed range in the message, while a display that cannot be
// opened exits 1. Each case must name its cause on stderr.
TEST(CliPlayTest, RefusesBadOptionsAndAnUnreachableDisplay) {
    struct Case {
        const char* arguments;
        int exit_code;
        const char* message;
    };
    const Case cases[] = {
        {"play --speed 0", 2, "--speed must be a number from 1 to 10"},
        {"play --speed 11", 2, "--speed must be a number from 1 to 10"},
        {"play --games 0", 2, "--games must be a number from 1 to 1000000"},
        {"play --autoplay stray-argument", 2, "unexpected argument"},
#if !defined(_WIN32)
        // Nothing listens on display 4242: a message, not a crash. Windows always has a desktop.
        {"play --autoplay --games 1", 1, "cannot open the X display :4242"},
#endif
    };
#if defined(_WIN32)
    // The null device as settings file gives empty settings, so no saved settings change the
    // outcome.
    const std::string no_settings = " --settings NUL";
#else
    const std::string no_settings = " --settings /dev/null";
    // Set in this test's process; the started program is expected to inherit it and try display
    // :4242.
    setenv("DISPLAY", ":4242", 1);
#endif
    for (const Case& c : cases) {
        const Output r = RunCli(std::string(c.arguments) + no_settings + kDictionary);
        EXPECT_EQ(r.exit_code, c.exit_code) << c.arguments;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.arguments << ": " << r.err;
    }
}
