#pragma once
// The core keeps file names as UTF-8 text. On Windows, mingw's C++ library does not take a
// narrow string as UTF-8 when it makes a std::filesystem::path, even with UTF-8 as the code
// page, nor give one back so from string(): names outside ASCII go through these two instead.
#include <cstdio>
#include <filesystem>
#include <string>

namespace tresmic {

inline std::filesystem::path PathOfUtf8(const std::string& utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

inline std::string Utf8OfPath(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// fopen by a path: the wide name on Windows, where the narrow one goes through the code page.
inline std::FILE* OpenFile(const std::filesystem::path& path, const char* mode) {
#if defined(_WIN32)
    std::wstring wideMode;
    for (const char* c = mode; *c != '\0'; ++c) {
        wideMode += static_cast<wchar_t>(*c);
    }
    return _wfopen(path.c_str(), wideMode.c_str());
#else
    return std::fopen(path.c_str(), mode);
#endif
}

inline std::FILE* OpenUtf8File(const std::string& utf8, const char* mode) {
    return OpenFile(PathOfUtf8(utf8), mode);
}

}  // namespace tresmic
