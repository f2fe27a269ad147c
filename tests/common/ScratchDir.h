#pragma once
// Test helpers shared by the suites: a scratch folder that cleans up after itself, whole-file
// reads and writes, and a run-time check for what the file system enforces.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace tresmic::testing {

namespace fs = std::filesystem;

class ScratchDir {
  public:
    ScratchDir() {
        static std::atomic<unsigned> counter{0};
        const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
        path_ = fs::temp_directory_path() /
                ("tresmic-test-" + std::to_string(ticks) + "-" + std::to_string(++counter));
        fs::create_directories(path_);
    }
    ~ScratchDir() {
        std::error_code ec;
        // Folders a test made read-only must become writable again to be removed.
        for (auto it = fs::recursive_directory_iterator(path_, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
        }
        fs::remove_all(path_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const fs::path& path() const { return path_; }
    // Full path of name inside the folder, as the narrow string the program's APIs take.
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    // Names of everything in the folder, for checking that no temporary file was left behind.
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(path_)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

  private:
    fs::path path_;
};

inline void WriteBytes(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good()) << path;
}

inline std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Whether fopen(path, mode) fails once `locked` has lost its write permission; `locked` gets
// its permission back afterwards.
inline bool OpenFailsWithoutWritePermission(const fs::path& locked, const fs::path& path,
                                            const char* mode) {
    fs::permissions(locked,
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    std::FILE* file = std::fopen(path.string().c_str(), mode);
    const bool refused = file == nullptr;
    if (file != nullptr) {
        std::fclose(file);
    }
    fs::permissions(locked, fs::perms::owner_write, fs::perm_options::add);
    return refused;
}

// Whether a folder without write permission stops this process from creating files in it. It
// does not for root, and Windows has no such permission on folders; tests then skip themselves.
inline bool WritePermissionIsEnforced(const ScratchDir& scratch) {
    const fs::path folder = scratch.path() / "permission-probe";
    fs::create_directories(folder);
    const bool enforced = OpenFailsWithoutWritePermission(folder, folder / "probe", "wb");
    std::error_code ec;
    fs::remove_all(folder, ec);
    return enforced;
}

// Whether a file without write permission can no longer be opened for writing. Not for root; on
// Windows it is the read-only attribute.
inline bool ReadOnlyFileIsEnforced(const ScratchDir& scratch) {
    const fs::path probe = scratch.path() / "read-only-probe";
    WriteBytes(probe, "x");
    const bool enforced = OpenFailsWithoutWritePermission(probe, probe, "r+b");
    std::error_code ec;
    fs::remove(probe, ec);
    return enforced;
}

}  // namespace tresmic::testing
