#pragma once
// CConfig: short-lived accessor of Korvane.ini. Create one on the stack, use it, drop it;
// every write reaches the file at once.
#include <string>

#include "platform/OsFiles.h"
#include "settings/SettingsKeys.h"

namespace tresmic {

class CConfig {
  public:
    // Uses the settings file path (see SettingsFilePath).
    CConfig();
    ~CConfig() = default;

    int GetInt(const std::string& section, const std::string& key, int defaultValue) const;
    std::string GetString(const std::string& section, const std::string& key,
                          const std::string& defaultValue) const;
    // Returns whether the file was written; callers of the product ignore it (failures are quiet),
    // but the code does not hide them.
    bool WriteInt(const std::string& section, const std::string& key, int value) const;
    bool WriteString(const std::string& section, const std::string& key,
                     const std::string& value) const;

    // The same through the key table: an absent entry gives the table's default.
    int Get(const IntKey& entry) const;
    std::string Get(const TextKey& entry) const;
    bool Write(const IntKey& entry, int value) const;
    bool Write(const TextKey& entry, const std::string& value) const;

    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

// Where Korvane.ini lives: an override set by SetSettingsFilePath (tests, --settings), else beside
// the executable when that folder is writable and the program is not installed, else the user's
// own folder: $XDG_CONFIG_HOME/tresmic/ (~/.config/tresmic/), on Windows %APPDATA%\Tresmic\.
std::string SettingsFilePath();
// Overrides the settings file for the rest of the run; an empty path removes the override.
void SetSettingsFilePath(const std::string& path);
// A file the user's copy of which is kept with the settings (the edited dictionary): name in the
// folder of SettingsFilePath.
std::string UserFilePath(const std::string& name);

// What SettingsFilePath decides from, passed in so that the choice can be tested.
struct SettingsFileCandidates {
    std::string moduleDir;           // the executable's directory
    bool moduleDirWritable = false;  // new files can be created there
    std::string xdgConfigHome;       // $XDG_CONFIG_HOME, used only when absolute
    std::string home;                // $HOME
    std::string appData;             // %APPDATA%, for Windows, where HOME is usually unset
    bool installed = false;          // an installed layout (IsInstalledLayout): never beside it
    PathStyle style = PathStyle::Posix;  // whose user folder: Windows takes only appData
};
// Korvane.ini beside the executable when that folder is writable and not an installed program's
// bin/ (a root-run program would write into /usr/bin), else in the user's folder: "tresmic" in
// the configuration folder, or on Windows "Tresmic" in the application data folder; beside the
// executable again when there is none.
std::string ChooseSettingsFile(const SettingsFileCandidates& where);

}  // namespace tresmic
