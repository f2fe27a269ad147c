#pragma once
// What the core needs of the operating system's file layer and nothing more: where the running
// executable is, which path rules apply, and pushing a written file to the disk.
#include <cstdint>
#include <cstdio>
#include <string>

namespace tresmic {

enum class PathStyle { Windows, Posix };

// Full path of the running executable; empty when the system does not tell.
std::string ExecutablePath();
// The path rules of the system the program was built for.
PathStyle NativePathStyle();
// The user's roaming application data folder on Windows (%APPDATA%); empty elsewhere.
std::string RoamingAppDataFolder();
// Writes the stream's buffers and asks the system to put the file's data on the disk.
bool FlushToDisk(std::FILE* file);
// Puts the folder's entries on the disk, so that a file renamed into it stays there after a
// power loss. Systems that keep no such state for folders report success.
bool FlushFolderToDisk(const std::string& folder);

// An exclusive lock between processes on the file at path, created empty when absent; the
// constructor waits while another process holds it. The lock goes with the object.
class FileLock {
  public:
    explicit FileLock(const std::string& path);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    // False when the lock file could not be opened or locked.
    bool held() const { return handle_ != kNone; }

  private:
    static constexpr std::intptr_t kNone = -1;
    std::intptr_t handle_ = kNone;
};

}  // namespace tresmic
