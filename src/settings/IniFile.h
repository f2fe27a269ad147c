#pragma once
// The two INI primitives the settings store needs, done by hand so that every platform reads and
// writes Korvane.ini the same way: names match without regard to ASCII case, a read of anything
// absent gives the caller's default, and a write changes one value and no other byte.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace tresmic {

// Longest string a read returns, the contents of a 32767-character buffer.
constexpr size_t kIniMaxValueLength = 32766;

// The value of key in the first section named `section`: trimmed of surrounding white space, a
// matching pair of surrounding quotes removed, cut at a NUL byte and at kIniMaxValueLength.
// nullopt when the section or the key is absent.
std::optional<std::string> IniFindValue(std::string_view text, std::string_view section,
                                        std::string_view key);
// text with key of section set to value; section and key are added when absent, every other byte
// stays. nullopt when the entry cannot be one line that reads back (a line break or NUL in it, an
// empty name, '=' in the key, ']' in the section).
std::optional<std::string> IniSetValue(std::string_view text, std::string_view section,
                                       std::string_view key, std::string_view value);
// The decimal number a value starts with: optional blanks, an optional sign, digits. 0 when there
// are no digits; numbers beyond the int range are clamped to it.
int IniLeadingInt(std::string_view value);

class IniFile {
  public:
    explicit IniFile(std::string path) : path_(std::move(path)) {}

    // An absent or unreadable file, section or key gives defaultValue.
    std::string ReadString(std::string_view section, std::string_view key,
                           const std::string& defaultValue) const;
    // An absent or empty value gives defaultValue, one that is not a number 0.
    int ReadInt(std::string_view section, std::string_view key, int defaultValue) const;
    // Creates the file (and its folder), the section and the key as needed and replaces the file
    // atomically; false leaves the file as it was.
    bool Write(std::string_view section, std::string_view key, std::string_view value) const;

    const std::string& path() const { return path_; }

  private:
    std::optional<std::string> Find(std::string_view section, std::string_view key) const;

    std::string path_;
};

}  // namespace tresmic
