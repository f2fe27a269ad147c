/*
 * Tests the path helpers. SplitPathWindows splits a name into drive, folder, base name and
 * extension. MakeFullPathWindows and MakeFullPathPosix join a folder and a file name under each
 * platform's rules, and being pure string functions both are checked whatever the host.
 * GetModuleDir and MakeFullPath are checked on the running platform. FindShippedFile and
 * IsInstalledLayout are run against real bin and share/tresmic folders built in scratch
 * directories.
 */
#include "settings/Paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "../common/ScratchDir.h"

namespace tresmic {
namespace {

using testing::ScratchDir;

// The drive is a letter and its colon, and the folder runs up to and including the last slash or
// backslash. The extension starts at the name's last dot, so "a.tar.gz" gives "a.tar" and ".gz",
// and ".wav" is all extension with an empty name. The dot in "sub.dir" lies in the folder, so
// "ding" has no extension.
TEST(SplitPathWindows, SplitsLikeSplitpath) {
    const struct {
        const char* path;
        const char* drive;
        const char* dir;
        const char* name;
        const char* ext;
    } cases[] = {
        {"C:\\Program Files\\Korvane\\Korvane.wav", "C:", "\\Program Files\\Korvane\\", "Korvane",
         ".wav"},
        {"d:/sounds/ding.wav", "d:", "/sounds/", "ding", ".wav"},
        {"c:ding.wav", "c:", "", "ding", ".wav"},
        {"ding", "", "", "ding", ""},
        {"sub.dir\\ding", "", "sub.dir\\", "ding", ""},
        {"a.tar.gz", "", "", "a.tar", ".gz"},
        {".wav", "", "", "", ".wav"},
        {"\\\\server\\share\\x.wav", "", "\\\\server\\share\\", "x", ".wav"},
        {"", "", "", "", ""},
    };
    for (const auto& c : cases) {
        const WindowsPathParts parts = SplitPathWindows(c.path);
        EXPECT_EQ(parts.drive, c.drive) << c.path;
        EXPECT_EQ(parts.dir, c.dir) << c.path;
        EXPECT_EQ(parts.name, c.name) << c.path;
        EXPECT_EQ(parts.ext, c.ext) << c.path;
    }
}

// A file name with a drive or a UNC prefix is returned unchanged. Otherwise each run of separators
// in the folder becomes one backslash, except a network name's leading pair, and one backslash
// joins the file name, whose own separators are left alone. For example, "C:/Korvane//sub\\\\"
// plus "Korvane.wav" gives "C:\Korvane\sub\Korvane.wav".
TEST(MakeFullPathWindows, JoinsRelativeNamesAndKeepsOnesWithADrive) {
    const struct {
        const char* dir;
        const char* file;
        const char* expected;
    } cases[] = {
        {"C:\\Korvane", "D:\\sounds\\ding.wav", "D:\\sounds\\ding.wav"},
        {"C:\\Korvane", "d:ding.wav", "d:ding.wav"},
        {"C:\\Korvane", "Korvane.wav", "C:\\Korvane\\Korvane.wav"},
        {"C:\\Korvane\\", "Korvane.wav", "C:\\Korvane\\Korvane.wav"},
        {"C:/Korvane//sub\\\\", "Korvane.wav", "C:\\Korvane\\sub\\Korvane.wav"},
        {"C:\\\\\\Korvane", "Korvane.wav", "C:\\Korvane\\Korvane.wav"},
        {"C:\\Korvane", "sounds\\ding.wav", "C:\\Korvane\\sounds\\ding.wav"},
        {"C:\\Korvane", "sounds/ding.wav", "C:\\Korvane\\sounds/ding.wav"},
        {"C:\\Korvane", "", "C:\\Korvane\\"},
        // A name rooted without a drive is joined like any other relative name.
        {"C:\\Korvane", "\\ding.wav", "C:\\Korvane\\\\ding.wav"},
        // Network names: the leading pair stays, and a UNC file name is already full.
        {"\\\\server\\share\\Korvane", "ding.wav", "\\\\server\\share\\Korvane\\ding.wav"},
        {"//server/share", "ding.wav", "\\\\server\\share\\ding.wav"},
        {"C:\\Korvane", "\\\\nas\\sounds\\ding.wav", "\\\\nas\\sounds\\ding.wav"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MakeFullPathWindows(c.dir, c.file), c.expected)
            << '"' << c.dir << "\" + \"" << c.file << '"';
    }
}

// An absolute file name is returned unchanged. Otherwise each run of '/' in the folder, the
// leading "//" included, becomes one, and one '/' joins the file name, so "/" plus "Korvane.wav"
// gives "/Korvane.wav".
TEST(MakeFullPathPosix, JoinsRelativeNamesAndKeepsAbsoluteOnes) {
    const struct {
        const char* dir;
        const char* file;
        const char* expected;
    } cases[] = {
        {"/opt/tresmic", "/usr/share/sounds/ding.wav", "/usr/share/sounds/ding.wav"},
        {"/opt/tresmic", "Korvane.wav", "/opt/tresmic/Korvane.wav"},
        {"/opt/tresmic/", "Korvane.wav", "/opt/tresmic/Korvane.wav"},
        {"//opt///tresmic//", "Korvane.wav", "/opt/tresmic/Korvane.wav"},
        {"/opt/tresmic", "sounds/ding.wav", "/opt/tresmic/sounds/ding.wav"},
        {"/opt/tresmic", "", "/opt/tresmic/"},
        {"/", "Korvane.wav", "/Korvane.wav"},
        // A backslash is an ordinary character of a POSIX name.
        {"/opt/tresmic", "C:\\ding.wav", "/opt/tresmic/C:\\ding.wav"},
        {"/opt\\x", "ding.wav", "/opt\\x/ding.wav"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MakeFullPathPosix(c.dir, c.file), c.expected)
            << '"' << c.dir << "\" + \"" << c.file << '"';
    }
}

// The folder is checked by finding this test executable in it, under its name with or without
// ".exe".
TEST(GetModuleDir, IsTheFolderHoldingThisTestProgram) {
    namespace fs = std::filesystem;
    const std::string dir = GetModuleDir();
    ASSERT_FALSE(dir.empty());
    EXPECT_NE(dir.back(), PathSeparator());
    EXPECT_TRUE(fs::exists(fs::path(dir) / "test_settings") ||
                fs::exists(fs::path(dir) / "test_settings.exe"))
        << dir;
}

// A folder ending in two separators still gets exactly one between it and the file name.
TEST(MakeFullPath, JoinsToTheModuleDirWithThePlatformSeparator) {
    const std::string dir = GetModuleDir();
    EXPECT_EQ(MakeFullPath(dir, "Korvane.wav"), dir + PathSeparator() + "Korvane.wav");
    const std::string doubled = dir + PathSeparator() + PathSeparator();
    EXPECT_EQ(MakeFullPath(doubled, "Korvane.wav"), dir + PathSeparator() + "Korvane.wav");
}

// An installed program: <prefix>/bin/ holds the executable, <prefix>/share/tresmic/ the files it
// ships. A file beside the executable still wins, so a program run from its build folder or an
// unpacked archive keeps its own files.
TEST(FindShippedFile, BesideTheExecutableElseTheInstalledDataFolder) {
    namespace fs = std::filesystem;
    // bin and share/tresmic are built under one scratch prefix. both.dat sits in each, to show the
    // copy beside the executable wins.
    const ScratchDir scratch;
    const fs::path bin = scratch.path() / "bin";
    const fs::path data = scratch.path() / "share" / "tresmic";
    fs::create_directories(bin);
    fs::create_directories(data / "sounds");
    for (const fs::path& file : {bin / "both.dat", data / "both.dat", data / "dictionary.dat",
                                 data / "sounds" / "chime.wav", data / "abs.wav"}) {
        std::ofstream(file) << "x";
    }
    const std::string absolute = (scratch.path() / "elsewhere" / "abs.wav").string();
    const struct {
        std::string file;
        fs::path want;
    } cases[] = {
        {"both.dat", bin / "both.dat"},
        {"dictionary.dat", data / "dictionary.dat"},
        {"sounds/chime.wav", data / "sounds" / "chime.wav"},
        {"missing.wav", bin / "missing.wav"},  // reported missing where it always was
        {absolute, absolute},                 // an absolute name is never redirected
    };
    // Both sides are normalized, so the found path may be spelled either way, and the check that
    // follows forbids ".." separately.
    for (const auto& c : cases) {
        EXPECT_EQ(fs::path(FindShippedFile(bin.string(), c.file)).lexically_normal(),
                  c.want.lexically_normal())
            << c.file;
    }
    // The installed path is shown to the user: no "bin/.." in it.
    EXPECT_EQ(FindShippedFile(bin.string(), "dictionary.dat").find(".."), std::string::npos);
}

// The layout counts as installed only once share/tresmic exists as a folder beside bin. The second
// scratch prefix holds a plain file of that name and stays false.
TEST(IsInstalledLayout, NeedsTheDataFolderBesideBin) {
    namespace fs = std::filesystem;
    const ScratchDir scratch;
    fs::create_directories(scratch.path() / "bin");
    EXPECT_FALSE(IsInstalledLayout(scratch.file("bin")));
    fs::create_directories(scratch.path() / "share" / "tresmic");
    EXPECT_TRUE(IsInstalledLayout(scratch.file("bin")));
    // A file of that name is not the folder.
    const ScratchDir other;
    fs::create_directories(other.path() / "bin");
    fs::create_directories(other.path() / "share");
    std::ofstream(other.path() / "share" / "tresmic") << "x";
    EXPECT_FALSE(IsInstalledLayout(other.file("bin")));
}

}  // namespace
}  // namespace tresmic
