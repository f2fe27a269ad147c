// Saves that go wrong from outside: a process killed in the middle, another process saving the
// same file at the same time, temporary files left by earlier saves.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "../common/ScratchDir.h"
#include "engine/Dictionary.h"
#include "settings/IniFile.h"
#include "settings/Settings.h"

#if !defined(_WIN32)
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace tresmic {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::ScratchDir;
using testing::WriteBytes;
using Names = std::vector<std::string>;

// Names a killed save of `target` leaves, and names that only look alike and are not ours.
const Names kStale = {".0123456789abcdef.tmp", ".fedcba9876543210.tmp"};
// The upper-case one differs from kStale in more than case: Windows names ignore case.
const Names kNotOurs = {".0123456789ABCDEE.tmp", ".0123456789abcde.tmp", ".0123456789abcdefa.tmp",
                        ".0123456789abcdef.tmp.keep", ".0123456789abcdeg.tmp", ".tmp"};

void PlantLookAlikes(const ScratchDir& scratch, const std::string& target) {
    for (const Names* names : {&kStale, &kNotOurs}) {
        for (const std::string& suffix : *names) {
            WriteBytes(scratch.path() / (target + suffix), "left over");
        }
    }
    WriteBytes(scratch.path() / ("Other" + kStale[0]), "another file's");
    fs::create_directories(scratch.path() / (target + ".1111111111111111.tmp"));  // a folder
}

Names ExpectedAfterCleanup(const std::string& target, Names extra) {
    for (const std::string& suffix : kNotOurs) {
        extra.push_back(target + suffix);
    }
    extra.push_back("Other" + kStale[0]);
    extra.push_back(target + ".1111111111111111.tmp");
    std::sort(extra.begin(), extra.end());
    return extra;
}

TEST(StaleTemporaries, ASettingsSaveRemovesOnlyItsOwnLeftovers) {
    ScratchDir scratch;
    PlantLookAlikes(scratch, "Korvane.ini");
    const IniFile ini(scratch.file("Korvane.ini"));
    EXPECT_FALSE(ini.Write("S", "k", "bad\nvalue"));
    EXPECT_TRUE(fs::exists(scratch.path() / ("Korvane.ini" + kStale[0])))
        << "a save that failed removes nothing";
    ASSERT_TRUE(ini.Write("S", "k", "1"));
    EXPECT_EQ(scratch.entries(),
              ExpectedAfterCleanup("Korvane.ini", {"Korvane.ini", "Korvane.ini.lock"}));
}

TEST(StaleTemporaries, ADictionarySaveRemovesOnlyItsOwnLeftovers) {
    ScratchDir scratch;
    const std::string saved = Settings.Dictionary;
    Settings.Dictionary = scratch.file("words.dat");
    WriteBytes(Settings.Dictionary, "cat\r\n");
    PlantLookAlikes(scratch, "words.dat");
    DictionaryBuffer.loaded = LoadDictionary();
    ASSERT_TRUE(DictionaryBuffer.loaded);
    ASSERT_TRUE(SaveDictionary("dog"));
    EXPECT_EQ(scratch.entries(), ExpectedAfterCleanup("words.dat", {"words.dat", "words.dat.lock"}));
    UnloadDictionary();
    Settings.Dictionary = saved;
}

#if !defined(_WIN32)

// Runs body in a child process that ends with its result as exit code.
template <class Body>
pid_t Spawn(Body&& body) {
    const pid_t pid = fork();
    if (pid == 0) {
        _exit(body() ? 0 : 1);
    }
    return pid;
}

bool ExitedWell(pid_t pid) {
    int status = 0;
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(ConcurrentSaves, TwoProgramsSavingOneSettingsFileLoseNothing) {
    ScratchDir scratch;
    const std::string path = scratch.file("Korvane.ini");
    constexpr int kWrites = 150;
    std::vector<pid_t> children;
    for (const char* prefix : {"a", "b"}) {
        children.push_back(Spawn([&] {
            const IniFile ini(path);
            bool ok = true;
            for (int i = 0; i < kWrites; ++i) {
                ok &= ini.Write("S", prefix + std::to_string(i), std::to_string(i));
            }
            return ok;
        }));
    }
    for (pid_t child : children) {
        EXPECT_TRUE(ExitedWell(child));
    }
    const std::string text = ReadBytes(path);
    int lost = 0;
    for (const char* prefix : {"a", "b"}) {
        for (int i = 0; i < kWrites; ++i) {
            lost += IniFindValue(text, "S", prefix + std::to_string(i)) != std::to_string(i);
        }
    }
    EXPECT_EQ(lost, 0) << "of " << 2 * kWrites << " writes";
}

// A child saves over and over; it is killed at a random moment. The file must then hold one of
// the versions that were saved whole, and the next save in this process leaves no temporary file.
template <class Save, class IsWhole>
void KillDuringSaves(const ScratchDir& scratch, const std::string& name, Save save,
                     IsWhole isWhole) {
    std::mt19937 random(20261215);
    std::uniform_int_distribution<int> delayUs(0, 30000);
    constexpr int kKills = 40;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    int kills = 0;
    for (; kills < kKills && std::chrono::steady_clock::now() < deadline; ++kills) {
        const pid_t child = Spawn([&] {
            for (int i = 0;; ++i) {
                save(i);
            }
            return true;
        });
        ASSERT_GT(child, 0);
        usleep(static_cast<useconds_t>(delayUs(random)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        const std::string bytes = ReadBytes(scratch.path() / name);
        ASSERT_TRUE(isWhole(bytes)) << "after kill " << kills << ": " << bytes.size() << " bytes";
    }
    save(-1);
    EXPECT_GE(kills, 10);
    for (const std::string& entry : scratch.entries()) {
        EXPECT_EQ(entry.find(".tmp"), std::string::npos) << entry;
    }
}

TEST(KilledSaves, LeaveTheOldOrTheNewSettingsFileAndNoTemporaryAfterTheNextSave) {
    ScratchDir scratch;
    const IniFile ini(scratch.file("Korvane.ini"));
    // Large values make each save take long enough to be cut in the middle.
    const std::string pad(200000, 'x');
    ASSERT_TRUE(ini.Write("S", "k", pad + "start"));
    KillDuringSaves(
        scratch, "Korvane.ini", [&](int i) { ini.Write("S", "k", pad + std::to_string(i)); },
        [&](const std::string& bytes) {
            const std::string head = "[S]\r\nk=" + pad;
            if (bytes.size() < head.size() + 2 || bytes.compare(0, head.size(), head) != 0 ||
                bytes.compare(bytes.size() - 2, 2, "\r\n") != 0) {
                return false;
            }
            const std::string tail = bytes.substr(head.size(), bytes.size() - head.size() - 2);
            return tail == "start" || tail == "-1" ||
                   (!tail.empty() && tail.find_first_not_of("0123456789") == std::string::npos);
        });
}

TEST(KilledSaves, LeaveTheOldOrTheNewDictionaryAndNoTemporaryAfterTheNextSave) {
    ScratchDir scratch;
    const std::string saved = Settings.Dictionary;
    Settings.Dictionary = scratch.file("words.dat");
    std::string base = "caf\xC3\xA9\r\ndon't\r\n";
    for (int i = 0; i < 100000; ++i) {
        base += "word\r\n";
    }
    WriteBytes(Settings.Dictionary, base);
    // Each save adds one word of letters only, so a whole file is the base and such lines.
    const auto wordFor = [](int i) {
        std::string word = "w";
        for (unsigned n = static_cast<unsigned>(i + 1); n > 0; n /= 26) {
            word += static_cast<char>('a' + n % 26);
        }
        return word;
    };
    KillDuringSaves(
        scratch, "words.dat",
        [&](int i) {
            UnloadDictionary();
            DictionaryBuffer.loaded = LoadDictionary();
            SaveDictionary(wordFor(i));
        },
        [&](const std::string& bytes) {
            if (bytes.compare(0, base.size(), base) != 0) {
                return false;
            }
            for (size_t pos = base.size(); pos < bytes.size();) {
                const size_t end = bytes.find("\r\n", pos);
                if (end == std::string::npos || end == pos ||
                    bytes.find_first_not_of("abcdefghijklmnopqrstuvwxyz", pos) != end) {
                    return false;
                }
                pos = end + 2;
            }
            return true;
        });
    UnloadDictionary();
    Settings.Dictionary = saved;
}

#endif

}  // namespace
}  // namespace tresmic
