#pragma once
// Replaces a file as a whole: the new bytes go to a temporary file beside the target, which is
// flushed, closed and renamed over the target only when every step worked. A failure at any
// point leaves the target exactly as it was.
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace tresmic {

enum class MissingFolders { Fail, Create };

class AtomicFile {
  public:
    explicit AtomicFile(std::string target);
    // Removes the temporary file unless Commit succeeded.
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Starts the replacement; false when the target cannot be replaced (an existing file that
    // cannot be written, a folder, a folder that is missing or cannot be created).
    bool Open(MissingFolders folders);
    // Appends bytes; once a write failed, every later call and Commit fail too.
    bool Write(std::string_view bytes);
    // Puts the written bytes in place of the target; false leaves the target untouched.
    bool Commit();
    // After a Commit: removes the temporary files of earlier saves of the same target that were
    // cut short (a killed process), those named exactly as this class names them and no other.
    // Call it only while holding the target's lock (SaveLockPath), so that the temporary file
    // of a save under way in another process is never taken.
    void RemoveStaleTemporaries() const;

  private:
    std::string target_;
    std::string temp_;
    std::FILE* file_ = nullptr;
    bool failed_ = false;
    bool committed_ = false;
};

// The lock file that every save of target holds (FileLock) for its read, change and write.
std::string SaveLockPath(const std::string& target);

// Whether a new file can be created in dir, found by creating and removing one.
bool CanCreateFilesIn(const std::string& dir);

}  // namespace tresmic
