#include "settings/AtomicFile.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <filesystem>
#include <utility>

#include "platform/OsFiles.h"
#include "platform/Utf8Path.h"

namespace fs = std::filesystem;

namespace tresmic {
namespace {

// Temporary files are the target's name, a dot, kTagDigits hex digits and this suffix.
constexpr size_t kTagDigits = 16;
constexpr char kTempSuffix[] = ".tmp";
constexpr size_t kTempSuffixLength = sizeof kTempSuffix - 1;

// A name beside `path` that no file uses yet; mixing a counter and the clock is enough here,
// the name only has to avoid our own other temporary files and the user's.
fs::path UnusedSiblingName(const fs::path& path, const char* suffix) {
    static std::atomic<uint32_t> counter{0};
    const fs::path folder = path.parent_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const auto ticks =
            static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        const uint64_t mixed = (ticks * 0x9E3779B97F4A7C15ull) ^ (uint64_t{++counter} << 40);
        char tag[kTagDigits + 1];
        std::snprintf(tag, sizeof tag, "%016llx", static_cast<unsigned long long>(mixed));
        fs::path candidate = folder / PathOfUtf8(Utf8OfPath(path.filename()) + "." + tag + suffix);
        std::error_code ec;
        if (!fs::exists(candidate, ec) && !ec) {
            return candidate;
        }
    }
    return {};
}

// Whether name is target's name, a dot, kTagDigits lower-case hex digits and kTempSuffix.
bool IsTemporaryNameOf(const std::string& name, const std::string& target) {
    if (name.size() != target.size() + 1 + kTagDigits + kTempSuffixLength ||
        name.compare(0, target.size(), target) != 0 || name[target.size()] != '.' ||
        name.compare(name.size() - kTempSuffixLength, kTempSuffixLength, kTempSuffix) != 0) {
        return false;
    }
    for (size_t i = target.size() + 1; i < target.size() + 1 + kTagDigits; ++i) {
        const char c = name[i];
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

fs::path FolderOf(const fs::path& path) {
    const fs::path folder = path.parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

}  // namespace

AtomicFile::AtomicFile(std::string target) : target_(std::move(target)) {}

AtomicFile::~AtomicFile() {
    if (file_ != nullptr) {
        std::fclose(file_);
    }
    if (!committed_ && !temp_.empty()) {
        std::error_code ec;
        fs::remove(PathOfUtf8(temp_), ec);
    }
}

bool AtomicFile::Open(MissingFolders folders) {
    if (file_ != nullptr || target_.empty()) {
        return false;
    }
    std::error_code ec;
    fs::path target = PathOfUtf8(target_);
    // Replace what a link points at, not the link: a settings file kept elsewhere stays there.
    if (fs::is_symlink(target, ec)) {
        const fs::path resolved = fs::weakly_canonical(target, ec);
        if (ec) {
            return false;
        }
        target = resolved;
    }
    const fs::file_status status = fs::status(target, ec);
    if (fs::exists(status)) {
        if (!fs::is_regular_file(status)) {
            return false;
        }
        // Renaming would replace even a file the user made read-only; refuse as a write would.
        std::FILE* probe = OpenFile(target, "r+b");
        if (probe == nullptr) {
            return false;
        }
        std::fclose(probe);
    } else {
        const fs::path folder = FolderOf(target);
        if (!fs::is_directory(folder, ec)) {
            if (folders != MissingFolders::Create || !fs::create_directories(folder, ec) || ec) {
                return false;
            }
        }
    }
    const fs::path temp = UnusedSiblingName(target, kTempSuffix);
    if (temp.empty()) {
        return false;
    }
    file_ = OpenFile(temp, "wb");
    if (file_ == nullptr) {
        return false;
    }
    target_ = Utf8OfPath(target);
    temp_ = Utf8OfPath(temp);
    return true;
}

bool AtomicFile::Write(std::string_view bytes) {
    if (file_ == nullptr || failed_) {
        failed_ = true;
        return false;
    }
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
        failed_ = true;
    }
    return !failed_;
}

bool AtomicFile::Commit() {
    if (file_ == nullptr || failed_ || committed_) {
        return false;
    }
    const bool flushed = FlushToDisk(file_);
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    if (!flushed || !closed) {
        return false;
    }
    std::error_code ec;
    const fs::path target = PathOfUtf8(target_);
    const fs::path temp = PathOfUtf8(temp_);
    const fs::file_status old = fs::status(target, ec);
    if (fs::exists(old)) {
        // Carry the old file's permissions over; a file system without them is no reason to
        // refuse the save, so a failure here is not one of the write.
        fs::permissions(temp, old.permissions(), ec);
    }
    fs::rename(temp, target, ec);
    if (ec) {
        return false;
    }
    committed_ = true;
    // The new name must reach the disk too, or a power loss can bring the old file back. The
    // file is in place by now either way, so a folder that cannot be synced fails nothing.
    FlushFolderToDisk(Utf8OfPath(FolderOf(target)));
    return true;
}

void AtomicFile::RemoveStaleTemporaries() const {
    if (!committed_) {
        return;
    }
    const fs::path target = PathOfUtf8(target_);
    const std::string name = Utf8OfPath(target.filename());
    std::error_code ec;
    for (auto it = fs::directory_iterator(FolderOf(target), ec);
         !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::error_code typeError;
        if (IsTemporaryNameOf(Utf8OfPath(it->path().filename()), name) &&
            it->is_regular_file(typeError) && !it->is_symlink(typeError)) {
            std::error_code removeError;
            fs::remove(it->path(), removeError);
        }
    }
}

std::string SaveLockPath(const std::string& target) {
    return target + ".lock";
}

bool CanCreateFilesIn(const std::string& dir) {
    std::error_code ec;
    if (dir.empty() || !fs::is_directory(PathOfUtf8(dir), ec)) {
        return false;
    }
    const fs::path probe = UnusedSiblingName(PathOfUtf8(dir) / ".tresmic-probe", "");
    if (probe.empty()) {
        return false;
    }
    std::FILE* file = OpenFile(probe, "wb");
    if (file == nullptr) {
        return false;
    }
    std::fclose(file);
    fs::remove(probe, ec);
    return true;
}

}  // namespace tresmic
