/*
 * Reads a whole file into a byte vector in 64 KiB chunks and writes a buffer over a file, each
 * returning false on failure and, when error is non-null, a message naming the path. A failed or
 * oversized read always leaves bytes empty.
 */
#include "vision/FileBytes.h"

#include <cstdio>

namespace tresmic {

namespace {

// A null error means the caller wants no message.
void SetError(std::string* error, const std::string& text) {
    if (error != nullptr) {
        *error = text;
    }
}

}  // namespace

bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& bytes, std::string* error) {
    bytes.clear();
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        SetError(error, "cannot open " + path);
        return false;
    }
    // Read in chunks instead of trusting a size from seeking: it also works on pipes and on
    // files that change while being read.
    uint8_t chunk[64 * 1024];
    bool ok = true;
    for (;;) {
        const size_t got = std::fread(chunk, 1, sizeof chunk, file);
        if (got > 0) {
            // Checked before appending, so bytes never grows past kMaxFileBytes.
            if (bytes.size() + got > kMaxFileBytes) {
                SetError(error, path + " is too large");
                ok = false;
                break;
            }
            bytes.insert(bytes.end(), chunk, chunk + got);
        }
        // A short read means end of file or an error; only ferror tells them apart.
        if (got < sizeof chunk) {
            if (std::ferror(file) != 0) {
                SetError(error, "cannot read " + path);
                ok = false;
            }
            break;
        }
    }
    std::fclose(file);
    if (!ok) {
        bytes.clear();
    }
    return ok;
}

bool WriteFileBytes(const std::string& path, const uint8_t* data, size_t size, std::string* error) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        SetError(error, "cannot create " + path);
        return false;
    }
    // With size 0 data is never read.
    const bool written = size == 0 || std::fwrite(data, 1, size, file) == size;
    // Close failure counts as a write failure, since buffered bytes are flushed there.
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        SetError(error, "cannot write " + path);
        return false;
    }
    return true;
}

}  // namespace tresmic
