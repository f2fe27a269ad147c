#include "platform/OsFiles.h"

#include <vector>

#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
// After windows.h, which they build on.
#include <io.h>
#include <knownfolders.h>
#include <shlobj.h>

#include <cwchar>

#include "platform/Utf8Path.h"

namespace tresmic {

std::string ExecutablePath() {
    // The wide name: the narrow one loses every character outside the code page. MAX_PATH is
    // only the usual length; long-path installs need more, so grow until it fits.
    std::vector<wchar_t> buffer(MAX_PATH);
    while (buffer.size() <= 32768) {
        const DWORD n =
            GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (n == 0) {
            return {};
        }
        if (n < buffer.size()) {
            return Utf8OfPath(std::filesystem::path(std::wstring(buffer.data(), n)));
        }
        buffer.resize(buffer.size() * 2);
    }
    return {};
}

std::string RoamingAppDataFolder() {
    PWSTR folder = nullptr;
    std::string utf8;
    if (SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DEFAULT, nullptr, &folder) == S_OK) {
        utf8 = Utf8OfPath(std::filesystem::path(folder));
    }
    CoTaskMemFree(folder);  // owed even when the call failed
    if (utf8.empty()) {
        const wchar_t* variable = _wgetenv(L"APPDATA");
        if (variable != nullptr) {
            utf8 = Utf8OfPath(std::filesystem::path(variable));
        }
    }
    return utf8;
}

PathStyle NativePathStyle() {
    return PathStyle::Windows;
}

bool FlushToDisk(std::FILE* file) {
    return std::fflush(file) == 0 && _commit(_fileno(file)) == 0;
}

bool FlushFolderToDisk(const std::string&) {
    return true;  // a rename on NTFS is journalled with the folder; there is no folder handle to flush
}

FileLock::FileLock(const std::string& path) {
    HANDLE file = CreateFileW(PathOfUtf8(path).c_str(), GENERIC_READ | GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return;
    }
    OVERLAPPED at{};
    if (!LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &at)) {
        CloseHandle(file);
        return;
    }
    handle_ = reinterpret_cast<std::intptr_t>(file);
}

FileLock::~FileLock() {
    if (handle_ != kNone) {
        HANDLE file = reinterpret_cast<HANDLE>(handle_);
        OVERLAPPED at{};
        UnlockFileEx(file, 0, MAXDWORD, MAXDWORD, &at);
        CloseHandle(file);
    }
}

}  // namespace tresmic

#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace tresmic {

std::string ExecutablePath() {
    std::vector<char> buffer(4096);
    while (buffer.size() <= (1u << 20)) {
        const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n < 0) {
            return {};
        }
        if (static_cast<size_t>(n) < buffer.size()) {
            return std::string(buffer.data(), static_cast<size_t>(n));
        }
        buffer.resize(buffer.size() * 2);
    }
    return {};
}

PathStyle NativePathStyle() {
    return PathStyle::Posix;
}

std::string RoamingAppDataFolder() {
    return {};  // the user's folders are found by the environment's own rules here
}

bool FlushToDisk(std::FILE* file) {
    return std::fflush(file) == 0 && fsync(fileno(file)) == 0;
}

bool FlushFolderToDisk(const std::string& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    // Some file systems do not sync folders and say EINVAL: nothing more can be done there.
    const bool synced = fsync(fd) == 0 || errno == EINVAL;
    close(fd);
    return synced;
}

FileLock::FileLock(const std::string& path) {
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) {
        return;
    }
    int locked;
    do {
        locked = flock(fd, LOCK_EX);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        close(fd);
        return;
    }
    handle_ = fd;
}

FileLock::~FileLock() {
    if (handle_ != kNone) {
        close(static_cast<int>(handle_));  // closing the only descriptor releases the lock
    }
}

}  // namespace tresmic

#endif
