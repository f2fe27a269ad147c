/*
 * Picks the settings file and gives CConfig short-lived read and write access to it. CConfig takes
 * its path once, when it is built, and each Get or Write builds a new IniFile on that path, so
 * every read opens the file again and every write saves it at once. SettingsFilePath returns the
 * override when one is set. Otherwise it gathers the executable's folder, the environment
 * variables and the platform's path style into SettingsFileCandidates, and ChooseSettingsFile
 * makes the choice from them alone. UserFilePath puts other user files in the same folder.
 */
#include "settings/Config.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "platform/Utf8Path.h"
#include "settings/AtomicFile.h"
#include "settings/IniFile.h"
#include "settings/Paths.h"

namespace tresmic {
namespace {

constexpr const char* kSettingsFileName = "Korvane.ini";

// Guards overridePath, which SetSettingsFilePath writes and SettingsFilePath reads, so that a read
// never sees a half-assigned string.
std::mutex overrideMutex;
std::string overridePath;

// An unset variable and one set to the empty string both give "", and IsAbsolute then rejects that
// as absent.
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

bool IsAbsolute(const std::string& path) {
    return !path.empty() && PathOfUtf8(path).is_absolute();
}

// Absolute by Windows' rules whatever the build: a drive and a separator, or a UNC name.
bool IsAbsoluteWindows(const std::string& path) {
    const auto isSep = [](char c) { return c == '\\' || c == '/'; };
    // Checks the text only, not the file system: "C:\x" and "\\server\share" pass, while "C:x",
    // which is relative to a drive, and "C:" alone do not.
    return (path.size() >= 3 && path[1] == ':' && isSep(path[2])) ||
           (path.size() >= 2 && isSep(path[0]) && isSep(path[1]));
}

// Adds sep only when dir is not empty and does not already end in '/' or sep: Join("/home/u",
// ".config", '/') gives "/home/u/.config", and an empty dir gives name alone.
std::string Join(const std::string& dir, const std::string& name, char sep) {
    std::string path = dir;
    if (!path.empty() && path.back() != '/' && path.back() != sep) {
        path += sep;
    }
    return path + name;
}

std::string Join(const std::string& dir, const std::string& name) {
    return Join(dir, name, PathSeparator());
}

// The user's own folder for our files, by each system's custom; empty when there is none.
std::string WindowsUserFolder(const SettingsFileCandidates& where) {
    // Windows looks at appData only; an empty or relative value gives "", which sends
    // ChooseSettingsFile back to moduleDir.
    return IsAbsoluteWindows(where.appData) ? Join(where.appData, "Tresmic", '\\') : std::string();
}

// Order of preference: XDG_CONFIG_HOME, then HOME/.config, then APPDATA, each used only when
// absolute; with XDG unset and HOME=/home/u the result is /home/u/.config/tresmic.
std::string PosixUserFolder(const SettingsFileCandidates& where) {
    if (IsAbsolute(where.xdgConfigHome)) {
        return Join(where.xdgConfigHome, "tresmic");
    }
    if (IsAbsolute(where.home)) {
        return Join(Join(where.home, ".config"), "tresmic");
    }
    if (IsAbsolute(where.appData)) {
        return Join(where.appData, "tresmic");
    }
    return {};
}

}  // namespace

// The path is fixed here, so a later SetSettingsFilePath does not move a CConfig that already
// exists.
CConfig::CConfig() : path_(SettingsFilePath()) {}

int CConfig::GetInt(const std::string& section, const std::string& key, int defaultValue) const {
    return IniFile(path_).ReadInt(section, key, defaultValue);
}

std::string CConfig::GetString(const std::string& section, const std::string& key,
                               const std::string& defaultValue) const {
    return IniFile(path_).ReadString(section, key, defaultValue);
}

bool CConfig::WriteInt(const std::string& section, const std::string& key, int value) const {
    return IniFile(path_).Write(section, key, std::to_string(value));
}

bool CConfig::WriteString(const std::string& section, const std::string& key,
                          const std::string& value) const {
    return IniFile(path_).Write(section, key, value);
}

int CConfig::Get(const IntKey& entry) const {
    return GetInt(entry.section, entry.key, entry.defaultValue);
}

std::string CConfig::Get(const TextKey& entry) const {
    return GetString(entry.section, entry.key, entry.defaultValue);
}

bool CConfig::Write(const IntKey& entry, int value) const {
    return WriteInt(entry.section, entry.key, value);
}

bool CConfig::Write(const TextKey& entry, const std::string& value) const {
    return WriteString(entry.section, entry.key, value);
}

std::string ChooseSettingsFile(const SettingsFileCandidates& where) {
    const bool windows = where.style == PathStyle::Windows;
    // The separator follows where.style, not the build, so a Windows choice gives backslashes even
    // in a POSIX build.
    const char sep = windows ? '\\' : PathSeparator();
    if (where.moduleDirWritable && !where.installed) {
        return Join(where.moduleDir, kSettingsFileName, sep);
    }
    const std::string folder = windows ? WindowsUserFolder(where) : PosixUserFolder(where);
    // An installed or unwritable moduleDir with no usable user folder still ends beside the
    // executable.
    return Join(folder.empty() ? where.moduleDir : folder, kSettingsFileName, sep);
}

std::string SettingsFilePath() {
    {
        // The inner scope releases the lock before the slow probing below.
        const std::lock_guard<std::mutex> lock(overrideMutex);
        if (!overridePath.empty()) {
            return overridePath;
        }
    }
    SettingsFileCandidates where;
    where.moduleDir = GetModuleDir();
    // Both are fixed for the run. Probing creates a file, so do it once, and never in an
    // installed program's bin/.
    static const bool installed = IsInstalledLayout(where.moduleDir);
    // When the layout is installed, the && stops before CanCreateFilesIn, so no probe file is ever
    // created there; both statics hold the answer from the first call that gets this far.
    static const bool moduleDirWritable = !installed && CanCreateFilesIn(where.moduleDir);
    where.installed = installed;
    where.moduleDirWritable = moduleDirWritable;
    where.xdgConfigHome = Environment("XDG_CONFIG_HOME");
    where.home = Environment("HOME");
    where.style = NativePathStyle();
    where.appData = where.style == PathStyle::Windows ? RoamingAppDataFolder() : Environment("APPDATA");
    return ChooseSettingsFile(where);
}

void SetSettingsFilePath(const std::string& path) {
    const std::lock_guard<std::mutex> lock(overrideMutex);
    overridePath = path;
}

std::string UserFilePath(const std::string& name) {
    // A settings path with no folder part has an empty parent, so name is returned as it is and
    // resolves against the working directory.
    const std::filesystem::path folder = PathOfUtf8(SettingsFilePath()).parent_path();
    return folder.empty() ? name : Utf8OfPath(folder / PathOfUtf8(name));
}

}  // namespace tresmic
