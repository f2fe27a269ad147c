#pragma once
// The core keeps file names as UTF-8 text. On Windows, mingw's C++ library does not take a
// narrow string as UTF-8 when it makes a std::filesystem::path, even with UTF-8 as the code
// page, nor give one back so from string(): names outside ASCII go through these two instead.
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

}  // namespace tresmic
