#pragma once
// The dialog suites, and a settings file of the test's own in a scratch folder.
#include <QTemporaryDir>
#include <fstream>
#include <sstream>
#include <string>

#include "settings/Config.h"
#include "settings/Settings.h"

namespace tresmic::ui::testing {

int RunOptionsTests(int argc, char** argv);
int RunEditorTests(int argc, char** argv);
// Shows both dialogs with sample content for a while.
int ShowDialogs(int seconds);

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A settings file with the given text, in use while the object lives.
class ScratchSettings {
  public:
    explicit ScratchSettings(const std::string& ini) {
        path_ = dir_.filePath(QStringLiteral("Korvane.ini")).toStdString();
        WriteFile(path_, ini);
        SetSettingsFilePath(path_);
        LoadSettings();
    }
    ~ScratchSettings() {
        SetSettingsFilePath("");
        Settings = SettingsRecord{};
    }
    const std::string& path() const { return path_; }
    std::string File(const char* name) const {
        return dir_.filePath(QString::fromLatin1(name)).toStdString();
    }

  private:
    QTemporaryDir dir_;
    std::string path_;
};

}  // namespace tresmic::ui::testing
