#pragma once
// Turning the file names stored in the settings into full paths.
#include <string>

namespace tresmic {

// The executable's directory: its full path up to, not including, the last separator.
std::string GetModuleDir();
// The separator of the platform's paths: '\\' on Windows, '/' elsewhere.
char PathSeparator();

// A file name relative to dir made full, by the platform's rules (see the two forms below).
std::string MakeFullPath(const std::string& dir, const std::string& file);

// A Windows file name split the way _splitpath does it: "C:" "\\dir\\" "name" ".ext".
struct WindowsPathParts {
    std::string drive;  // "X:" when the second character is a colon, else empty
    std::string dir;    // up to and including the last '\\' or '/'
    std::string name;
    std::string ext;  // from the last '.' of the name on, dot included
};
WindowsPathParts SplitPathWindows(const std::string& path);

// Windows rules: a file name with a drive (or a UNC name) is returned unchanged; otherwise it is
// appended to dir, whose forward slashes become backslashes and whose doubled separators collapse.
std::string MakeFullPathWindows(const std::string& dir, const std::string& file);
// POSIX rules, same meaning: an absolute name is returned unchanged; a relative one is joined to
// dir with one '/', doubled separators in dir collapsing.
std::string MakeFullPathPosix(const std::string& dir, const std::string& file);

// The folder where an installed program keeps the files it ships (default dictionary, sound):
// share/tresmic/ beside the executable's bin/ folder, that is <moduleDir>/../share/tresmic.
std::string InstalledDataDir(const std::string& moduleDir);
// Whether moduleDir belongs to an installed layout: its InstalledDataDir exists.
bool IsInstalledLayout(const std::string& moduleDir);
// A file the program ships, named in the settings: MakeFullPath(moduleDir, file) when that exists
// (or file is absolute); else the same name in the installed data folder when it is there; else
// the path beside the executable again, so that a missing file is reported where it used to be.
std::string FindShippedFile(const std::string& moduleDir, const std::string& file);
// FindShippedFile from the running executable's folder.
std::string ShippedFilePath(const std::string& file);

}  // namespace tresmic
