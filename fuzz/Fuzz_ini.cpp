// INI text, section, key and value separated by NUL bytes. A value that was set reads back as
// a read would give it, and setting it again changes no byte.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "FuzzInput.h"
#include "settings/IniFile.h"

using tresmic::IniFindValue;
using tresmic::IniSetValue;

namespace {

constexpr std::string_view kBlanks = " \t\v\f\r";

// What a read gives for a value written as is.
std::string AsRead(std::string_view v) {
    const size_t first = v.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return {};
    }
    v = v.substr(first, v.find_last_not_of(kBlanks) + 1 - first);
    if (v.size() >= 2 && (v[0] == '"' || v[0] == '\'') && v.back() == v[0]) {
        v = v.substr(1, v.size() - 2);
    }
    return std::string(v.substr(0, tresmic::kIniMaxValueLength));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto parts = tresmic::fuzz::SplitAtNul(data, size, 4);
    parts.resize(4);
    const std::string& text = parts[0];
    const std::string section = parts[1].empty() ? "S" : parts[1];
    const std::string key = parts[2].empty() ? "k" : parts[2];
    const std::string& value = parts[3];

    const std::optional<std::string> before = IniFindValue(text, section, key);
    FUZZ_CHECK(!before || before->size() <= tresmic::kIniMaxValueLength);
    FUZZ_CHECK(!before || before->find('\0') == std::string::npos);
    (void)tresmic::IniLeadingInt(text);

    const std::optional<std::string> after = IniSetValue(text, section, key, value);
    if (!after) {
        return 0;
    }
    FUZZ_CHECK(IniFindValue(*after, section, key) == AsRead(value));
    FUZZ_CHECK(IniSetValue(*after, section, key, value) == after);
    return 0;
}
