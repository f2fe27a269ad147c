#include "settings/Paths.h"

#include <filesystem>
#include <system_error>

#include "platform/OsFiles.h"
#include "platform/Utf8Path.h"

namespace tresmic {
namespace {

// Appends one separator to dir and squeezes every run of separators to one; the first `keep`
// characters (a UNC name's leading pair) are left alone.
std::string NormaliseDir(std::string dir, char sep, size_t keep) {
    dir += sep;
    std::string out = dir.substr(0, keep);
    for (size_t i = keep; i < dir.size(); ++i) {
        if (dir[i] == sep && !out.empty() && out.back() == sep) {
            continue;
        }
        out += dir[i];
    }
    return out;
}

bool Exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(PathOfUtf8(path), ec);
}

bool IsUncName(const std::string& path) {
    return path.size() >= 2 && (path[0] == '\\' || path[0] == '/') &&
           (path[1] == '\\' || path[1] == '/');
}

}  // namespace

std::string GetModuleDir() {
    const std::string exe = ExecutablePath();
    const size_t pos =
        NativePathStyle() == PathStyle::Windows ? exe.find_last_of("\\/") : exe.find_last_of('/');
    if (exe.empty() || pos == std::string::npos) {
        return ".";
    }
    return exe.substr(0, pos);
}

char PathSeparator() {
    return NativePathStyle() == PathStyle::Windows ? '\\' : '/';
}

std::string MakeFullPath(const std::string& dir, const std::string& file) {
    return NativePathStyle() == PathStyle::Windows ? MakeFullPathWindows(dir, file)
                                                   : MakeFullPathPosix(dir, file);
}

WindowsPathParts SplitPathWindows(const std::string& path) {
    WindowsPathParts parts;
    size_t pos = 0;
    if (path.size() >= 2 && path[1] == ':') {
        parts.drive = path.substr(0, 2);
        pos = 2;
    }
    const size_t lastSep = path.find_last_of("\\/");
    if (lastSep != std::string::npos && lastSep >= pos) {
        parts.dir = path.substr(pos, lastSep + 1 - pos);
        pos = lastSep + 1;
    }
    const size_t dot = path.find_last_of('.');
    if (dot != std::string::npos && dot >= pos) {
        parts.name = path.substr(pos, dot - pos);
        parts.ext = path.substr(dot);
    } else {
        parts.name = path.substr(pos);
    }
    return parts;
}

std::string MakeFullPathWindows(const std::string& dir, const std::string& file) {
    const WindowsPathParts f = SplitPathWindows(file);
    // A UNC name is as absolute as one with a drive; joining it to dir would name nothing.
    if (!f.drive.empty() || IsUncName(file)) {
        return file;
    }
    std::string d = dir;
    for (char& c : d) {
        if (c == '/') {
            c = '\\';
        }
    }
    // Keep the leading pair of a UNC directory, or a program run from a share finds nothing.
    d = NormaliseDir(d, '\\', IsUncName(d) ? 2 : 0);
    const WindowsPathParts base = SplitPathWindows(d);
    return base.drive + base.dir + f.dir + f.name + f.ext;
}

std::string MakeFullPathPosix(const std::string& dir, const std::string& file) {
    if (!file.empty() && file[0] == '/') {
        return file;
    }
    return NormaliseDir(dir, '/', 0) + file;
}

std::string InstalledDataDir(const std::string& moduleDir) {
    // Lexically, so that the dictionary editor shows /usr/share/tresmic, not /usr/bin/../share.
    const std::filesystem::path dir = PathOfUtf8(moduleDir) / ".." / "share" / "tresmic";
    return Utf8OfPath(dir.lexically_normal());
}

bool IsInstalledLayout(const std::string& moduleDir) {
    std::error_code ec;
    return std::filesystem::is_directory(PathOfUtf8(InstalledDataDir(moduleDir)), ec);
}

std::string FindShippedFile(const std::string& moduleDir, const std::string& file) {
    const std::string beside = MakeFullPath(moduleDir, file);
    // An absolute name comes back unchanged: it names one file only.
    if (beside == file || Exists(beside)) {
        return beside;
    }
    const std::string installed = MakeFullPath(InstalledDataDir(moduleDir), file);
    return Exists(installed) ? installed : beside;
}

std::string ShippedFilePath(const std::string& file) {
    return FindShippedFile(GetModuleDir(), file);
}

}  // namespace tresmic
