#pragma once
// The core keeps file names as UTF-8 text. std::filesystem::path made from a narrow string
// reads it in the system's narrow code page on Windows (and its string() writes back in it),
// so names outside ASCII go through these two instead.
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
