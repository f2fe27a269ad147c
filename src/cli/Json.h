#pragma once
// Tiny JSON text helpers for --json output.
#include <string>
#include <string_view>
#include <vector>

namespace tresmic::cli {

// A JSON string literal with the needed escapes.
std::string JsonString(std::string_view text);
// A JSON array of string literals.
std::string JsonStringArray(const std::vector<std::string>& items);

}  // namespace tresmic::cli
