#include "settings/Config.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "settings/AtomicFile.h"
#include "settings/IniFile.h"
#include "settings/Paths.h"

namespace tresmic {
namespace {

constexpr const char* kSettingsFileName = "Korvane.ini";

std::mutex overrideMutex;
std::string overridePath;

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

bool IsAbsolute(const std::string& path) {
    return !path.empty() && std::filesystem::path(path).is_absolute();
}

std::string Join(const std::string& dir, const std::string& name) {
    std::string path = dir;
    if (!path.empty() && path.back() != '/' && path.back() != PathSeparator()) {
        path += PathSeparator();
    }
    return path + name;
}

}  // namespace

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
    if (where.moduleDirWritable && !where.installed) {
        return Join(where.moduleDir, kSettingsFileName);
    }
    std::string configHome;
    if (IsAbsolute(where.xdgConfigHome)) {
        configHome = where.xdgConfigHome;
    } else if (IsAbsolute(where.home)) {
        configHome = Join(where.home, ".config");
    } else if (IsAbsolute(where.appData)) {
        configHome = where.appData;
    } else {
        return Join(where.moduleDir, kSettingsFileName);
    }
    return Join(Join(configHome, "tresmic"), kSettingsFileName);
}

std::string SettingsFilePath() {
    {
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
    static const bool moduleDirWritable = !installed && CanCreateFilesIn(where.moduleDir);
    where.installed = installed;
    where.moduleDirWritable = moduleDirWritable;
    where.xdgConfigHome = Environment("XDG_CONFIG_HOME");
    where.home = Environment("HOME");
    where.appData = Environment("APPDATA");
    return ChooseSettingsFile(where);
}

void SetSettingsFilePath(const std::string& path) {
    const std::lock_guard<std::mutex> lock(overrideMutex);
    overridePath = path;
}

}  // namespace tresmic
