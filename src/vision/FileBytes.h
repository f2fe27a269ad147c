#pragma once
// Whole-file reads and writes for the codecs and the resource override folder.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tresmic {

// Files larger than this are refused rather than read into memory.
inline constexpr size_t kMaxFileBytes = size_t{256} << 20;

// Reads the whole file at path into bytes. On failure returns false and says why in error.
bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& bytes, std::string* error);

// Writes size bytes to path, replacing the file. On failure returns false and says why.
bool WriteFileBytes(const std::string& path, const uint8_t* data, size_t size, std::string* error);

}  // namespace tresmic
